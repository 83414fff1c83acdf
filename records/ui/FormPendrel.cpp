/*
 * Builds the dockable time panel that shows and drives the pendrel_ model: the moment, its time
 * zone, stepping, animation and stored events, plus a floating tool window that lists events,
 * countries and places read from store_. Most control changes go through run(), which makes one
 * model call and then has sync() rewrite every control from the model. The syncing_ flag drops the
 * change signals that this rewrite fires, so they never feed back into the model. A QTimer calls
 * the model's tick on each animation interval. syncEvents, fillCountries and fillPlaces keep the
 * lists in step, rebuilding them only when their content or the active country changed, and the
 * two halves of the panel sit side by side or stacked according to the dock's width.
 */
#include "records/ui/FormPendrel.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/DayNumber.h"
#include "records/AtlasPlaces.h"
#include "records/Pendrel.h"
#include "records/RecordEntry.h"
#include "records/RecordsStore.h"
#include "records/ui/Clock.h"
#include "records/ui/DatePickers.h"
#include "records/ui/SelectionColours.h"

namespace morvelt {

namespace {
// fromStdString reads the bytes as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }
// A string_view need not end in a null byte, so its length is passed explicitly instead of relying
// on a terminator.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// Makes the compact push buttons used throughout: an object name, a tooltip only when one is
// given, and auto-default off so that focus never turns one into the default button.
QPushButton* smallButton(const QString& text, const QString& name, QWidget* parent,
                         const QString& hint = {}) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  if (!hint.isEmpty()) b->setToolTip(hint);
  b->setAutoDefault(false);
  // Push buttons ask for at least 80 pixels whatever their caption; rows of them then run past
  // the right edge of the narrow main-window column. Their caption is all they need.
  b->setMinimumWidth(b->fontMetrics().horizontalAdvance(text) + 12);
  // A caption 40 pixels wide gives a minimum of 52, leaving 12 pixels for the frame and padding.
  return b;
}

// Natal events of the list are drawn in a colour of their own.
const QColor kNatalColour(0, 0, 160);
}  // namespace

