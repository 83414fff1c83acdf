/*
 * A dialog that edits one person and that person's birth event: name, gender, group, date and time
 * with era and calendar, time scale, zone offset, and a birth place taken from the country and
 * place lists or from the atlas. The constructor builds the widgets and then fill() loads the
 * stored person, or an empty one. Each edit runs preview(), which recomputes the zone and the
 * preview lines, and valuesChanged(), which enables saving. The busy_ flag is shared by every
 * handler and keeps changes made by the code itself from counting as edits. clockAnswers_ keeps
 * the answers to questions about skipped or repeated hours, and onSave writes the person and the
 * event inside one writeBatch.
 */
#include "records/ui/FormRegistro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/Messages.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "records/AtlasPlaces.h"
#include "records/PlaceZone.h"
#include "records/RecordEntry.h"
#include "records/RecordsStore.h"
#include "records/ui/AtlasSearchPanel.h"
#include "records/ui/CivilDatePicker.h"
#include "records/ui/Clock.h"
#include "records/ui/DatePickers.h"
#include "records/ui/FormCountry.h"
#include "records/ui/FormLugarGeo.h"
#include "records/ui/SelectionColours.h"

namespace morvelt {
namespace {

// QString::fromStdString reads the bytes as UTF-8, so store texts with accents show correctly.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Places with events are drawn on light orange; the colour value 14675967 of the records
// program, low byte red.
const QColor kPlaceInUse(0xFF, 0xEF, 0xDF);

// With autoDefault off, pressing Enter in a field does not press the button that has focus or the
// first button of the dialog.
QPushButton* button(QWidget* parent, const QString& text, const QString& name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// buildWindow must run before fill(), because fill() writes into the widgets. A positive personId
// loads that person; otherwise fill() treats the dialog as a new record and sets personId_ to -1.
TFormRegistro::TFormRegistro(TRecordsStore& store, IMessages& messages, TChartCalc& calc,
                             std::int32_t personId, QWidget* parent)
    : QDialog(parent), store_(store), messages_(messages), calc_(calc), personId_(personId) {
  setObjectName(QStringLiteral("FormRegistro"));
  setWindowTitle(QStringLiteral("Datos registro"));
  buildWindow();
  fill();
}

void TFormRegistro::buildWindow() {
  // --- person
  firstName_ = new QLineEdit(this);
  firstName_->setObjectName(QStringLiteral("DBEditFN"));
  firstName_->setMaxLength(50);
  lastName_ = new QLineEdit(this);
  lastName_->setObjectName(QStringLiteral("DBEditLN"));
  lastName_->setMaxLength(50);

  auto* genderBox = new QGroupBox(QStringLiteral("Género"), this);
  genderBox->setObjectName(QStringLiteral("RGGenero"));
  gender_ = new QButtonGroup(this);
  auto* genderLayout = new QHBoxLayout(genderBox);
  // Each button id is the stored sexo code, and the object name uses code+1: "masculino" has code
  // 1, so it is RBGenero2 and gender_->button(1).
  const std::pair<const char*, int> genders[] = {
      {"sin género", -1}, {"femenino", 0}, {"masculino", 1}};
  for (const auto& [text, code] : genders) {
    auto* r = new QRadioButton(QString::fromUtf8(text), genderBox);
    r->setObjectName(QStringLiteral("RBGenero%1").arg(code + 1));
    gender_->addButton(r, code);
    genderLayout->addWidget(r);
  }

  group_ = new QComboBox(this);
  group_->setObjectName(QStringLiteral("CBTag"));
  // The item index equals the group number 0..50, so fill() and onSave() move isMain straight to
  // and from currentIndex().
  for (int g = 0; g <= 50; ++g) group_->addItem(QString::number(g));

  date_ = new TCivilDatePicker(this);
  date_->setObjectName(QStringLiteral("DTPDate"));
  era_ = new QComboBox(this);
  era_->setObjectName(QStringLiteral("CBEra"));
  era_->addItem(QStringLiteral("d. C."));
  era_->addItem(QStringLiteral("a. C."));
  era_->setToolTip(QStringLiteral("Era del año: después o antes de Cristo"));
  calendar_ = new QComboBox(this);
  calendar_->setObjectName(QStringLiteral("CBCalendario"));
  // In the order of TCalendar.
  calendar_->addItem(QStringLiteral("Juliano hasta 1582, gregoriano después"));
  calendar_->addItem(QStringLiteral("Juliano"));
  calendar_->addItem(QStringLiteral("Gregoriano"));
  calendar_->setToolTip(
      QStringLiteral("Calendario de la fecha escrita: las fuentes dan en juliano las fechas "
                     "anteriores al 15 de octubre de 1582"));
  labelCalendar_ = new QLabel(this);
  labelCalendar_->setObjectName(QStringLiteral("LabelCalendario"));
  labelCalendar_->setWordWrap(true);
  time_ = new TTimePicker(this);
  time_->setObjectName(QStringLiteral("DTPTime"));
  time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));

