/*
 * Builds the lunar-cycle window: a scrolling options column beside a TMoonCycleView diagram, with
 * tool windows for items, aspects, zoom, a natal item list, a lunation search and the hexagram.
 * Control changes funnel into optionsChanged, which copies the widget states into the view's
 * options, writes the display flags back to the shared settings and repaints. busy_ mutes it while
 * code sets many controls at once, and a single call follows. refreshAfterRecalc builds the view's
 * input from the app state's two records and the lunation table's cycle around the rx2 moment.
 * Each painted diagram hands its phases to the hexagram selector. Printing and copying reuse the
 * on-screen painter.
 */
#include "moon/ui/FormNocturel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "common/ui/ScreenPlace.h"
#include "core/AppState.h"
#include "core/AspectKinds.h"
#include "core/ChartCalc.h"
#include "core/NotationAngle.h"
#include "core/NotationDate.h"
#include "core/Signs.h"
#include "drawing/ScreenScale.h"
#include "print/PageDecor.h"
#include "print/ui/FormPreview.h"

namespace morvelt {
namespace {

// The option boxes, the diagram flag each one sets and the settings key it is kept in.
struct TOptionRow {
  const char* label;
  // Points to the diagram flag the box drives; optionsChanged writes the box's state through it.
  bool TMoonCycleOptions::*option;
  // Points to the settings field that loadOptions reads into the box and storeOptions writes back
  // from it.
  bool TSettingsView::*setting;
};
// Row order is grid order, two boxes per row. The label is also the text option() looks a box up
// by.
const TOptionRow kOptionRows[] = {
    {"Signos", &TMoonCycleOptions::signos, &TSettingsView::CodColor},
    {"Decanato", &TMoonCycleOptions::decanato, &TSettingsView::ViewDeca},
    {"Dodeca.", &TMoonCycleOptions::dodeca, &TSettingsView::ViewDodeca},
    {"Aspectos", &TMoonCycleOptions::aspectos, &TSettingsView::Asp},
    {"Colectivo", &TMoonCycleOptions::colectivo, &TSettingsView::Colectivo},
    {"Personal", &TMoonCycleOptions::personal, &TSettingsView::Personal},
    {"Días", &TMoonCycleOptions::dias, &TSettingsView::DiasLuna},
    {"Fondo", &TMoonCycleOptions::fondo, &TSettingsView::BackColor},
    {"Fases", &TMoonCycleOptions::fases, &TSettingsView::Lunas},
    {"Cúspides", &TMoonCycleOptions::cuspides, &TSettingsView::ViewPosCuspNat},
    {"Ejes", &TMoonCycleOptions::ejes, &TSettingsView::ViewEjesNat},
    {"Edad", &TMoonCycleOptions::edad, &TSettingsView::Edad},
    {"Ajus. Glifo", &TMoonCycleOptions::ajusGlifo, &TSettingsView::AdjustGlifo},
    {"Det.ciclo", &TMoonCycleOptions::detCiclo, &TSettingsView::DetalleCiclo},
    {"Rx.1.GMT", &TMoonCycleOptions::rx1Gmt, &TSettingsView::NacGMT},
    {"Rx.1.Loc", &TMoonCycleOptions::rx1Loc, &TSettingsView::NacLoc},
    {"Rx.1.L.Geo", &TMoonCycleOptions::rx1LGeo, &TSettingsView::LugNac},
    {"Rx.2. Loc.", &TMoonCycleOptions::rx2Loc, &TSettingsView::TraLoc},
    {"Rx.2.GMT", &TMoonCycleOptions::rx2Gmt, &TSettingsView::TraGMT},
    {"Rx.2.L.Geo", &TMoonCycleOptions::rx2LGeo, &TSettingsView::LugDin},
    {"Nom.Rx.2.", &TMoonCycleOptions::nomRx2, &TSettingsView::ItemName},
    {"Item glifo", &TMoonCycleOptions::itemGlifo, &TSettingsView::ItemGlifo},
    {"Item pos.", &TMoonCycleOptions::itemPos, &TSettingsView::ItemPos},
    {"Cúsp. Rom.", &TMoonCycleOptions::cuspRom, &TSettingsView::ViewCuspRom},
};

// The aspect switches in the order of the window, each by its angle.
struct TAspectRow {
  const char* label;
  double angle;
};
// Angle -1 stands for the septile, whose 51.43° can't be matched exactly; aspectKindOf finds it by
// range instead.
const TAspectRow kAspectRows[] = {
    {"Conj. 0°", 0},       {"15°", 15},         {"Sem.Sex 30°", 30},   {"Sem.Cua. 45°", 45},
    {"Septil 51.43°", -1}, {"Sextil 60°", 60},  {"75°", 75},           {"Cuad. 90°", 90},
    {"105°", 105},         {"Trig.120°", 120},  {"Sesqui. 135°", 135}, {"Quinq. 150°", 150},
    {"165°", 165},         {"Opos. 180°", 180}, {"Oncil 33°", 33},     {"Decil 36°", 36},
    {"Novil 40°", 40},     {"Quintil 72°", 72},
};

// Returns the index in aspectos() whose angle equals the one given; 90, for example, gives the
// index holding 90. A negative angle takes the first entry strictly between 51 and 52. With no
// match it falls back to kind 0.
int aspectKindOf(double angle) {
  for (int k = 0; k < kMoonAspectCount; ++k) {
    const double a = aspectos()[static_cast<std::size_t>(k)].angle;
    if (angle < 0 ? (a > 51 && a < 52) : a == angle) return k;
  }
  return 0;
}

struct TItemGroup {
  const char* label;
  std::vector<int> items;
  bool only;  // the group alone, or added to what is shown
};
// Built once, on first call, and kept for the program's life. buildItemsWindow's click handlers
// hold references into it. A group marked only clears every item first, so "N", with no items,
// turns them all off.
const std::vector<TItemGroup>& itemGroups() {
  static const std::vector<TItemGroup> groups{
      {"T", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15}, true},
      {"N", {}, true},
      {"T*",
       {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
       true},
      {"Lum.", {kSol, kLuna}, false},
      {"Pers.", {kMercurio, kVenus, kMarte}, false},
      {"Soc.", {kJupiter, kSaturno}, false},
      {"Trans.", {kUrano, kNeptuno, kPluton}, false},
      {"NM", {kNodo, kNodoSur}, false},
      {"NV", {kNodoV, kNodoSurV}, false},
      {"LM, Q", {kLilith, kQuiron}, false},
      {"LV", {kLilithV}, false},
      {"AM", {kPholus, kCeres, kPalas, kJuno, kVesta}, false},
      {"PF PE", {kParteFortuna, kParteEspiritu}, false},
  };
  return groups;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }
// The view need not end in a null, so its length is passed explicitly.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// The longitudes, retrograde flags and cusps are copied even for an empty record; only present
// marks it empty. Cusps fill indexes 1 to 12 from the zero-based casas, so cusps[0] keeps its
// default.
TMoonChart chartOf(const TDataRegistro& r) {
  TMoonChart c;
  c.present = !r.isEmpty();
  const TDataAstro& a = r.astro();
  for (int i = 0; i < kItemCount; ++i) {
    c.lon[static_cast<std::size_t>(i)] = a.planetas[static_cast<std::size_t>(i)].lon;
    c.retro[static_cast<std::size_t>(i)] = a.planetas[static_cast<std::size_t>(i)].dir < 0;
  }
  for (int h = 1; h <= 12; ++h)
    c.cusps[static_cast<std::size_t>(h)] = a.casas[static_cast<std::size_t>(h - 1)].lon;
  c.name = r.data.displayName;
  const double ut = universalDayNumber(r.evento);
  c.gmtText = formatDateTime("yyyy mmm dd, hh:nn", ut) + " GMT";
  // The zone offset is in hours and day numbers are in days. tz -3 gives ut - 0.125, three hours
  // earlier.
  c.localText = formatDateTime("yyyy mmm dd, hh:nn", ut + r.evento.tz / 24.0) + " " +
                timeZoneText(r.evento.tz);
  // With no place name the text stays empty, with no trailing ", country".
  c.placeText = r.lugar.nombre.empty() ? std::string() : r.lugar.nombre + ", " + r.lugar.pais;
  return c;
}

// Places the i-th box row-major. With i = 5 and 3 columns it lands at row 1, column 2.
QCheckBox* box(QWidget* parent, const QString& text, QGridLayout* grid, int i, int columns) {
  auto* b = new QCheckBox(text, parent);
  grid->addWidget(b, i / columns, i % columns);
  return b;
}

}  // namespace

TFormNocturel::TFormNocturel(TAppState& state, TLunationTable& table, THexaSelector& selector,
                             std::string pictureDir, TMoonHooks hooks, QWidget* parent)
    : QWidget(parent), state_(state), table_(table), selector_(selector), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("FormNocturel"));
  setWindowTitle(QString::fromLatin1(kNocturelTitle));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* panel = new QWidget(scroll);
  buildOptions(panel);
  scroll->setWidget(panel);
  // Fixes the column at its content's preferred width plus a margin. Horizontal scrolling is off,
  // so the column never grows sideways.
  scroll->setFixedWidth(panel->sizeHint().width() + 18);
  layout->addWidget(scroll);
  view_ = new TMoonCycleView(this);
  layout->addWidget(view_, 1);
  hexagrama_ = new TFormHexagrama(std::move(pictureDir), selector_, this);
  buildItemsWindow();
  buildAspectsWindow();
  buildZoomWindow();
  buildListWindow();
  buildSearchWindow();
  // Runs after every window is built, because loadOptions sets the item and aspect boxes and its
  // closing optionsChanged reads zoom_, offX_ and offY_.
  loadOptions();
  connect(view_, &TMoonCycleView::painted, this, [this](const TMoonCycleResult& r) {
    // The selector gets the phases of every painted diagram, whether or not the hexagram window is
    // shown.
    selector_.setPhases(r.colectivo, r.personal);
    // The computed modes take the moment's pair now, whether the picture shows or not: the
    // selector window kept the hexagram of the moment before.
    selector_.reread();
    if (hooks_.hexagramChanged) hooks_.hexagramChanged();
    showHexagram();
  });
  connect(view_, &TMoonCycleView::offsetsChanged, this, [this](int x, int y) {
    // busy_ keeps these setValue calls from running optionsChanged and sending the offsets
    // straight back to the view.
    busy_ = true;
    offX_->setValue(x);
    offY_->setValue(y);
    busy_ = false;
  });
  resize(1180, 760);
}