// Order matters. buildPanel and buildToolWindow create every widget that connectControls wires and
// that sync writes, including tool_ and events_, so both must run first. The final sync loads the
// model's state into the controls, and syncing_ keeps the change signals this causes away from the
// model.
TFormPendrel::TFormPendrel(TPendrel& pendrel, TRecordsStore& store, QWidget* parent)
    : QDockWidget(QString::fromUtf8(kPendrelTitle), parent), pendrel_(pendrel), store_(store) {
  setObjectName(QStringLiteral("FormPendrel"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
  setAllowedAreas(Qt::BottomDockWidgetArea);
  buildPanel();
  buildToolWindow();
  connectControls();
  timer_.setObjectName(QStringLiteral("TimerAnimar"));
  // The timer only gets its interval here; it is started by setAnimating.
  timer_.setInterval(pendrel_.intervalMs());
  connect(&timer_, &QTimer::timeout, this, &TFormPendrel::animationTick);
  sync();
}

void TFormPendrel::buildPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("PanelPendrel"));
  QFont small = panel->font();
  // Lowers the font by 1.5 points with 7 as the floor: 9pt becomes 7.5pt, and 8pt becomes 7pt
  // rather than 6.5pt.
  small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1.5));
  panel->setFont(small);
  // Two halves: the moment on the left, stepping and events on the right. Side by side in a
  // wide strip, one under the other where the window is narrow (docked in the main column).
  columns_ = new QBoxLayout(QBoxLayout::TopToBottom, panel);
  columns_->setContentsMargins(2, 2, 2, 2);
  columns_->setSpacing(8);
  auto* col = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  // Equal stretch on both halves lets them share the width evenly when side by side. The layout
  // starts stacked until fitColumns sees a wide enough size.
  columns_->addLayout(col, 1);
  columns_->addLayout(right, 1);
  // The column of the main window is narrow; nothing here may ask for more.
  panel->setMinimumWidth(0);
  col->setSpacing(3);
  right->setSpacing(3);

  // Mode, release, keep visible, nutation.
  auto* modeRow = new QHBoxLayout;
  // Natal and Evento are checkable and share one exclusive group, so only one shows pressed; sync
  // checks the one that matches the model's mode.
  natal_ = smallButton(QStringLiteral("Natal"), QStringLiteral("SBNatal"), panel);
  evento_ = smallButton(QStringLiteral("Evento"), QStringLiteral("SBEvento"), panel);
  auto* modes = new QButtonGroup(panel);
  for (QPushButton* b : {natal_, evento_}) {
    b->setCheckable(true);
    modes->addButton(b);
    modeRow->addWidget(b);
  }
  freeEvent_ = smallButton(QStringLiteral("LE"), QStringLiteral("SBFreeEvent"), panel,
                           QStringLiteral("Liberar evento "));
  freeEvent_->setMaximumWidth(32);
  modeRow->addWidget(freeEvent_);
  keepVisible_ = new QToolButton(panel);
  keepVisible_->setObjectName(QStringLiteral("SBKeepVisible"));
  keepVisible_->setText(QStringLiteral("V"));
  keepVisible_->setToolTip(QStringLiteral("Mantener visible Pendrel"));
  keepVisible_->setCheckable(true);
  modeRow->addWidget(keepVisible_);
  cn_ = new QCheckBox(QStringLiteral("CN"), panel);
  cn_->setObjectName(QStringLiteral("CBCN"));
  cn_->setToolTip(QStringLiteral("Corrección Nutación"));
  // Starts ticked, but sync overwrites it with the model's correctionNutation value.
  cn_->setChecked(true);
  modeRow->addWidget(cn_);
  col->addLayout(modeRow);

  // Date and time.
  auto* when = new QHBoxLayout;
  date_ = new TDatePicker(panel);
  date_->setObjectName(QStringLiteral("DTPDate"));
  date_->setCalendarPopup(true);
  date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  date_->setDateRange(QDate(1, 1, 1), QDate(2999, 12, 31));
  time_ = new TTimePicker(panel);
  time_->setObjectName(QStringLiteral("DTPTime"));
  time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  date_->setMaximumWidth(120);
  time_->setMaximumWidth(90);
  when->addWidget(date_, 3);
  when->addWidget(time_, 2);
  col->addLayout(when);

  // Scale and zone.
  auto* scaleRow = new QHBoxLayout;
  auto* scales = new QVBoxLayout;
  scales->setSpacing(0);
  scaleLocal_ = new QRadioButton(QStringLiteral("Hora DHG"), panel);
  scaleLocal_->setObjectName(QStringLiteral("RBHoraDHG"));
  scaleGmt_ = new QRadioButton(QStringLiteral("Hora GMT"), panel);
  scaleGmt_->setObjectName(QStringLiteral("RBHoraGMT"));
  scaleLocal_->setChecked(true);
  // Radio buttons of one parent exclude each other unless grouped: each choice its own group.
  auto* scaleGroup = new QButtonGroup(panel);
  scaleGroup->addButton(scaleLocal_);
  scaleGroup->addButton(scaleGmt_);
  scales->addWidget(scaleLocal_);
  scales->addWidget(scaleGmt_);
  scaleRow->addLayout(scales);
  auto* zoneBox = new QGroupBox(QStringLiteral("DHG:"), panel);
  zoneBox->setObjectName(QStringLiteral("GBDHG"));
  // Kept so that sync can hide the whole zone box while the scale is GMT.
  zoneGroup_ = zoneBox;
  auto* zoneLayout = new QHBoxLayout(zoneBox);
  zoneLayout->setContentsMargins(3, 0, 3, 2);
  zoneSign_ = new QComboBox(zoneBox);
  zoneSign_->setObjectName(QStringLiteral("CBTZSigno"));
  // Item 0 is "-" and item 1 is "+". Both the zone handler and sync rely on index 0 meaning a
  // negative offset.
  zoneSign_->addItems({QStringLiteral("-"), QStringLiteral("+")});
  zoneHours_ = new QSpinBox(zoneBox);
  zoneHours_->setObjectName(QStringLiteral("SETZHora"));
  zoneHours_->setRange(0, 13);  // 13 wraps to 0
  zoneMinutes_ = new QSpinBox(zoneBox);
  zoneMinutes_->setObjectName(QStringLiteral("SETZMin"));
  zoneMinutes_->setRange(0, 60);  // 60 carries into the hours
  // The arrows move the minutes in steps of 10.
  zoneMinutes_->setSingleStep(10);
  zoneSign_->setMaximumWidth(40);
  zoneHours_->setMaximumWidth(44);
  zoneMinutes_->setMaximumWidth(44);
  zoneLayout->addWidget(zoneSign_);
  zoneLayout->addWidget(zoneHours_);
  zoneLayout->addWidget(zoneMinutes_);
  scaleRow->addWidget(zoneBox, 1);
  col->addLayout(scaleRow);

  labelTZ_ = new QLabel(panel);
  labelTZ_->setObjectName(QStringLiteral("LabelTZ"));
  labelGMT_ = new QLabel(panel);
  labelGMT_->setObjectName(QStringLiteral("LabelGMT"));
  // Only the GMT label gets the dark blue text colour.
  QPalette navy = labelGMT_->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  labelGMT_->setPalette(navy);
  col->addWidget(labelTZ_);
  labelZone_ = new QLabel(panel);
  labelZone_->setObjectName(QStringLiteral("LabelZona"));
  col->addWidget(labelZone_);
  col->addWidget(labelGMT_);
  // The stretch keeps the left half's controls packed at the top.
  col->addStretch(1);
  // What follows goes into the second half.
  col = right;

  // Hour buttons and the birth.
  auto* hours = new QHBoxLayout;
  // These must match hourValues in connectControls, where the button at index i sets hour
  // hourValues[i]; both arrays have to stay in the same order.
  const int hourValues[4] = {0, 6, 12, 18};
  for (int i = 0; i < 4; ++i) {
    hour_[i] =
        smallButton(QString::number(hourValues[i]), QStringLiteral("SBHora%1").arg(hourValues[i]),
                    panel, QStringLiteral("Fecha a las %1 horas").arg(hourValues[i]));
    hour_[i]->setMaximumWidth(30);
    hours->addWidget(hour_[i]);
  }
  birth_ = smallButton(QStringLiteral("Nac."), QStringLiteral("SBFechaNac"), panel,
                       QStringLiteral("Ir a fecha nacimiento"));
  hours->addWidget(birth_);
  lgd_ = smallButton(QStringLiteral("LGD"), QStringLiteral("SBLGD"), panel,
                     QStringLiteral("Lugar gerográfico por defecto"));
  hours->addWidget(lgd_);
  col->addLayout(hours);

  // Stepping.
  auto* stepRow = new QHBoxLayout;
  prev_ = smallButton(QStringLiteral("<"), QStringLiteral("SBPrev"), panel);
  now_ = smallButton(QStringLiteral("Ahora"), QStringLiteral("SBNow"), panel);
  next_ = smallButton(QStringLiteral(">"), QStringLiteral("SBNext"), panel);
  prev_->setMaximumWidth(28);
  next_->setMaximumWidth(28);
  multiplier_ = new QDoubleSpinBox(panel);
  multiplier_->setObjectName(QStringLiteral("RxSEDeltaTime"));
  multiplier_->setDecimals(6);
  // The lower bound keeps the multiplier above zero, and six decimals let that smallest value be
  // typed.
  multiplier_->setRange(0.000001, 100000.0);
  multiplier_->setValue(1.0);
  multiplier_->setMaximumWidth(110);
  stepRow->addWidget(prev_);
  stepRow->addWidget(now_);
  stepRow->addWidget(next_);
  stepRow->addWidget(multiplier_, 1);
  col->addLayout(stepRow);

  auto* unitBox = new QGroupBox(panel);
  unitBox->setObjectName(QStringLiteral("RGTipStepTime"));
  auto* unitGrid = new QGridLayout(unitBox);
  unitGrid->setContentsMargins(1, 1, 1, 1);
  unitGrid->setHorizontalSpacing(0);
  unitGrid->setVerticalSpacing(0);
  // Each button's id equals its step unit's enum value. That is how idClicked and
  // units_->button(unit) map between a button and a unit.
  units_ = new QButtonGroup(this);
  for (int i = 0; i < kStepUnitCount; ++i) {
    auto* r = new QRadioButton(qs(stepUnitName(static_cast<TStepUnit>(i))), unitBox);
    r->setObjectName(QStringLiteral("RBStep%1").arg(i));
    units_->addButton(r, i);
    // Four radios per row, so unit 5 lands in row 1, column 1.
    unitGrid->addWidget(r, i / 4, i % 4);
  }
  col->addWidget(unitBox);

  // Animation.
  auto* animRow = new QHBoxLayout;
  animate_ = new QToolButton(panel);
  animate_->setObjectName(QStringLiteral("SBAnimar"));
  animate_->setText(QStringLiteral("Animar"));
  animate_->setCheckable(true);
  // With MenuButtonPopup the main part toggles animation and the arrow opens the interval menu.
  animate_->setPopupMode(QToolButton::MenuButtonPopup);
  intervalMenu_ = new QMenu(animate_);
  intervalMenu_->setObjectName(QStringLiteral("PopupMenuAnimar"));
  auto* intervals = new QActionGroup(intervalMenu_);
  // Each action stores its interval index as data, and the action group makes the choices
  // exclusive. sync ticks the action whose index equals the model's intervalIndex.
  for (int i = 0; i < kAnimationIntervalCount; ++i) {
    QAction* a = intervalMenu_->addAction(qs(animationIntervalName(i)));
    a->setCheckable(true);
    a->setData(i);
    intervals->addAction(a);
  }
  animate_->setMenu(intervalMenu_);
  manual_ = new QToolButton(panel);
  manual_->setObjectName(QStringLiteral("SBManual"));
  manual_->setText(QStringLiteral("Manual"));
  manual_->setCheckable(true);
  // Manual and Animar are not grouped; sync keeps them opposite by following the model's animating
  // flag.
  manual_->setChecked(true);
  back_ = new QRadioButton(QStringLiteral("Atrás"), panel);
  back_->setObjectName(QStringLiteral("RBAtras"));
  forward_ = new QRadioButton(QStringLiteral("Adelante"), panel);
  forward_->setObjectName(QStringLiteral("RBAdelante"));
  forward_->setChecked(true);
  auto* directions = new QButtonGroup(panel);
  directions->addButton(back_);
  directions->addButton(forward_);
  animRow->addWidget(animate_);
  animRow->addWidget(manual_);
  animRow->addWidget(back_);
  animRow->addWidget(forward_);
  col->addLayout(animRow);

  // Stored events.
  auto* eventGrid = new QGridLayout;
  eventGrid->setSpacing(2);
  newEvent_ = smallButton(QStringLiteral("Nuevo evento"), QStringLiteral("SBNewEvent"), panel);
  undo_ = smallButton(QStringLiteral("Deshacer cambios de evento"), QStringLiteral("SBUndoEvent"),
                      panel);
  save_ = smallButton(QStringLiteral("Guardar cambios de evento"), QStringLiteral("SBSaveEvent"),
                      panel);
  delete_ = smallButton(QStringLiteral("Eliminar evento"), QStringLiteral("SBDelEvent"), panel);
  eventGrid->addWidget(newEvent_, 0, 0);
  eventGrid->addWidget(delete_, 0, 1);
  eventGrid->addWidget(save_, 1, 0, 1, 2);
  eventGrid->addWidget(undo_, 2, 0, 1, 2);
  col->addLayout(eventGrid);

  auto* toolsRow = new QHBoxLayout;
  eventsPlaces_ = smallButton(QStringLiteral("Eventos-Lug."), QStringLiteral("SBEventosLug"), panel,
                              QStringLiteral("Eventos - Lugares"));
  ludrix_ = smallButton(QStringLiteral("Actualizar calendario en Ludrix"),
                        QStringLiteral("SBLudrixCalendar"), panel,
                        QStringLiteral("Actualizar calendario en Ludrix"));
  // Stays disabled until setLudrixShown passes true.
  ludrix_->setEnabled(false);
  toolsRow->addWidget(eventsPlaces_);
  toolsRow->addWidget(ludrix_);
  col->addLayout(toolsRow);
  col->addStretch(1);

  // Scrolls rather than pushing the main window past the bottom of a small screen.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("ScrollPendrel"));
  // Resizable so the panel follows the scroll area's width. With the horizontal bar off, the panel
  // is squeezed rather than scrolled sideways, which its zero minimum width allows.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(panel);
  // Keeps at least 120 pixels of the panel in view when the dock is made short.
  scroll->setMinimumHeight(120);
  setWidget(scroll);
}