  auto* scaleBox = new QGroupBox(QStringLiteral("Hora"), this);
  scaleBox->setObjectName(QStringLiteral("RGHoraGMT"));
  scaleLocal_ = new QRadioButton(QStringLiteral("DHG"), scaleBox);
  scaleLocal_->setObjectName(QStringLiteral("RBHoraDHG"));
  scaleLocal_->setToolTip(QStringLiteral("Hora local con la diferencia horaria del lugar"));
  scaleGmt_ = new QRadioButton(QStringLiteral("UT/GMT"), scaleBox);
  scaleGmt_->setObjectName(QStringLiteral("RBHoraGMT"));
  scaleGmt_->setToolTip(QStringLiteral("Hora de Greenwich"));
  scaleGmt_->setChecked(true);
  auto* scaleLayout = new QHBoxLayout(scaleBox);
  scaleLayout->addWidget(scaleLocal_);
  scaleLayout->addWidget(scaleGmt_);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Nombre"), firstName_);
  form->addRow(QStringLiteral("&Apellidos"), lastName_);
  form->addRow(genderBox);
  form->addRow(QStringLiteral("Id &Grupo"), group_);
  auto* when = new QHBoxLayout;
  when->addWidget(date_, 1);
  when->addWidget(era_);
  when->addWidget(time_, 1);
  auto* whenLabel = new QLabel(QStringLiteral("&fecha / hora"), this);
  whenLabel->setBuddy(date_);
  form->addRow(whenLabel, when);
  form->addRow(QStringLiteral("Calendario"), calendar_);
  form->addRow(QString(), labelCalendar_);
  form->addRow(scaleBox);

  // The zone of the event: from the time-zone database for the date and place, or typed.
  labelZone_ = new QLabel(QStringLiteral("-"), this);
  labelZone_->setObjectName(QStringLiteral("LabelZona"));
  labelZone_->setWordWrap(true);
  labelZone_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  zoneManual_ = new QCheckBox(QStringLiteral("Desfase propio"), this);
  zoneManual_->setObjectName(QStringLiteral("CBZonaPropia"));
  zoneManual_->setToolTip(
      QStringLiteral("Usar el desfase escrito en lugar del que da la base de zonas horarias"));
  zoneHours_ = new QDoubleSpinBox(this);
  zoneHours_->setObjectName(QStringLiteral("SEZonaHoras"));
  // Four decimals hold offsets that are not whole hours, such as 5.75 h, without rounding. The
  // arrows step by half hours.
  zoneHours_->setRange(-14.0, 14.0);
  zoneHours_->setDecimals(4);
  zoneHours_->setSingleStep(0.5);
  zoneHours_->setSuffix(QStringLiteral(" h"));
  // The field stays disabled until "Desfase propio" is checked; the toggled handler below turns it
  // on and off.
  zoneHours_->setEnabled(false);
  auto* zoneRow = new QHBoxLayout;
  zoneRow->addWidget(zoneManual_);
  zoneRow->addWidget(zoneHours_, 1);
  form->addRow(QStringLiteral("Zona"), labelZone_);
  form->addRow(QString(), zoneRow);