TFormNocturel::~TFormNocturel() = default;

// Searches linearly by the visible label; returns nullptr when no box has that text.
QCheckBox* TFormNocturel::option(const QString& label) const {
  for (const auto& [b, member] : boxes_)
    if (b->text() == label) return b;
  return nullptr;
}

void TFormNocturel::buildOptions(QWidget* panel) {
  auto* v = new QVBoxLayout(panel);
  auto* shown = new QGroupBox(QStringLiteral("Mostrar"), panel);
  auto* grid = new QGridLayout(shown);
  int i = 0;
  for (const TOptionRow& row : kOptionRows) {
    QCheckBox* b = box(shown, QString::fromUtf8(row.label), grid, i++, 2);
    // boxes_ keeps each box with its flag pointer in kOptionRows order. loadOptions, storeOptions
    // and optionsChanged all walk it.
    boxes_.push_back({b, row.option});
    connect(b, &QCheckBox::toggled, this, [this] { optionsChanged(); });
  }
  v->addWidget(shown);

  auto* form = new QGridLayout;
  form->addWidget(new QLabel(QStringLiteral("Orbe"), panel), 0, 0);
  orb_ = new QSpinBox(panel);
  orb_->setObjectName(QStringLiteral("SEOrbe"));
  orb_->setRange(1, 14);
  form->addWidget(orb_, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("Trazo"), panel), 1, 0);
  pen_ = new QSpinBox(panel);
  pen_->setObjectName(QStringLiteral("SESizePen"));
  pen_->setRange(1, 20);
  form->addWidget(pen_, 1, 1);
  form->addWidget(new QLabel(QStringLiteral("Colores"), panel), 2, 0);
  scheme_ = new QComboBox(panel);
  scheme_->setObjectName(QStringLiteral("CBEsqColor"));
  scheme_->addItems({QStringLiteral("Morvelt"), QStringLiteral("Tovrix")});
  form->addWidget(scheme_, 2, 1);
  v->addLayout(form);
  auto* rx = new QGroupBox(QStringLiteral("Cúspides y ejes de"), panel);
  rx->setObjectName(QStringLiteral("RGFilterRx"));
  auto* rxRow = new QHBoxLayout(rx);
  filterRx1_ = new QRadioButton(QStringLiteral("Rx1"), rx);
  auto* filterRx2 = new QRadioButton(QStringLiteral("Rx2"), rx);
  filterRx1_->setChecked(true);
  rxRow->addWidget(filterRx1_);
  // Only filterRx1_ is kept. The two buttons share a group box, so Rx2 checked means Rx1
  // unchecked.
  rxRow->addWidget(filterRx2);
  v->addWidget(rx);
  for (QSpinBox* s : {orb_, pen_})
    connect(s, &QSpinBox::valueChanged, this, [this] { optionsChanged(); });
  connect(scheme_, &QComboBox::currentIndexChanged, this, [this] { optionsChanged(); });
  // Checking either radio toggles filterRx1_, so this one connection covers both.
  connect(filterRx1_, &QRadioButton::toggled, this, [this] { optionsChanged(); });

  // The tool windows and commands.
  auto* tools = new QGridLayout;
  // The object name is also the key the click handler dispatches on, and toggleItemsWindow finds
  // the Items button by it.
  const std::pair<const char*, const char*> buttons[] = {
      {"Items", "SBItems"},    {"Aspectos", "SBAspectos"},   {"Zoom", "SBZoom"},
      {"CM", "SBCopyImage"},   {" Ver items", "SBVerItems"}, {"Claves TOVRIX", "SBTovrix"},
      {"Imprimir", "SBPrint"},
  };
  int n = 0;
  for (const auto& [text, name] : buttons) {
    auto* b = new QPushButton(QString::fromUtf8(text), panel);
    b->setObjectName(QString::fromLatin1(name));
    tools->addWidget(b, n / 2, n % 2);
    ++n;
    const QString key = QString::fromLatin1(name);
    // n is captured after the increment, so the first button has n = 1 and no cascade offset; the
    // seventh is shifted 6 × 28 = 168 pixels.
    connect(b, &QPushButton::clicked, this, [this, key, b, n, panel] {
      QWidget* w = nullptr;
      if (key == QLatin1String("SBItems")) w = itemsWindow_;
      if (key == QLatin1String("SBAspectos")) w = aspectsWindow_;
      if (key == QLatin1String("SBZoom")) w = zoomWindow_;
      if (key == QLatin1String("SBVerItems")) {
        // Filled on each opening, so the list shows the current record's positions.
        fillItemList();
        w = listWindow_;
      }
      if (key == QLatin1String("SBTovrix")) {
        w = hexagrama_;
        // Rereads before showing, so the window opens on the current moment's pair.
        selector_.reread();
        hexagrama_->showCurrent();
      }
      if (key == QLatin1String("SBCopyImage")) {
        copyPicture();
        return;
      }
      if (key == QLatin1String("SBPrint")) {
        printDiagram();
        return;
      }
      if (w) {
        // Right of the options column, level with the button; each button's window a little
        // further right, so two of them opened together do not hide one another.
        constexpr int kCascade = 28;
        const QRect column = globalRect(panel);
        const QRect button = globalRect(b);
        // Passes a one-pixel-wide anchor at the column's right edge, as tall as the button, for
        // showBeside to place the window against.
        showBeside(w, QRect(column.right() + (n - 1) * kCascade, button.top(), 1, button.height()));
      }
    });
  }
  v->addLayout(tools);
  originalSize_ = new QCheckBox(QStringLiteral("Tam.orig."), panel);
  originalSize_->setObjectName(QStringLiteral("CBTamOrig"));
  v->addWidget(originalSize_);
  v->addStretch(1);
}