// Side by side at or above kTwoColumnWidth pixels, stacked below that. Returning when the
// direction is unchanged avoids a relayout on every resize step, and the null check covers a
// resize that arrives before buildPanel has made columns_. activate applies a new direction at
// once.
void TFormPendrel::fitColumns(int width) {
  const auto direction =
      width >= kTwoColumnWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (!columns_ || columns_->direction() == direction) return;
  columns_->setDirection(direction);
  columns_->activate();
}

void TFormPendrel::resizeEvent(QResizeEvent* event) {
  // The dock's own width decides the layout, not the width of the panel inside the scroll area;
  // the base handler still runs afterwards.
  fitColumns(event->size().width());
  QDockWidget::resizeEvent(event);
}

void TFormPendrel::buildToolWindow() {
  // Parented to this dock's parent rather than to the dock itself. With no allowed dock area it
  // can only float.
  tool_ = new QDockWidget(QStringLiteral("Eventos - Lugares"), parentWidget());
  tool_->setObjectName(QStringLiteral("TWEventosLugares"));
  tool_->setAllowedAreas(Qt::NoDockWidgetArea);
  tool_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
  tool_->setFloating(true);
  // Stays hidden until showToolWindow opens it.
  tool_->hide();
  toolPages_ = new QTabWidget(tool_);

  auto* pageEvents = new QWidget(toolPages_);
  pageEvents->setObjectName(QStringLiteral("PageEventos"));
  auto* ev = new QVBoxLayout(pageEvents);
  auto* evButtons = new QHBoxLayout;
  toolNewEvent_ =
      smallButton(QStringLiteral("Nuevo evento"), QStringLiteral("SBNewEvent2"), pageEvents);
  toolBirth_ = smallButton(QStringLiteral("Ir a fecha nacimiento"), QStringLiteral("SBFechaNac2"),
                           pageEvents);
  evButtons->addWidget(toolNewEvent_);
  evButtons->addWidget(toolBirth_);
  ev->addLayout(evButtons);
  auto* searchRow = new QHBoxLayout;
  search_ = new QLineEdit(pageEvents);
  search_->setObjectName(QStringLiteral("EditSearchEvent"));
  count_ = new QLabel(pageEvents);
  count_->setObjectName(QStringLiteral("LabelCountEvent"));
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(count_);
  ev->addLayout(searchRow);
  events_ = new QListWidget(pageEvents);
  events_->setObjectName(QStringLiteral("LBEventos"));
  // Key presses in the event list reach eventFilter first, where Space renames the current event.
  events_->installEventFilter(this);
  ev->addWidget(events_, 1);
  toolPages_->addTab(pageEvents, QStringLiteral("Eventos"));

  auto* pagePlaces = new QWidget(toolPages_);
  pagePlaces->setObjectName(QStringLiteral("PageLugares"));
  auto* pl = new QVBoxLayout(pagePlaces);
  countryFilter_ = new QLineEdit(pagePlaces);
  countryFilter_->setObjectName(QStringLiteral("EditFilterPais"));
  countries_ = new QListWidget(pagePlaces);
  paintSelection(countries_);
  countries_->setObjectName(QStringLiteral("LBPaises"));
  placeFilter_ = new QLineEdit(pagePlaces);
  placeFilter_->setObjectName(QStringLiteral("EditFilterLugar"));
  places_ = new QListWidget(pagePlaces);
  places_->setObjectName(QStringLiteral("LBLugares"));
  paintSelection(places_);
  elgd_ = smallButton(QStringLiteral("ELGD"), QStringLiteral("SBELGD"), pagePlaces,
                      QStringLiteral("Establecer lugar geográfico por defecto"));
  pl->addWidget(countryFilter_);
  pl->addWidget(countries_, 1);
  pl->addWidget(placeFilter_);
  pl->addWidget(places_, 2);
  pl->addWidget(elgd_);
  toolPages_->addTab(pagePlaces, QStringLiteral("Lugares"));

  tool_->setWidget(toolPages_);
  // This size is lost when the window is first shown, so showToolWindow applies it again.
  tool_->resize(320, 420);
}