  auto* previewBox = new QGroupBox(QStringLiteral("Vista previa"), this);
  auto* previewLayout = new QVBoxLayout(previewBox);
  const std::pair<QLabel**, const char*> labels[] = {{&labelTZ_, "LabelTZ"},
                                                     {&labelGMT_, "LabelGMT"},
                                                     {&labelSun_, "LabelSun"},
                                                     {&labelMoon_, "LabelMoon"},
                                                     {&labelAsc_, "LabelAsc"}};
  // Each pass creates the label through the stored pointer-to-member, so labelTZ_ to labelAsc_ all
  // exist before they are used below.
  for (const auto& [label, name] : labels) {
    *label = new QLabel(previewBox);
    (*label)->setObjectName(QString::fromLatin1(name));
    (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The texts change with every digit typed; their width must not move the columns.
    (*label)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    previewLayout->addWidget(*label);
  }
  // Wide enough for the longest lines: a Wednesday of September, with a zone of minutes.
  const double longest = encodeDayNumber({2026, 9, 30, 23, 59, 59, 0});
  const QFontMetrics metrics = previewBox->fontMetrics();
  // The labels ignore their horizontal size hint, so this minimum width is what keeps the box wide
  // enough. It is the wider of the two formatted lines for that moment, plus 30 pixels.
  previewBox->setMinimumWidth(
      std::max(metrics.horizontalAdvance(qs(previewLocalText(longest, -12.75))),
               metrics.horizontalAdvance(qs(previewGreenwichText(longest)))) +
      30);
  // The ascendant needs a place, and preview() only rewrites this line when placeId_ is positive.
  labelAsc_->setText(QStringLiteral("Asc: -"));
  QFont bold = labelSun_->font();
  bold.setBold(true);
  for (QLabel* l : {labelSun_, labelMoon_, labelAsc_}) l->setFont(bold);

  labelPlace_ = new QLabel(QStringLiteral("-"), this);
  labelPlace_->setObjectName(QStringLiteral("LabelLugarGeo"));
  labelPlace_->setWordWrap(true);
  labelPlace_->setFrameShape(QFrame::StyledPanel);
  labelPlace_->setMinimumHeight(40);
  // An ignored horizontal policy lets a long place name wrap inside the label instead of widening
  // the left column.
  labelPlace_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  recover_ = button(this, QStringLiteral("Recuperar"), QStringLiteral("BtnRecuperar"));
  recover_->setToolTip(QStringLiteral("Volver a los datos guardados del registro"));
  save_ = button(this, QStringLiteral("Guardar"), QStringLiteral("BtnGuardar"));
  cancel_ = button(this, QStringLiteral("Cancelar"), QStringLiteral("BtnCancelar"));

  auto* left = new QVBoxLayout;
  left->addLayout(form);
  left->addWidget(previewBox);
  left->addWidget(new QLabel(QStringLiteral("Lugar de nacimiento"), this));
  left->addWidget(labelPlace_);
  left->addStretch(1);

  // --- countries and places
  auto* countryBox = new QGroupBox(QStringLiteral("Países"), this);
  filterCountry_ = new QLineEdit(countryBox);
  filterCountry_->setObjectName(QStringLiteral("FilterPais"));
  filterCountry_->setPlaceholderText(QStringLiteral("Buscar país"));
  filterCountry_->setClearButtonEnabled(true);
  countries_ = new QListWidget(countryBox);
  countries_->setObjectName(QStringLiteral("LBPaises"));
  paintSelection(countries_);
  countCountries_ = new QLabel(countryBox);
  countCountries_->setObjectName(QStringLiteral("LabelCountPaises"));
  editCountries_ =
      button(countryBox, QStringLiteral("Agregar, Editar País"), QStringLiteral("BtnPaises"));
  auto* countryLayout = new QVBoxLayout(countryBox);
  countryLayout->addWidget(filterCountry_);
  countryLayout->addWidget(countries_, 1);
  auto* countryFoot = new QHBoxLayout;
  countryFoot->addWidget(countCountries_, 1);
  countryFoot->addWidget(editCountries_);
  countryLayout->addLayout(countryFoot);

  auto* placeBox = new QGroupBox(QStringLiteral("Lugares geográficos"), this);
  filterPlace_ = new QLineEdit(placeBox);
  filterPlace_->setObjectName(QStringLiteral("FilterLugarGeo"));
  filterPlace_->setPlaceholderText(QStringLiteral("Buscar lugar"));
  filterPlace_->setClearButtonEnabled(true);
  places_ = new QListWidget(placeBox);
  places_->setObjectName(QStringLiteral("LBLugarGeo"));
  paintSelection(places_);
  countPlaces_ = new QLabel(placeBox);
  countPlaces_->setObjectName(QStringLiteral("LabelCountLugares"));
  deletePlace_ = button(placeBox, QStringLiteral("Eliminar"), QStringLiteral("BtnDelLugarGeo"));
  deletePlace_->setToolTip(QStringLiteral("Eliminar el lugar seleccionado (solo sin eventos)"));
  addPlace_ = button(placeBox, QStringLiteral("Agregar"), QStringLiteral("BtnAddLugarGeo"));
  editPlace_ = button(placeBox, QStringLiteral("Editar"), QStringLiteral("BtnEditLugarGeo"));
  auto* placeLayout = new QVBoxLayout(placeBox);
  placeLayout->addWidget(filterPlace_);
  placeLayout->addWidget(places_, 1);
  auto* placeFoot = new QHBoxLayout;
  placeFoot->addWidget(countPlaces_, 1);
  placeFoot->addWidget(deletePlace_);
  placeFoot->addWidget(addPlace_);
  placeFoot->addWidget(editPlace_);
  placeLayout->addLayout(placeFoot);

  auto* lists = new QHBoxLayout;
  lists->addWidget(countryBox, 2);
  lists->addWidget(placeBox, 3);
  // The panel searches the atlas of the store's place zones. A chosen entry is stored as a new
  // place by onAtlasPlace.
  atlas_ = new TAtlasSearchPanel(store_.placeZones().atlas(), this);
  auto* right = new QVBoxLayout;
  right->addLayout(lists, 3);
  right->addWidget(atlas_, 2);

  auto* columns = new QHBoxLayout;
  // Stretch 0 against 1: extra width goes to the lists and the atlas, not to the form.
  columns->addLayout(left, 0);
  columns->addLayout(right, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(recover_);
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  resize(1040, 660);

  setTabOrder(firstName_, lastName_);
  // Only the "sin género" radio button is put into the tab chain; the other gender buttons are not
  // named here.
  setTabOrder(lastName_, gender_->button(-1));
  setTabOrder(gender_->button(-1), group_);
  setTabOrder(group_, date_);
  setTabOrder(date_, era_);
  setTabOrder(era_, time_);
  setTabOrder(time_, calendar_);
  setTabOrder(calendar_, scaleLocal_);
  setTabOrder(scaleLocal_, filterCountry_);
  setTabOrder(filterCountry_, countries_);
  setTabOrder(countries_, editCountries_);
  setTabOrder(editCountries_, filterPlace_);
  setTabOrder(filterPlace_, places_);
  setTabOrder(places_, deletePlace_);
  setTabOrder(deletePlace_, addPlace_);
  setTabOrder(addPlace_, editPlace_);
  setTabOrder(editPlace_, atlas_->searchField());
  setTabOrder(atlas_->searchField(), atlas_->results());
  setTabOrder(atlas_->results(), save_);
  setTabOrder(save_, cancel_);
  setTabOrder(cancel_, recover_);

  connect(firstName_, &QLineEdit::textEdited, this, &TFormRegistro::valuesChanged);
  connect(lastName_, &QLineEdit::textEdited, this, &TFormRegistro::valuesChanged);
  connect(gender_, &QButtonGroup::idClicked, this, &TFormRegistro::valuesChanged);
  connect(group_, &QComboBox::activated, this, &TFormRegistro::valuesChanged);
  // One handler serves date, era, calendar and time. It is silent while busy_ is set, so
  // setPicked() and fill() do not enable saving. preview() computes the zone without asking any
  // question.
  const auto momentEdited = [this] {
    if (busy_) return;
    preview();
    valuesChanged();
  };
  // textChanged fires on every keystroke, so the preview follows the typing even while the date is
  // still incomplete.
  connect(date_, &QLineEdit::textChanged, this, momentEdited);
  connect(era_, &QComboBox::currentIndexChanged, this, momentEdited);
  connect(calendar_, &QComboBox::currentIndexChanged, this, momentEdited);
  connect(time_, &QTimeEdit::timeChanged, this, momentEdited);
  // A skipped or repeated hour is asked about once the moment is typed, not at every digit.
  connect(date_, &QLineEdit::editingFinished, this, &TFormRegistro::settleClock);
  connect(time_, &QTimeEdit::editingFinished, this, &TFormRegistro::settleClock);
  connect(scaleGmt_, &QRadioButton::toggled, this, &TFormRegistro::onScaleChanged);
  // The place list is filtered by the selected country, so it is rebuilt after the country list.
  connect(filterCountry_, &QLineEdit::textChanged, this, [this] {
    if (busy_) return;
    fillCountries();
    fillPlaces();
  });
  connect(countries_, &QListWidget::currentRowChanged, this, [this] {
    if (!busy_) fillPlaces();
  });
  connect(filterPlace_, &QLineEdit::textChanged, this, [this] {
    if (!busy_) fillPlaces();
  });
  // currentItemChanged also fires when the selection moves by keyboard or by code. onPlaceClicked
  // ignores the changes the code makes while busy_.
  connect(places_, &QListWidget::currentItemChanged, this, &TFormRegistro::onPlaceClicked);
  connect(deletePlace_, &QPushButton::clicked, this, &TFormRegistro::onDeletePlace);
  connect(addPlace_, &QPushButton::clicked, this, &TFormRegistro::onAddPlace);
  connect(editPlace_, &QPushButton::clicked, this, &TFormRegistro::onEditPlace);
  connect(places_, &QListWidget::itemDoubleClicked, this, &TFormRegistro::onEditPlace);
  connect(editCountries_, &QPushButton::clicked, this, &TFormRegistro::onCountries);
  connect(atlas_, &TAtlasSearchPanel::placeChosen, this, &TFormRegistro::onAtlasPlace);
  // The enable state is set before the busy_ check, so the uncheck in fill() still disables the
  // offset field.
  connect(zoneManual_, &QCheckBox::toggled, this, [this](bool on) {
    zoneHours_->setEnabled(on);
    if (busy_) return;
    preview();
    valuesChanged();
  });
  // Values written by updateZone (under busy_), and changes made while the offset is not typed,
  // are ignored by onZoneTyped.
  connect(zoneHours_, &QDoubleSpinBox::valueChanged, this, &TFormRegistro::onZoneTyped);
  // fill() reloads the stored data and disables save and recover; the delete button is disabled
  // after it.
  connect(recover_, &QPushButton::clicked, this, [this] {
    fill();
    deletePlace_->setEnabled(false);
  });
  connect(save_, &QPushButton::clicked, this, &TFormRegistro::onSave);
  connect(cancel_, &QPushButton::clicked, this, &TFormRegistro::reject);
}

// --- filling ------------------------------------------------------------------------------

void TFormRegistro::fill() {
  // The whole load runs with busy_ set, so the setText and setChecked calls below do not trigger
  // preview or valuesChanged. All state is first reset to that of a new record. A read error other
  // than kNoRecord is reported, and the dialog then goes on as for a new person.
  busy_ = true;
  isNew_ = true;
  natalEventId_ = -1;
  placeId_ = -1;
  openedPlaceId_ = -1;
  loadedSexo_ = -1;
  tz_ = lat_ = lonWest_ = eventTz_ = 0.0;
  place_ = TLugarGeo{};
  clockAnswers_.clear();
  std::optional<TEvento> natal;
  // A new birth is typed on the clock of its place; UT only when the user says so.
  bool gmt = false;
  // A new record starts at the present moment; a stored birth event replaces it below.
  double picked = nowDayNumber();
  std::optional<TPersonaRow> row;
  if (personId_ > 0) {
    if (auto stored = store_.personaRow(personId_))
      row = *stored;
    else if (stored.error().kind != TRecordsErrorKind::kNoRecord)
      messages_.error(stored.error().text);
  }

  // An exclusive group will not uncheck its checked button, so exclusivity is lifted while every
  // button is cleared.
  gender_->setExclusive(false);
  for (QAbstractButton* b : gender_->buttons()) b->setChecked(false);
  gender_->setExclusive(true);

  if (row) {
    isNew_ = false;
    firstName_->setText(qs(row->nombre));
    lastName_->setText(qs(row->apellido));
    // A group outside 0..50 leaves the combo without an item. onSave then keeps the stored value,
    // because it writes isMain only when an item is chosen.
    group_->setCurrentIndex(row->isMain >= 0 && row->isMain <= 50 ? row->isMain : -1);
    // The stored code is kept. If no button has that id, none is checked, and onSave writes this
    // value back unchanged.
    loadedSexo_ = row->sexo;
    if (QAbstractButton* b = gender_->button(row->sexo)) b->setChecked(true);
    if (row->idEventoNatal > 0) {
      if (const auto ev = store_.evento(row->idEventoNatal)) {
        natalEventId_ = ev->id;
        natal = *ev;
        // Next free event id, with -1 as the fallback value when the store cannot give it.
        newEventId_ = valueOrTold(store_.nextEventoId(), tell(), -1);
        gmt = ev->isGMT == 1;
        placeId_ = openedPlaceId_ = ev->idLugarGeo;
        picked = ev->dateEvento;
      }
    }
  } else {
    personId_ = -1;
    // Next free person id, with -1 as the fallback. onSave asks the store again inside the batch.
    newPersonId_ = valueOrTold(store_.nextPersonaId(), tell(), -1);
    firstName_->clear();
    lastName_->clear();
    group_->setCurrentIndex(0);
  }
  // Both radios and gmtScale_ are set together, so onScaleChanged later starts from a consistent
  // scale.
  scaleGmt_->setChecked(gmt);
  scaleLocal_->setChecked(!gmt);
  gmtScale_ = gmt;
  // The calendar is reset before setPicked, because setPicked decodes the day number in
  // calendar().
  calendar_->setCurrentIndex(static_cast<int>(TCalendar::kStandard));
  setPicked(picked);

  filterCountry_->clear();
  filterPlace_->clear();
  fillCountries();
  // With no current row, selectedCountry() returns 0, the same id as the "all countries" entry, so
  // fillPlaces lists places of every country and selects placeId_.
  countries_->setCurrentRow(-1);
  fillPlaces();
  // loadPlace fills place_, tz_, lat_ and lonWest_, which the zone check below needs.
  loadPlace();
  // A stored offset the database does not give was typed by the user: it stays typed.
  zoneManual_->setChecked(false);
  if (natal && place_.id > 0) {
    eventTz_ = eventOffsetHours(*natal, place_);
    // A stored hour the clocks skipped or showed twice was answered when it was saved: its
    // offset (standard or summer) says which reading it was, so the question is not asked again.
    std::string question;
    // A reading matches when its offset is known and equals the stored one to within 1e-6 hours.
    auto same = [this](const TZoneChoice& c) {
      return c.known && std::fabs(c.offsetHours - eventTz_) < 1e-6;
    };
    // The zone is computed twice, once answering the clock question with the first reading (true)
    // and once with the second (false), and the question text is captured. If only the second
    // reading matches the stored offset, clockAnswers_ gets false for that text, and updateZone
    // will not ask again.
    const TZoneChoice first = zoneForMoment(store_.placeZones(), place_, natal->dateEvento, gmt,
                                            [&](const std::string& q) {
                                              question = q;
                                              return true;
                                            });
    const TZoneChoice second = zoneForMoment(store_.placeZones(), place_, natal->dateEvento, gmt,
                                             [](const std::string&) { return false; });
    if (!question.empty() && (same(first) || same(second))) clockAnswers_[question] = same(first);
    // Only an event with isDST equal to 1 whose offset matches neither reading is reloaded as a
    // typed offset.
    if (natal->isDST == 1 && !same(first) && !same(second)) {
      zoneHours_->setValue(eventTz_);
      zoneManual_->setChecked(true);
    }
  }
  // busy_ is cleared before preview(), which does nothing while busy_ is set.
  busy_ = false;
  preview();
  // Freshly loaded data has nothing to save or recover.
  save_->setEnabled(false);
  recover_->setEnabled(false);
  firstName_->setFocus();
}

// The callback passes store error texts to messages_.error; the fill and save paths use it as
// valueOrTold's error handler.
std::function<void(const std::string&)> TFormRegistro::tell() {
  return [this](const std::string& text) { messages_.error(text); };
}

// The caller's busy_ value is saved and restored, so the method can nest inside handlers that
// already set it. The remembered country is selected again only when its id is positive and it is
// still listed. Otherwise no row is current, and selectedCountry() gives 0.
void TFormRegistro::fillCountries() {
  const bool wasBusy = busy_;
  busy_ = true;
  const std::int32_t keep = selectedCountry();
  countries_->clear();
  // The "all" entry is always row 0 and carries id 0. onAtlasPlace and onAddPlace select it by row
  // number.
  auto* all = new QListWidgetItem(QString::fromUtf8(kAllCountriesText), countries_);
  all->setData(Qt::UserRole, 0);
  const auto list =
      valueOrTold(store_.countries(filterCountry_->text().trimmed().toStdString()), tell());
  for (const TPaisItem& p : list) {
    auto* item = new QListWidgetItem(qs(countryEntryText(p.nombre)), countries_);
    item->setData(Qt::UserRole, p.id);
    if (p.id == keep && keep > 0) countries_->setCurrentItem(item);
  }
  // Shows the number of listed countries, then the total the store reports.
  countCountries_->setText(QStringLiteral("Países: %1 : %2")
                               .arg(static_cast<int>(list.size()))
                               .arg(valueOrTold(store_.countryCount(), tell())));
  busy_ = wasBusy;
}

// Each item carries the place id in UserRole and its event count in UserRole+1. The current item
// is set under busy_, so selecting placeId_ does not run onPlaceClicked. Delete and edit start
// disabled; loadPlace enables them for a listed place.
void TFormRegistro::fillPlaces() {
  const bool wasBusy = busy_;
  busy_ = true;
  places_->clear();
  const auto list = valueOrTold(
      store_.placesWithEventCounts(filterPlace_->text().trimmed().toStdString(), selectedCountry()),
      tell());
  for (const TLugarItem& p : list) {
    auto* item =
        new QListWidgetItem(qs(placeListText(store_.placeZones().atlas(), p.lugar)), places_);
    item->setData(Qt::UserRole, p.lugar.id);
    item->setData(Qt::UserRole + 1, p.cantidad);
    if (p.cantidad > 0) item->setBackground(kPlaceInUse);
    if (p.lugar.id == placeId_) places_->setCurrentItem(item);
  }
  const int n = static_cast<int>(list.size());
  countPlaces_->setText(QStringLiteral("Lugares: %1 : %2").arg(n).arg(n));
  deletePlace_->setEnabled(false);
  editPlace_->setEnabled(false);
  busy_ = wasBusy;
}

// 0 means no country filter, the same as the "all" entry.
std::int32_t TFormRegistro::selectedCountry() const {
  const QListWidgetItem* item = countries_->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

// The selection is cleared first, so an id that is not listed leaves no current item. busy_ keeps
// onPlaceClicked from reloading.
void TFormRegistro::selectPlace(std::int32_t id) {
  const bool wasBusy = busy_;
  busy_ = true;
  places_->setCurrentItem(nullptr);
  for (int i = 0; i < places_->count(); ++i)
    if (places_->item(i)->data(Qt::UserRole).toInt() == id) {
      places_->setCurrentRow(i);
      places_->scrollToItem(places_->item(i));
    }
  busy_ = wasBusy;
}

// When the place is missing or unreadable, placeId_ returns to -1 and the coordinates to 0, so
// preview() shows no ascendant and onSave asks for a place.
void TFormRegistro::loadPlace() {
  std::optional<TLugarGeo> place;
  if (placeId_ > 0) {
    if (auto stored = store_.lugar(placeId_))
      place = *stored;
    else if (stored.error().kind != TRecordsErrorKind::kNoRecord)
      messages_.error(stored.error().text);
  }
  place_ = place ? *place : TLugarGeo{};
  if (!place) {
    placeId_ = -1;
    tz_ = lat_ = lonWest_ = 0.0;
    labelPlace_->setText(QStringLiteral("-"));
    deletePlace_->setEnabled(false);
    editPlace_->setEnabled(false);
    return;
  }
  tz_ = place->tz;
  lat_ = place->lat;
  lonWest_ = place->lon;
  labelPlace_->setText(
      qs(placeLabelText(placeListText(store_.placeZones().atlas(), *place), lat_, lonWest_)));
  preview();
  // Delete is offered only for a place that is listed and whose event query succeeded with no
  // events; edit needs only the listing.
  const bool listed = places_->currentItem() != nullptr;
  // A place whose events cannot be counted is not offered for deletion.
  const auto events = store_.eventsAtPlace(placeId_);
  deletePlace_->setEnabled(listed && events && events->empty());
  editPlace_->setEnabled(listed);
}

// --- pickers and preview --------------------------------------------------------------------

TCalendar TFormRegistro::calendar() const {
  // A combo with no item (-1) is clamped to index 0, the first calendar.
  return static_cast<TCalendar>(std::clamp(calendar_->currentIndex(), 0, 2));
}

std::optional<double> TFormRegistro::pickedDayNumber() const {
  const auto typed = date_->typedDate();
  if (!typed) return std::nullopt;
  TCivilDateTime c;
  // Astronomical years: 1 a. C. is year 0.
  c.year = era_->currentIndex() == 1 ? 1 - typed->year : typed->year;
  c.month = typed->month;
  c.day = typed->day;
  // A day that the chosen calendar does not have makes the whole moment invalid, and preview()
  // shows the invalid-date message.
  if (!isValidCivilDate(c.year, c.month, c.day, calendar())) return std::nullopt;
  const QTime t = time_->time();
  c.hour = t.hour();
  c.minute = t.minute();
  c.second = t.second();
  return encodeDayNumber(c, calendar());
}

void TFormRegistro::setPicked(double dayNumber) {
  const bool wasBusy = busy_;
  busy_ = true;
  // This is the inverse of pickedDayNumber: astronomical year -43 is shown as 44 with era "a. C.".
  // busy_ keeps momentEdited quiet while the pickers change.
  const TCivilDateTime c = decodeDayNumber(dropMilliseconds(dayNumber), calendar());
  date_->setTypedDate({c.day, c.month, c.year < 1 ? 1 - c.year : c.year});
  era_->setCurrentIndex(c.year < 1 ? 1 : 0);
  time_->setTime(qTimeOf(c));
  busy_ = wasBusy;
}

bool TFormRegistro::pickedIsGmt() const { return scaleGmt_->isChecked(); }

void TFormRegistro::preview() {
  if (busy_) return;
  const auto picked = pickedDayNumber();
  // The same moment is shown in the other calendars, or nothing while the date is incomplete.
  labelCalendar_->setText(picked ? qs(otherCalendarsText(*picked)) : QString());
  if (!picked) {
    // Nothing to compute from half a date; the old lines would tell of another moment.
    labelTZ_->setText(QString::fromUtf8(kMsgDateInvalid));
    for (QLabel* l : {labelGMT_, labelSun_, labelMoon_}) l->clear();
    labelAsc_->setText(QStringLiteral("Asc: -"));
    return;
  }
  // updateZone(false) never asks. A pending clock question only adds a note to the zone label.
  updateZone(false);
  const TEntryInstants t = entryInstants(*picked, zone(), pickedIsGmt());
  labelTZ_->setText(qs(previewLocalText(t.local, zone())));
  labelGMT_->setText(qs(previewGreenwichText(t.greenwich)));
  // Indices 0 and 1 select the Sun and the Moon line; both are computed from the Greenwich
  // instant.
  labelSun_->setText(qs(previewBodyText(calc_, 0, t.greenwich)));
  labelMoon_->setText(qs(previewBodyText(calc_, 1, t.greenwich)));
  if (placeId_ > 0) {
    const auto asc = previewAscendant(calc_.ephemeris(), t.greenwich, lat_, lonWest_);
    labelAsc_->setText(asc ? qs(previewAscendantText(*asc)) : QStringLiteral("Asc: -"));
  }
}

bool TFormRegistro::zoneTyped() const { return zoneManual_->isChecked(); }

// clockPending_ is cleared here and set again by askClock when a question is put off. A typed
// offset takes priority. Otherwise the database offset for the moment and place is used, or the
// place's own tz_ when the database knows nothing.
void TFormRegistro::updateZone(bool mayAsk) {
  clockPending_ = false;
  if (zoneTyped()) {
    eventTz_ = zoneHours_->value();
    labelZone_->setText(QStringLiteral("%1, desfase propio").arg(qs(offsetText(eventTz_))));
    return;
  }
  const auto picked = pickedDayNumber();
  if (!picked) return;
  const TZoneChoice db = zoneForMoment(store_.placeZones(), place_, *picked, pickedIsGmt(),
                                       [&](const std::string& q) { return askClock(q, mayAsk); });
  eventTz_ = db.known ? db.offsetHours : tz_;
  // The label has four cases: database text with the pending note, database text, the place offset
  // with no zone data, or "-" without a place.
  labelZone_->setText(db.known && clockPending_ ? qs(db.text) + QString::fromUtf8(kClockPendingNote)
                      : db.known                ? qs(db.text)
                      : placeId_ > 0
                          ? QStringLiteral("%1 (zona del lugar, sin datos de zona horaria)")
                                .arg(qs(offsetText(tz_)))
                          : QStringLiteral("-"));
  // The computed offset goes into the field under busy_, so onZoneTyped ignores it, and switching
  // to a typed offset starts from this value.
  const bool wasBusy = busy_;
  busy_ = true;
  zoneHours_->setValue(eventTz_);
  busy_ = wasBusy;
}

bool TFormRegistro::askClock(const std::string& question, bool mayAsk) {
  // Asked once per moment and place; the answer holds while the user keeps that moment. While
  // the moment is being typed the first reading stands in, and the label says a question waits.
  const auto known = clockAnswers_.find(question);
  if (known != clockAnswers_.end()) return known->second;
  if (!mayAsk) {
    clockPending_ = true;
    return true;
  }
  // Yes chooses the first reading. The answer is cached under the question text, so a later
  // updateZone(false) in preview() reuses it.
  const bool first = messages_.askYesNo(question);
  clockAnswers_[question] = first;
  return first;
}

// Runs when the date or time field is left, and from onSave. updateZone(true) asks any open
// question; preview() then recomputes using the cached answer.
void TFormRegistro::settleClock() {
  if (busy_ || !pickedDayNumber()) return;
  updateZone(true);
  preview();
}

void TFormRegistro::reject() {
  // Esc, "Cancelar" and the close box all come here: typed data is not dropped unasked.
  if (save_->isEnabled() && !messages_.askYesNo(kMsgDiscardRecord)) return;
  QDialog::reject();
}

void TFormRegistro::onZoneTyped() {
  if (busy_ || !zoneTyped()) return;
  preview();
  valuesChanged();
}

void TFormRegistro::onAtlasPlace(const TAtlasPlace& place) {
  // The atlas place is stored with today's date. A non-positive id means nothing was added and the
  // selection stays.
  const std::int32_t id =
      addAtlasPlace(store_, store_.placeZones(), place, decodeDayNumber(nowDayNumber()));
  if (id <= 0) return;
  placeId_ = id;
  // The filters are cleared under busy_, so their textChanged handlers do not refill the lists for
  // each change.
  busy_ = true;
  filterCountry_->clear();
  filterPlace_->clear();
  busy_ = false;
  fillCountries();
  // Row 0 is the "all countries" entry, so the new place is listed and selectPlace can find it.
  countries_->setCurrentRow(0);
  fillPlaces();
  selectPlace(placeId_);
  loadPlace();
  valuesChanged();
}

void TFormRegistro::valuesChanged() {
  if (busy_) return;
  // Any change may be saved: a birth time corrected alone is as worth keeping as a name.
  save_->setEnabled(true);
  // Recover is offered only for a stored record; a new one has nothing to return to.
  recover_->setEnabled(!isNew_);
}

void TFormRegistro::onScaleChanged() {
  if (busy_) return;
  // The instant stays; the pickers now show it in the other scale.
  const auto picked = pickedDayNumber();
  gmtScale_ = pickedIsGmt();
  if (picked) {
    // The pickers still show the old scale, so the conversion uses the old flag (!gmtScale_). With
    // a 2-hour zone, switching scale moves the shown clock time by those 2 hours while the instant
    // stays the same.
    const TEntryInstants t = entryInstants(*picked, zone(), !gmtScale_);
    setPicked(gmtScale_ ? t.greenwich : t.local);
  }
  preview();
  valuesChanged();
}

// --- places and countries -------------------------------------------------------------------

void TFormRegistro::onPlaceClicked(QListWidgetItem* item) {
  // The item is null when the list is cleared. Selections made by the code run under busy_.
  if (busy_ || !item) return;
  placeId_ = item->data(Qt::UserRole).toInt();
  loadPlace();
  valuesChanged();
}

void TFormRegistro::onDeletePlace() {
  const QListWidgetItem* item = places_->currentItem();
  if (!item) return;
  const std::int32_t id = item->data(Qt::UserRole).toInt();
  // Checked again here: another window may have stored an event at the place meanwhile.
  const auto events = store_.eventsAtPlace(id);
  if (!events) {
    messages_.error(events.error().text);
    return;
  }
  if (!events->empty()) {
    deletePlace_->setEnabled(false);
    return;
  }
  const std::string entry = item->text().toStdString();
  // Two separate confirmations are needed before the store delete. If the delete fails, the lists
  // stay as they are.
  if (!messages_.askYesNo(deletePlaceQuestion(entry))) return;
  if (!messages_.askYesNo(deletePlaceConfirmation(entry))) return;
  if (!store_.deleteLugarGeo(id)) return;
  // If the deleted place was the chosen one, the choice is dropped, and loadPlace clears the place
  // label.
  if (placeId_ == id) placeId_ = -1;
  fillPlaces();
  loadPlace();
  preview();
}

void TFormRegistro::onAddPlace() {
  // The add form opens with the current country preset (0 when none is selected). Only an accepted
  // and saved form changes the choice.
  TFormLugarGeo w(store_, messages_, TFormLugarGeo::TMode::kAdd, -1, selectedCountry(), this);
  if (w.exec() != QDialog::Accepted || !w.saved()) return;
  placeId_ = w.savedId();
  fillCountries();
  fillPlaces();
  // No current item after the refill means the filters hide the new place.
  if (!places_->currentItem()) {
    // The new place may not pass the filters; it is still the one chosen.
    busy_ = true;
    filterPlace_->clear();
    // Row 0 is "all countries". busy_ keeps the row change from refilling, so the list is rebuilt
    // once below.
    countries_->setCurrentRow(0);
    busy_ = false;
    fillPlaces();
  }
  loadPlace();
  valuesChanged();
}

void TFormRegistro::onEditPlace() {
  const QListWidgetItem* item = places_->currentItem();
  if (!item) return;
  // The edit form gets the id of the listed place. The refill and loadPlace below pick up its new
  // name, coordinates and zone.
  TFormLugarGeo w(store_, messages_, TFormLugarGeo::TMode::kEdit, item->data(Qt::UserRole).toInt(),
                  -1, this);
  if (w.exec() != QDialog::Accepted || !w.saved()) return;
  placeId_ = w.savedId();
  fillPlaces();
  loadPlace();
  valuesChanged();
}

void TFormRegistro::onCountries() {
  TFormCountry w(store_, messages_, selectedCountry(), this);
  // The dialog's result is not checked: countries may have been edited either way, so both lists
  // are rebuilt and the chosen place is selected again.
  w.exec();
  fillCountries();
  fillPlaces();
  selectPlace(placeId_);
}

// --- saving -------------------------------------------------------------------------------

void TFormRegistro::onSave() {
  // The checks run in order (name, place, date), and focus moves to the first field that fails.
  const std::string nombre = firstName_->text().trimmed().toStdString();
  if (nombre.empty()) {
    messages_.warning(kMsgNameMissing);
    firstName_->setFocus();
    return;
  }
  if (placeId_ <= 0) {
    messages_.warning(kMsgPlaceMissing);
    places_->setFocus();
    return;
  }
  const auto picked = pickedDayNumber();
  if (!picked) {
    messages_.warning(kMsgDateInvalid);
    date_->setFocus();
    return;
  }
  // The one question on a skipped or repeated hour, if leaving the fields did not ask it.
  settleClock();

  TPersonaRow row;
  if (!isNew_) {
    // The stored row is read again, so columns this dialog does not show are written back
    // unchanged.
    const auto stored = store_.personaRow(personId_);
    if (!stored) {
      // Saving over a row that cannot be read would lose its other columns.
      messages_.error(stored.error().text);
      return;
    }
    row = *stored;
  }
  row.nombre = nombre;
  row.apellido = lastName_->text().trimmed().toStdString();
  if (group_->currentIndex() >= 0) row.isMain = group_->currentIndex();
  const int g = gender_->checkedId();
  // With no checked button, a new person gets -1 and a stored one keeps its loaded code. For
  // example, a stored 7 matches no button and is written back as 7.
  row.sexo = gender_->checkedButton() ? g : (isNew_ ? -1 : loadedSexo_);

  // The pickers hold the instant in the chosen scale, which is what the event stores.
  const double stored = *picked;
  // The isGMT flag records the scale of the stored instant: 1 for UT/GMT, 0 for local time.
  const std::uint8_t isGmt = pickedIsGmt() ? 1 : 0;

  std::int32_t personId = personId_;
  // Each step returns false on failure, which ends the lambda with false; onSave then returns and
  // the dialog stays open. A new person takes the next id, and insertPersona returns the id
  // actually used.
  const bool ok = store_.writeBatch([&] {
    if (isNew_) {
      const auto next = store_.nextPersonaId();
      if (!next) {
        messages_.error(next.error().text);
        return false;
      }
      row.id = *next;
      personId = store_.insertPersona(row);
      if (personId <= 0) return false;
      row.id = personId;
    }
    // An existing birth event keeps its other fields. Only the scale, place, moment and offset are
    // replaced.
    if (natalEventId_ > 0) {
      auto ev = store_.evento(natalEventId_);
      if (!ev) {
        messages_.error(ev.error().text);
        return false;
      }
      ev->isGMT = isGmt;
      ev->idLugarGeo = placeId_;
      ev->dateEvento = stored;
      setEventOffset(*ev, place_, eventTz_);
      if (!store_.updateEvento(*ev)) return false;
    } else {
      // A new birth event is created with the flags shown and linked to the person through
      // row.idEventoNatal. updatePersona below stores that link, for a new person as well.
      TEvento ev;
      const auto next = store_.nextEventoId();
      if (!next) {
        messages_.error(next.error().text);
        return false;
      }
      ev.id = *next;
      ev.idPersona = personId;
      ev.idLugarGeo = placeId_;
      ev.isNatal = 1;
      ev.nombre = "Nacimiento";
      ev.isGMT = isGmt;
      ev.dateEvento = stored;
      ev.isUT = 1;
      ev.isAC = 0;
      ev.isMS = 0;
      setEventOffset(ev, place_, eventTz_);
      const std::int32_t evId = store_.insertEvento(ev, 1);
      if (evId <= 0) return false;
      row.idEventoNatal = evId;
    }
    return store_.updatePersona(row);
  });
  if (!ok) return;
  // saved_ and savedId_ tell the caller which person was written once the dialog is accepted.
  saved_ = true;
  savedId_ = personId;
  accept();
}

}  // namespace morvelt