void TFormNocturel::buildItemsWindow() {
  itemsWindow_ = new QWidget(this, Qt::Tool);
  itemsWindow_->setObjectName(QStringLiteral("TWItems"));
  itemsWindow_->setWindowTitle(QStringLiteral("Items Radix1"));
  auto* v = new QVBoxLayout(itemsWindow_);
  auto* groups = new QGridLayout;
  int g = 0;
  for (const TItemGroup& group : itemGroups()) {
    auto* b = new QPushButton(QString::fromUtf8(group.label), itemsWindow_);
    b->setAutoDefault(false);
    groups->addWidget(b, g / 5, g % 5);
    ++g;
    // group is a reference into the static vector from itemGroups(), so it outlives the lambda.
    connect(b, &QPushButton::clicked, this,
            [this, &group] { setItemGroup(group.items, group.only); });
  }
  v->addLayout(groups);
  auto* grid = new QGridLayout;
  for (int i = 0; i < kItemCount; ++i) {
    // itemBoxes_ is indexed by item number, and the group lists index it directly, so every listed
    // item must be below kItemCount.
    itemBoxes_[static_cast<std::size_t>(i)] = box(itemsWindow_, qs(itemName(i)), grid, i, 3);
    connect(itemBoxes_[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
            [this] { optionsChanged(); });
  }
  v->addLayout(grid);
}

// busy_ stops each setChecked from repainting, leaving one optionsChanged at the end. A group not
// marked only adds to what is checked: "Lum." checks Sun and Moon and leaves the rest alone.
void TFormNocturel::setItemGroup(const std::vector<int>& items, bool only) {
  busy_ = true;
  if (only)
    for (QCheckBox* b : itemBoxes_) b->setChecked(false);
  for (int i : items) itemBoxes_[static_cast<std::size_t>(i)]->setChecked(true);
  busy_ = false;
  optionsChanged();
}

void TFormNocturel::buildAspectsWindow() {
  aspectsWindow_ = new QWidget(this, Qt::Tool);
  aspectsWindow_->setObjectName(QStringLiteral("TWAspectos"));
  aspectsWindow_->setWindowTitle(QStringLiteral("Aspectos"));
  auto* v = new QVBoxLayout(aspectsWindow_);
  auto* groups = new QGridLayout;
  // The array is local to this function, so each handler gets its own copy of the angle list.
  const std::pair<const char*, std::vector<double>> kGroups[] = {
      {"T", {0, 15, 30, 45, -1, 60, 75, 90, 105, 120, 135, 150, 165, 180, 33, 36, 40, 72}},
      {"N", {}},
      {"Lunares", {0, 45, 90, 135, 180}},
      {"Mayores", {0, 60, 90, 120, 180}},
      {"Multip.30°", {0, 30, 60, 90, 120, 150, 180}},
      {"Multip.15°", {0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180}},
      {"Exóticos", {-1, 33, 36, 40, 72}},
  };
  int g = 0;
  for (const auto& [label, angles] : kGroups) {
    auto* b = new QPushButton(QString::fromUtf8(label), aspectsWindow_);
    b->setAutoDefault(false);
    groups->addWidget(b, g / 4, g % 4);
    ++g;
    const std::vector<double> list = angles;
    connect(b, &QPushButton::clicked, this, [this, list] { setAspectGroup(list); });
  }
  v->addLayout(groups);
  auto* grid = new QGridLayout;
  int i = 0;
  for (const TAspectRow& row : kAspectRows) {
    QCheckBox* b = box(aspectsWindow_, QString::fromUtf8(row.label), grid, i++, 3);
    // Boxes are stored by aspect kind, not window position, so loadOptions and optionsChanged can
    // index them by kind.
    aspectBoxes_[static_cast<std::size_t>(aspectKindOf(row.angle))] = b;
    connect(b, &QCheckBox::toggled, this, [this] { optionsChanged(); });
  }
  v->addLayout(grid);
}

void TFormNocturel::setAspectGroup(const std::vector<double>& angles) {
  busy_ = true;
  // Every aspect group clears all boxes first, so "N" turns every aspect off.
  for (QCheckBox* b : aspectBoxes_) b->setChecked(false);
  for (double a : angles) aspectBoxes_[static_cast<std::size_t>(aspectKindOf(a))]->setChecked(true);
  busy_ = false;
  optionsChanged();
}

void TFormNocturel::buildZoomWindow() {
  zoomWindow_ = new QWidget(this, Qt::Tool);
  zoomWindow_->setObjectName(QStringLiteral("TWZoom"));
  zoomWindow_->setWindowTitle(QStringLiteral("Zoom %"));
  auto* grid = new QGridLayout(zoomWindow_);
  zoom_ = new QSpinBox(zoomWindow_);
  zoom_->setObjectName(QStringLiteral("SEZoom"));
  zoom_->setRange(50, 500);
  zoom_->setSingleStep(5);
  // loadOptions doesn't set zoom or offsets, so these starting values (125%, 50, 50) are what the
  // first optionsChanged gives the view.
  zoom_->setValue(125);
  offX_ = new QSpinBox(zoomWindow_);
  offX_->setObjectName(QStringLiteral("SEOffsetX"));
  offY_ = new QSpinBox(zoomWindow_);
  offY_->setObjectName(QStringLiteral("SEOffsetY"));
  for (QSpinBox* s : {offX_, offY_}) {
    s->setRange(0, 100);
    s->setValue(50);
  }
  grid->addWidget(new QLabel(QStringLiteral("Zoom %"), zoomWindow_), 0, 0);
  grid->addWidget(zoom_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Horizontal"), zoomWindow_), 1, 0);
  grid->addWidget(offX_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Vertical"), zoomWindow_), 2, 0);
  grid->addWidget(offY_, 2, 1);
  for (QSpinBox* s : {zoom_, offX_, offY_})
    connect(s, &QSpinBox::valueChanged, this, [this] { optionsChanged(); });
}

void TFormNocturel::buildListWindow() {
  listWindow_ = new QWidget(this, Qt::Tool);
  listWindow_->setObjectName(QStringLiteral("TWVerItems"));
  listWindow_->setWindowTitle(QStringLiteral(" Ver items"));
  auto* v = new QVBoxLayout(listWindow_);
  auto* which = new QHBoxLayout;
  listNatal_ = new QRadioButton(QStringLiteral("Natal"), listWindow_);
  auto* transit = new QRadioButton(QStringLiteral("Tránsito"), listWindow_);
  listNatal_->setChecked(true);
  which->addWidget(listNatal_);
  which->addWidget(transit);
  v->addLayout(which);
  itemList_ = new QListWidget(listWindow_);
  itemList_->setObjectName(QStringLiteral("LBItems"));
  v->addWidget(itemList_, 1);
  auto* row = new QHBoxLayout;
  auto* hide = new QPushButton(QStringLiteral("Ocultar"), listWindow_);
  auto* contact = new QPushButton(QStringLiteral("Contacto"), listWindow_);
  contact->setObjectName(QStringLiteral("SBContacto"));
  row->addWidget(hide);
  row->addWidget(contact);
  v->addLayout(row);
  connect(listNatal_, &QRadioButton::toggled, this, [this] { fillItemList(); });
  connect(hide, &QPushButton::clicked, this, [this] { itemList_->clearSelection(); });
  connect(contact, &QPushButton::clicked, this, [this] {
    // The search measures lunations against a natal longitude, so it requires a selected item from
    // the natal list.
    if (!itemList_->currentItem() || !itemList_->currentItem()->isSelected() ||
        !listNatal_->isChecked()) {
      state_.messages.tell("Por favor seleccione un item de la lista de items natales.");
      return;
    }
    showBeside(searchWindow_, globalRect(listWindow_));
  });
  listWindow_->resize(260, 420);
}

void TFormNocturel::fillItemList() {
  itemList_->clear();
  // The radio chooses rx1 (natal) or rx2 (transit). An empty record leaves the list empty.
  const TDataRegistro& r = listNatal_->isChecked() ? state_.rx1 : state_.rx2;
  if (r.isEmpty()) return;
  for (int i = 0; i < kItemCount; ++i) {
    const double lon = r.astro().planetas[static_cast<std::size_t>(i)].lon;
    auto* it = new QListWidgetItem(qs(itemName(i)) + QStringLiteral("  ") +
                                       qs(degreeText(lon, true, false)) + QStringLiteral(" ") +
                                       qs(signAbbr(signOf(lon))),
                                   itemList_);
    // The raw longitude rides on the item, so runSearch reads the number rather than parsing the
    // text.
    it->setData(Qt::UserRole, lon);
  }
}

void TFormNocturel::buildSearchWindow() {
  searchWindow_ = new QWidget(this, Qt::Tool);
  searchWindow_->setObjectName(QStringLiteral("TWBuscar"));
  searchWindow_->setWindowTitle(QStringLiteral("Buscar"));
  auto* v = new QVBoxLayout(searchWindow_);
  auto* grid = new QGridLayout;
  searchKind_ = new QComboBox(searchWindow_);
  searchKind_->setObjectName(QStringLiteral("CBKind"));
  searchKind_->addItems({QStringLiteral("Novilunio"), QStringLiteral("Plenilunio")});
  searchOrb_ = new QComboBox(searchWindow_);
  searchOrb_->setObjectName(QStringLiteral("CBOrbe"));
  searchOrb_->addItems(
      {QStringLiteral("30'"), QStringLiteral("1°"), QStringLiteral("2°"), QStringLiteral("3°")});
  searchOrb_->setCurrentIndex(1);
  const int year = QDate::currentDate().year();
  yearFrom_ = new QSpinBox(searchWindow_);
  yearFrom_->setObjectName(QStringLiteral("SEYearFrom"));
  yearTo_ = new QSpinBox(searchWindow_);
  yearTo_->setObjectName(QStringLiteral("SEYearTo"));
  // Both bounds run from 1800 to 2200. The defaults span five years either side of today's year.
  for (QSpinBox* s : {yearFrom_, yearTo_}) s->setRange(1800, 2200);
  yearFrom_->setValue(year - 5);
  yearTo_->setValue(year + 5);
  grid->addWidget(searchKind_, 0, 0);
  grid->addWidget(searchOrb_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Desde"), searchWindow_), 1, 0);
  grid->addWidget(yearFrom_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Hasta"), searchWindow_), 2, 0);
  grid->addWidget(yearTo_, 2, 1);
  v->addLayout(grid);
  auto* run = new QPushButton(QStringLiteral("Buscar"), searchWindow_);
  run->setObjectName(QStringLiteral("SBBuscar"));
  v->addWidget(run);
  results_ = new QListWidget(searchWindow_);
  results_->setObjectName(QStringLiteral("LBResultados"));
  v->addWidget(results_, 1);
  connect(run, &QPushButton::clicked, this, [this] { runSearch(); });
  connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    const int row = results_->row(it);
    // Rows follow found_'s order, as runSearch adds one row per entry. The check skips a click on
    // a row with no matching entry.
    if (row < 0 || row >= static_cast<int>(found_.size())) return;
    const double fecha = found_[static_cast<std::size_t>(row)].fecha;
    if (hooks_.selectInCorvath) hooks_.selectInCorvath(fecha);
    if (hooks_.moveEventTo) hooks_.moveEventTo(fecha);
  });
  searchWindow_->resize(280, 420);
}

void TFormNocturel::runSearch() {
  QListWidgetItem* item = itemList_->currentItem();
  if (!item || !item->isSelected()) {
    state_.messages.tell("Por favor seleccionar un item natal!");
    return;
  }
  static const double kOrbs[] = {0.5, 1.0, 2.0, 3.0};
  // The combo index picks the orb in degrees: index 1 ("1°") gives 1.0. The clamp turns an index
  // of -1, meaning no selection, into 0.5.
  const double orb = kOrbs[std::clamp(searchOrb_->currentIndex(), 0, 3)];
  const TLunationKind kind =
      searchKind_->currentIndex() == 0 ? TLunationKind::kNovilunio : TLunationKind::kPlenilunio;
  found_ = lunationsOnPoint(table_, kind, item->data(Qt::UserRole).toDouble(), orb,
                            yearFrom_->value(), yearTo_->value());
  results_->clear();
  const bool newMoons = kind == TLunationKind::kNovilunio;
  for (const TEfem& e : found_)
    results_->addItem(qs(efemMomentText(e.fecha) +
                         (eclipses_ ? eclipses_->markOfDay(e.fecha, newMoons) : std::string())));
}

void TFormNocturel::loadOptions() {
  busy_ = true;
  const TSettingsView& s = state_.settings.view;
  // Each row is matched to its box through the flag pointer, so the box labels play no part in
  // loading.
  for (const TOptionRow& row : kOptionRows)
    for (const auto& [b, member] : boxes_)
      if (member == row.option) b->setChecked(s.*(row.setting));
  orb_->setValue(std::clamp(s.Orbe, 1, 14));
  pen_->setValue(s.SizePen);
  scheme_->setCurrentIndex(std::clamp(s.EsquemaColor, 0, 1));
  // Items and aspects come from the view's own options, not from settings, and storeOptions never
  // saves them.
  const auto& o = view_->options();
  for (int i = 0; i < kItemCount; ++i)
    itemBoxes_[static_cast<std::size_t>(i)]->setChecked(o.items[static_cast<std::size_t>(i)]);
  for (int k = 0; k < kMoonAspectCount; ++k)
    aspectBoxes_[static_cast<std::size_t>(k)]->setChecked(o.aspects[static_cast<std::size_t>(k)]);
  busy_ = false;
  // A single optionsChanged pushes everything to the view. Through storeOptions, it also writes
  // the clamped orb and scheme back to the settings.
  optionsChanged();
}

// Saves only the option-row flags, orb, pen and scheme. Zoom, offsets, the Rx filter, items and
// aspects are not kept in the settings.
void TFormNocturel::storeOptions() {
  TSettingsView& s = state_.settings.view;
  for (const TOptionRow& row : kOptionRows)
    for (const auto& [b, member] : boxes_)
      if (member == row.option) s.*(row.setting) = b->isChecked();
  s.Orbe = orb_->value();
  s.SizePen = pen_->value();
  s.EsquemaColor = scheme_->currentIndex();
}

void TFormNocturel::optionsChanged() {
  if (busy_) return;
  TMoonCycleOptions& o = view_->options();
  for (const auto& [b, member] : boxes_) o.*member = b->isChecked();
  o.orbe = orb_->value();
  o.sizePen = pen_->value();
  o.esquema = scheme_->currentIndex();
  // 0 selects Rx1's cusps and axes, 1 selects Rx2's.
  o.filterRx = filterRx1_->isChecked() ? 0 : 1;
  // Full zoom overrides the value without changing zoom_, so toggling it off returns to the
  // previous zoom.
  o.zoom = fullZoom_ ? kFullZoom : zoom_->value();
  o.offsetX = offX_->value();
  o.offsetY = offY_->value();
  for (int i = 0; i < kItemCount; ++i)
    o.items[static_cast<std::size_t>(i)] = itemBoxes_[static_cast<std::size_t>(i)]->isChecked();
  for (int k = 0; k < kMoonAspectCount; ++k)
    o.aspects[static_cast<std::size_t>(k)] = aspectBoxes_[static_cast<std::size_t>(k)]->isChecked();
  storeOptions();
  view_->update();
}

void TFormNocturel::refreshAfterRecalc() {
  const QString name = state_.rx1.isEmpty() ? QString() : qs(state_.rx1.data.displayName);
  setWindowTitle(QString::fromLatin1(kNocturelTitle) +
                 (name.isEmpty() ? QString() : QStringLiteral(" - ") + name));
  TMoonCycleInput in;
  in.rx2 = chartOf(state_.rx2);
  in.rx1 = chartOf(state_.rx1);
  // The diagram's moment is always rx2's event, in universal day numbers.
  in.momentDay = universalDayNumber(state_.rx2.evento);
  const auto cycle = cycleAt(table_, in.momentDay);
  if (cycle) {
    in.startDay = cycle->start.fecha;
    in.endDay = cycle->end.fecha;
    in.startLon = cycle->start.posp1;
    // With no full moon recorded, the cycle's midpoint stands in. A start of 100 and an end of
    // 129.5 give 114.75.
    in.fullDay = cycle->fullMoon ? cycle->fullMoon->fecha : (in.startDay + in.endDay) / 2;
    in.startText = efemMomentText(in.startDay);
    in.fullText = efemMomentText(in.fullDay);
    in.endText = efemMomentText(in.endDay);
  }
  // With the data file read, a moment without its cycle lies where the ephemeris ends.
  view_->setUnavailableText(table_.loaded()
                                ? QStringLiteral("Sin datos de lunaciones para este momento.\r"
                                                 "Las efemérides no alcanzan esta fecha.")
                                : QStringLiteral("Sin datos de lunaciones para este momento.\r"
                                                 "Revise el archivo de efemérides."));
  // The view is valid only when a cycle was found and rx2 has data. Otherwise the input keeps its
  // defaults and the unavailable text is shown.
  view_->setInput(in, cycle.has_value() && !state_.rx2.isEmpty());
  // A hidden list is left alone; opening it fills it anew anyway.
  if (listWindow_->isVisible()) fillItemList();
}

void TFormNocturel::showHexagram() {
  // Nothing is done unless both windows are shown; opening the hexagram window through its button
  // rereads it then.
  if (!isVisible() || !hexagrama_->isVisible()) return;
  selector_.reread();
  hexagrama_->showCurrent();
}

void TFormNocturel::showFromMain() {
  // Moves and resizes only when "Tam.orig." is checked or the window is hidden; otherwise the
  // user's placement stays.
  if (originalSize_->isChecked() || !isVisible()) {
    // Right of the main window, nearly the screen's height.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // Width is capped at the screen's width less left_. The height is 98% of the screen less 40:
      // 1080 gives int(1058.4) - 40 = 1018.
      resize(std::min(width(), area.width() - left_), int(area.height() * 0.98) - 40);
      move(area.left() + left_, area.top());
    }
  }
  refreshAfterRecalc();
  bringForward(this);
}

// Returns true only when the key exactly matches one of the shortcuts and its command ran, so the
// caller can handle the others.
bool TFormNocturel::triggerKey(const QKeySequence& key) {
  using TCommand = void (TFormNocturel::*)();
  const std::pair<QKeySequence, TCommand> commands[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_I), &TFormNocturel::toggleItemsWindow},
      {QKeySequence(Qt::CTRL | Qt::Key_M), &TFormNocturel::movePanel},
      {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z), &TFormNocturel::toggleFullZoom},
      {QKeySequence(Qt::CTRL | Qt::Key_N), &TFormNocturel::switchRx},
      {QKeySequence(Qt::Key_F10), &TFormNocturel::copyPicture},
  };
  for (const auto& [k, command] : commands)
    if (k == key) {
      (this->*command)();
      return true;
    }
  return false;
}