// The usual path for control changes. While sync is writing the controls (syncing_ set), any
// signal it provokes is dropped here, so the model is not altered by its own display. Otherwise
// the command runs and sync shows its effects, which can reach well beyond the one control
// touched.
void TFormPendrel::run(const std::function<void()>& command) {
  if (syncing_) return;
  command();
  sync();
}

void TFormPendrel::connectControls() {
  connect(natal_, &QPushButton::clicked, this,
          [this] { run([this] { pendrel_.setMode(TPendrelMode::kNatal); }); });
  connect(evento_, &QPushButton::clicked, this,
          [this] { run([this] { pendrel_.setMode(TPendrelMode::kEvento); }); });
  connect(freeEvent_, &QPushButton::clicked, this,
          [this] { run([this] { pendrel_.releaseEvent(); }); });
  // Not routed through run, because it changes only this dock's window and not the model.
  connect(keepVisible_, &QToolButton::toggled, this, [this](bool on) {
    // Floating above every other window while ticked; back in the main window otherwise.
    setFloating(on);
    // Changing window flags on a shown widget hides it, hence the show() that follows.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    show();
  });
  connect(cn_, &QCheckBox::toggled, this,
          [this](bool on) { run([this, on] { pendrel_.setCorrectionNutation(on); }); });

  // Date and time both rebuild the whole moment through pickedFromControls, so an edit to either
  // one sends both.
  auto picked = [this] { run([this] { pendrel_.setPicked(pickedFromControls()); }); };
  connect(date_, &QDateEdit::dateChanged, this, picked);
  connect(time_, &QTimeEdit::timeChanged, this, picked);
  // Only GMT's toggle is connected. Checking Hora DHG unchecks Hora GMT, so this one handler sees
  // every change, with gmt false for the local scale.
  connect(scaleGmt_, &QRadioButton::toggled, this,
          [this](bool gmt) { run([this, gmt] { pendrel_.setScale(gmt); }); });
  // All three zone fields are read together into one TZoneFields whenever any of them changes.
  auto zone = [this] {
    run([this] {
      TZoneFields f;
      f.negative = zoneSign_->currentIndex() == 0;
      f.hours = zoneHours_->value();
      f.minutes = zoneMinutes_->value();
      pendrel_.setZone(f);
    });
  };
  connect(zoneSign_, &QComboBox::currentIndexChanged, this, zone);
  connect(zoneHours_, &QSpinBox::valueChanged, this, zone);
  connect(zoneMinutes_, &QSpinBox::valueChanged, this, zone);

  const int hourValues[4] = {0, 6, 12, 18};
  for (int i = 0; i < 4; ++i) {
    const int h = hourValues[i];
    connect(hour_[i], &QPushButton::clicked, this,
            [this, h] { run([this, h] { pendrel_.setHour(h); }); });
  }
  connect(birth_, &QPushButton::clicked, this, [this] { run([this] { pendrel_.goToBirth(); }); });
  connect(toolBirth_, &QPushButton::clicked, this,
          [this] { run([this] { pendrel_.goToBirth(); }); });
  connect(lgd_, &QPushButton::clicked, this,
          [this] { run([this] { pendrel_.useDefaultPlace(); }); });
  connect(prev_, &QPushButton::clicked, this, &TFormPendrel::stepBack);
  connect(now_, &QPushButton::clicked, this, &TFormPendrel::stepNow);
  connect(next_, &QPushButton::clicked, this, &TFormPendrel::stepForward);
  // The multiplier, unit and direction handlers skip sync, since the control already shows the
  // value just chosen. The syncing_ test keeps sync's own writes out of the model.
  connect(multiplier_, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    if (!syncing_) pendrel_.setMultiplier(v);
  });
  connect(units_, &QButtonGroup::idClicked, this, [this](int id) {
    if (!syncing_) pendrel_.setUnit(static_cast<TStepUnit>(id));
  });

  connect(animate_, &QToolButton::clicked, this, [this](bool on) { setAnimating(on); });
  connect(manual_, &QToolButton::clicked, this, [this](bool) { setAnimating(false); });
  // As with the scale, checking forward shows up here as back turning off, which gives direction
  // 1.
  connect(back_, &QRadioButton::toggled, this, [this](bool on) {
    if (!syncing_) pendrel_.setAnimationDirection(on ? -1 : 1);
  });
  // Not routed through run; only a user choice triggers the menu. The timer takes the new interval
  // at once, so a running animation changes speed without restarting.
  connect(intervalMenu_, &QMenu::triggered, this, [this](QAction* a) {
    pendrel_.setIntervalIndex(a->data().toInt());
    timer_.setInterval(pendrel_.intervalMs());
    sync();
  });

  connect(newEvent_, &QPushButton::clicked, this, [this] { run([this] { pendrel_.newEvent(); }); });
  connect(toolNewEvent_, &QPushButton::clicked, this,
          [this] { run([this] { pendrel_.newEvent(); }); });
  connect(undo_, &QPushButton::clicked, this, [this] { run([this] { pendrel_.undoChanges(); }); });
  connect(save_, &QPushButton::clicked, this, [this] { run([this] { pendrel_.saveChanges(); }); });
  connect(delete_, &QPushButton::clicked, this,
          [this] { run([this] { pendrel_.deleteEvent(); }); });
  connect(eventsPlaces_, &QPushButton::clicked, this, &TFormPendrel::showToolWindow);
  // Emits the model's current picked moment to whatever is connected to the signal.
  connect(ludrix_, &QPushButton::clicked, this,
          [this] { emit ludrixCalendarRequested(pendrel_.picked()); });

  // Each item's UserRole data holds the event id, set by syncEvents.
  connect(events_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const std::int32_t id = item->data(Qt::UserRole).toInt();
    run([this, id] { pendrel_.selectEvent(id); });
  });
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    run([this, text] { pendrel_.setSearch(text.toStdString()); });
  });
  // Typing in either filter refills its list, while a change of country row refills only the
  // places.
  connect(countryFilter_, &QLineEdit::textChanged, this, [this] { fillCountries(); });
  connect(countries_, &QListWidget::currentRowChanged, this, [this] { fillPlaces(); });
  connect(placeFilter_, &QLineEdit::textChanged, this, [this] { fillPlaces(); });
  connect(places_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const std::int32_t id = item->data(Qt::UserRole).toInt();
    run([this, id] { pendrel_.selectPlace(id); });
  });
  connect(elgd_, &QPushButton::clicked, this,
          [this] { run([this] { pendrel_.makeEventPlaceDefault(); }); });
}

// Space on the event list renames the current event when its id is not negative. Returning true
// swallows Space even when there is no current item, so the list itself never receives it. All
// other events go to the base handler.
bool TFormPendrel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == events_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    if (QListWidgetItem* item = events_->currentItem()) {
      const std::int32_t id = item->data(Qt::UserRole).toInt();
      if (id >= 0) run([this, id] { pendrel_.renameEvent(id); });
    }
    return true;
  }
  return QDockWidget::eventFilter(watched, event);
}

// Turns the date and time shown into a day number with dayNumberOf; sync does the reverse with
// decodeDayNumber.
double TFormPendrel::pickedFromControls() const {
  return dayNumberOf(date_->date(), time_->time());
}

QAbstractButton* TFormPendrel::unitButton(int unit) const { return units_->button(unit); }

// Not routed through run, because it also has to start or stop the timer. The interval is read
// again on start, so a menu choice made while stopped takes effect. The sync that follows keeps
// Animar and Manual opposite.
void TFormPendrel::setAnimating(bool on) {
  pendrel_.setAnimating(on);
  if (on) {
    timer_.setInterval(pendrel_.intervalMs());
    timer_.start();
  } else {
    timer_.stop();
  }
  sync();
}

// Runs once per timer timeout. The sync after each tick redraws the controls, which is why
// syncEvents avoids rebuilding an unchanged list.
void TFormPendrel::animationTick() {
  pendrel_.tick();
  sync();
}