void TFormNocturel::toggleItemsWindow() {
  if (itemsWindow_->isVisible())
    itemsWindow_->hide();
  else
    showBeside(itemsWindow_, globalRect(findChild<QPushButton*>(QStringLiteral("SBItems"))));
}

void TFormNocturel::movePanel() {
  // The options column changes sides, so the diagram can sit next to another window.
  auto* row = static_cast<QBoxLayout*>(layout());
  row->setDirection(row->direction() == QBoxLayout::LeftToRight ? QBoxLayout::RightToLeft
                                                                : QBoxLayout::LeftToRight);
}

void TFormNocturel::toggleFullZoom() {
  fullZoom_ = !fullZoom_;
  optionsChanged();
}

// Checks the first unchecked radio in the group box, which with two buttons is the other one. Its
// toggle then reruns optionsChanged.
void TFormNocturel::switchRx() {
  for (QRadioButton* b : filterRx1_->parentWidget()->findChildren<QRadioButton*>())
    if (!b->isChecked()) {
      b->setChecked(true);
      return;
    }
}

bool TFormNocturel::preparePrint() {
  // Nothing is prepared while the view has no valid diagram.
  if (!view_->valid()) return false;
  // The preview is created once, owned by this window and reused.
  if (!preview_) preview_ = new TFormPreview(state_.messages, this);
  preview_->setUserSettings(&state_.settings.data);
  // The same renderer as the screen, at the printer's resolution, as the diagram looks on the
  // screen: painted straight into the page, its texts grew against the circle and the header
  // lines broke.
  const TMoonCycleInput in = view_->input();
  // Input, options and size are copied into the painting callback, which may run after this
  // function returns.
  const TMoonCycleOptions options = view_->options();
  const QSize shown = view_->size();
  return preview_->preparePicture(
      kPrintNocturel,
      [in, options, shown](QPainter& p, const QRect& r) {
        paintAsOnScreen(p, r, shown, [&](QPainter& inner, const QRect& area) {
          paintMoonCycle(inner, QRectF(area), in, options);
        });
      },
      QString::fromLatin1(kNocturelTitle));
}

void TFormNocturel::printDiagram() {
  // The preview dialog opens only when the picture could be prepared.
  if (preparePrint()) preview_->exec();
}

// The view's rendered picture goes to the system clipboard as an image.
void TFormNocturel::copyPicture() { QGuiApplication::clipboard()->setImage(view_->picture()); }

void TFormNocturel::closeEvent(QCloseEvent* e) {
  // The hexagram window and every tool window are hidden before the close goes on.
  for (QWidget* w : {static_cast<QWidget*>(hexagrama_), itemsWindow_, aspectsWindow_, zoomWindow_,
                     listWindow_, searchWindow_})
    w->hide();
  QWidget::closeEvent(e);
}

}  // namespace morvelt