// Only the direction of the step is passed; the rest of the step is left to the model.
void TFormPendrel::stepBack() {
  run([this] { pendrel_.step(-1); });
}
void TFormPendrel::stepNow() {
  run([this] { pendrel_.stepNow(); });
}
void TFormPendrel::stepForward() {
  run([this] { pendrel_.step(+1); });
}
// Flips the model's own flag, so it works whichever control started the animation.
void TFormPendrel::toggleAnimation() { setAnimating(!pendrel_.animating()); }
void TFormPendrel::toggleManual() { setAnimating(false); }

// Negating turns -1 into 1 and 1 into -1.
void TFormPendrel::toggleDirection() {
  pendrel_.setAnimationDirection(-pendrel_.animationDirection());
  sync();
}

// The sync that follows makes the checked unit radio follow the model.
void TFormPendrel::stepUnitBy(int delta) {
  pendrel_.stepUnitBy(delta);
  sync();
}

// Refreshes the lists before showing them. While the window is hidden, sync does not refill the
// countries, so the model may have moved on.
void TFormPendrel::showToolWindow() {
  fillCountries();
  syncEvents();
  // A floating window with no position of its own lands on the screen's top-left corner, over
  // the record controls; the first time it goes beside the time panel instead.
  if (!tool_->property("placed").toBool()) {
    // The "placed" dynamic property records that the first placement has happened; after that the
    // window opens wherever it was left.
    tool_->setProperty("placed", true);
    // The size set while building is lost when the floating window is first shown; the place
    // names ("+ 1h:00m : A Coruña, España") need the width.
    tool_->resize(std::max(tool_->width(), 320), std::max(tool_->height(), 420));
    const QRect owner = window()->frameGeometry();
    // Just right of the main window's frame, level with the top of this dock when it is visible,
    // otherwise level with the window's top.
    QPoint at(owner.right() + 1, isVisible() ? mapToGlobal(QPoint(0, 0)).y() : owner.top());
    if (const QScreen* screen = window()->screen()) {
      const QRect area = screen->availableGeometry();
      // Clamped into the screen's free area. With an area 1920 wide starting at 0 and a tool 320
      // wide, x can run from 0 to 1599, so a window edge at 1800 gives 1801, pulled back to 1599.
      // The max keeps the upper bound no lower than the left edge when the tool is wider than the
      // screen, as clamp needs low not above high.
      at.setX(
          std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - tool_->width())));
      at.setY(
          std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - tool_->height())));
    }
    tool_->move(at);
  }
  tool_->show();
  // raise brings it to the front when it was already open behind other windows.
  tool_->raise();
}

void TFormPendrel::setLudrixShown(bool shown) { ludrix_->setEnabled(shown); }

void TFormPendrel::sync() {
  const bool was = syncing_;
  // syncing_ is saved and restored, not cleared, so a sync nested inside another keeps the outer
  // guard until the outer one ends.
  syncing_ = true;
  const bool natal = pendrel_.mode() == TPendrelMode::kNatal;
  natal_->setChecked(natal);
  evento_->setChecked(!natal);

  const TCivilDateTime c = decodeDayNumber(pendrel_.picked(), TCalendar::kGregorian);
  date_->setDate(qDateOf(c));
  time_->setTime(qTimeOf(c));
  scaleGmt_->setChecked(pendrel_.pickedIsGmt());
  scaleLocal_->setChecked(!pendrel_.pickedIsGmt());
  // The zone fields only matter for local time, so the box is hidden under GMT.
  zoneGroup_->setVisible(!pendrel_.pickedIsGmt());
  const TZoneFields& z = pendrel_.zone();
  zoneSign_->setCurrentIndex(z.negative ? 0 : 1);
  zoneHours_->setValue(z.hours);
  zoneMinutes_->setValue(z.minutes);
  const TMomentTexts t = pendrel_.texts();
  labelGMT_->setText(qs(t.gmtText));
  labelTZ_->setText(qs(t.localText));
  // What the offset is: the time-zone database's reading for the date and place, or typed.
  labelTZ_->setToolTip(qs(pendrel_.zoneText()));
  // The zone label shows the same text that the tooltip above uses.
  labelZone_->setText(qs(pendrel_.zoneText()));

  multiplier_->setValue(pendrel_.multiplier());
  // A unit with no matching button leaves the group's check as it was.
  if (QAbstractButton* b = units_->button(static_cast<int>(pendrel_.unit()))) b->setChecked(true);
  animate_->setChecked(pendrel_.animating());
  manual_->setChecked(!pendrel_.animating());
  back_->setChecked(pendrel_.animationDirection() < 0);
  forward_->setChecked(pendrel_.animationDirection() > 0);
  const auto actions = intervalMenu_->actions();
  for (QAction* a : actions) a->setChecked(a->data().toInt() == pendrel_.intervalIndex());
  // Stops the timer whenever the model reports it is not animating, whatever path changed that.
  if (!pendrel_.animating() && timer_.isActive()) timer_.stop();

  newEvent_->setEnabled(pendrel_.canNew());
  toolNewEvent_->setEnabled(pendrel_.canNew());
  save_->setEnabled(pendrel_.canSave());
  undo_->setEnabled(pendrel_.canUndo());
  delete_->setEnabled(pendrel_.canDelete());
  cn_->setChecked(pendrel_.correctionNutation());
  setWindowTitle(qs(pendrel_.title()));
  syncEvents();
  // The event list is refreshed on every sync. The countries are refilled only while the tool
  // window is visible and the active country differs from the one last filled.
  if (tool_->isVisible() && pendrel_.activeCountry() != shownCountry_) fillCountries();
  syncing_ = was;
}

void TFormPendrel::syncEvents() {
  // Gathers ids and texts first so they can be compared with what the list showed last time.
  const auto& shown = pendrel_.shownEvents();
  std::vector<std::int32_t> ids;
  std::vector<std::string> texts;
  ids.reserve(shown.size());
  texts.reserve(shown.size());
  for (const TPendrelEntry& e : shown) {
    ids.push_back(e.id);
    texts.push_back(e.text);
  }
  // Animation refreshes many times a second; the list is rebuilt only when it changed.
  if (ids != shownIds_ || texts != shownTexts_) {
    // Signals are blocked so that clearing and refilling emit no current-row or selection changes.
    const bool was = events_->blockSignals(true);
    events_->clear();
    for (const TPendrelEntry& e : shown) {
      auto* item = new QListWidgetItem(qs(e.text), events_);
      item->setData(Qt::UserRole, e.id);
      if (e.natal) item->setForeground(kNatalColour);
    }
    events_->blockSignals(was);
    shownIds_ = std::move(ids);
    shownTexts_ = std::move(texts);
  }
  // Selection is reapplied on every sync, touching only items whose state differs. When
  // selectedEvent matches no id, every item ends up unselected.
  for (int i = 0; i < events_->count(); ++i) {
    QListWidgetItem* item = events_->item(i);
    const bool sel = item->data(Qt::UserRole).toInt() == pendrel_.selectedEvent();
    if (item->isSelected() != sel) item->setSelected(sel);
  }
  count_->setText(qs(pendrel_.countText()));
  // The title counts all events, while the list holds only the shown ones.
  tool_->setWindowTitle(QStringLiteral("%1 eventos").arg(pendrel_.allEvents().size()));
  // Written only when it differs, and with signals blocked, so textChanged does not send the
  // search back to the model and the field is left alone while the user types.
  if (search_->text().toStdString() != pendrel_.search()) {
    const bool was = search_->blockSignals(true);
    search_->setText(qs(pendrel_.search()));
    search_->blockSignals(was);
  }
}

void TFormPendrel::fillCountries() {
  // A file another program holds keeps the lists as they were until it can be read again.
  const auto list = store_.countries(countryFilter_->text().toStdString());
  if (!list) return;
  const bool was = countries_->blockSignals(true);
  countries_->clear();
  // The first row always carries id 0, and fillPlaces passes that 0 on to the store as the
  // country.
  auto* all = new QListWidgetItem(QString::fromUtf8(kAllCountriesText), countries_);
  all->setData(Qt::UserRole, 0);
  const std::int32_t active = pendrel_.activeCountry();
  // If the active country is not among the filtered rows, row 0 stays current.
  int activeRow = 0;
  for (const TPaisItem& p : *list) {
    auto* item = new QListWidgetItem(qs(countryEntryText(p.nombre)), countries_);
    item->setData(Qt::UserRole, p.id);
    // count() - 1 is the row of the item just appended.
    if (p.id == active) activeRow = countries_->count() - 1;
  }
  countries_->setCurrentRow(activeRow);
  // With signals blocked, setCurrentRow does not reach fillPlaces through currentRowChanged;
  // fillPlaces is instead called once, explicitly, below.
  countries_->blockSignals(was);
  // Remembered so that sync refills only when the model's active country changes.
  shownCountry_ = active;
  fillPlaces();
}

void TFormPendrel::fillPlaces() {
  const QListWidgetItem* c = countries_->currentItem();
  // No current row counts as 0, the same as the first row.
  const std::int32_t country = c ? c->data(Qt::UserRole).toInt() : 0;
  const auto list = store_.placesWithCountry(placeFilter_->text().toStdString(), country);
  // When the read fails, the old place list stays as it was.
  if (!list) return;
  places_->clear();
  for (const TLugarItem& p : *list) {
    auto* item =
        new QListWidgetItem(qs(placeListText(store_.placeZones().atlas(), p.lugar)), places_);
    item->setData(Qt::UserRole, p.lugar.id);
  }
  // The place the user picked, else the place of the subject the controls act on.
  const std::int32_t chosen =
      pendrel_.selectedPlace() >= 0 ? pendrel_.selectedPlace() : pendrel_.activePlace();
  // Selects the row whose id equals chosen, if there is one; when that place is filtered out,
  // nothing is selected. The match is then centred in view.
  for (int row = 0; row < places_->count(); ++row) {
    QListWidgetItem* item = places_->item(row);
    if (item->data(Qt::UserRole).toInt() != chosen) continue;
    const bool was = places_->blockSignals(true);
    places_->setCurrentItem(item);
    places_->blockSignals(was);
    places_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    break;
  }
}

}  // namespace morvelt
