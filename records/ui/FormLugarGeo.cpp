/*
 * Dialog that adds or edits one geographic place: its name, its country, a time zone given as
 * sign, hours and minutes, and a latitude and a longitude. Each coordinate has degree, minute and
 * second spin boxes, a hemisphere choice and a decimal field. onDmsChanged and onDecimalEdited
 * keep the two forms in step, and busy_ is set while one side writes the other, so the signals it
 * causes return early. Each change reruns checkDuplicate against places_, the full place list
 * loaded at start, and Guardar is disabled while another place has the same zone and coordinates.
 * Longitude is shown east-positive and stored with the opposite sign.
 */
#include "records/ui/FormLugarGeo.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "common/Messages.h"
#include "core/NotationCoordinate.h"
#include "records/AtlasPlaces.h"
#include "records/RecordEntry.h"

namespace morvelt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The decimal fields show up to 14 decimals without trailing zeros.
QString decimalText(double x) {
  // The number is printed with 14 fixed decimals, trailing zeros are cut, and one digit is kept
  // after the point. So 2.5 gives "2.5", 3 gives "3.0", and a tiny negative value that rounds to
  // zero gives "0.0" rather than "-0.0".
  QString t = QString::number(x, 'f', 14);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.append(QLatin1Char('0'));
  if (t == QStringLiteral("-0.0")) t = QStringLiteral("0.0");
  return t;
}

// Every spin box starts at 0 with no sign. Accelerated stepping speeds up while an arrow is held.
QSpinBox* spin(QWidget* parent, const QString& name, int max, const QString& suffix) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(0, max);
  s->setSuffix(suffix);
  s->setAccelerated(true);
  return s;
}

}  // namespace

TFormLugarGeo::TFormLugarGeo(TRecordsStore& store, IMessages& messages, TMode mode,
                             std::int32_t placeId, std::int32_t countryId, QWidget* parent)
    : QDialog(parent), store_(store), messages_(messages), mode_(mode) {
  setObjectName(QStringLiteral("FormLugarGeo"));
  setWindowTitle(mode == TMode::kAdd ? QStringLiteral("Agregar Lugar Geográfico")
                                     : QStringLiteral("Editar Lugar Geográfico"));
  // busy_ stays true while the widgets are built and filled, so the value changes that setup and
  // load cause do not mirror coordinates or run checkDuplicate before places_ and the edited place
  // are in.
  busy_ = true;

  // --- name and zone
  auto* nameLabel = new QLabel(QStringLiteral("&Nombre"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("ENameLugarGeo"));
  name_->setMaxLength(50);
  nameLabel->setBuddy(name_);

  auto* zoneBox = new QGroupBox(QStringLiteral("Diferencia Horaria a GMT"), this);
  zoneMinus_ = new QRadioButton(QStringLiteral("-"), zoneBox);
  zoneMinus_->setObjectName(QStringLiteral("RBTZMinus"));
  zonePlus_ = new QRadioButton(QStringLiteral("+"), zoneBox);
  zonePlus_->setObjectName(QStringLiteral("RBTZPlus"));
  zoneMinus_->setChecked(true);
  // Real zones reach +14 (Line Islands) and -12.
  zoneHours_ = spin(zoneBox, QStringLiteral("SETZHora"), 14, QStringLiteral(" h"));
  // The minutes go up to 60 so that stepping past 55 can reach 60, which onZoneMinutes turns into
  // one more hour.
  zoneMinutes_ = spin(zoneBox, QStringLiteral("SETZMin"), 60, QStringLiteral(" m"));
  zoneMinutes_->setSingleStep(5);
  auto* zoneLayout = new QGridLayout(zoneBox);
  zoneLayout->addWidget(new QLabel(QStringLiteral("Time Zone + Ajuste"), zoneBox), 0, 0, 1, 4);
  zoneLayout->addWidget(zoneMinus_, 1, 0);
  zoneLayout->addWidget(zonePlus_, 1, 1);
  zoneLayout->addWidget(zoneHours_, 1, 2);
  zoneLayout->addWidget(zoneMinutes_, 1, 3);

  QWidget* latBox = makeCoordinate(lat_, QStringLiteral("Latitud"), QStringLiteral("Lat"),
                                   QStringLiteral("Norte (N)"), QStringLiteral("Sur (S)"), 90);
  QWidget* lonBox = makeCoordinate(lon_, QStringLiteral("Longitud"), QStringLiteral("Lon"),
                                   QStringLiteral("Este (E)"), QStringLiteral("Oeste (W)"), 180);

  save_ = new QPushButton(QStringLiteral("Guardar Lugar geográfico"), this);
  save_->setObjectName(QStringLiteral("BtnSaveLugarGeo"));
  cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel_->setObjectName(QStringLiteral("BtnCancel"));
  help_ = new QPushButton(QStringLiteral("Lugares geográficos"), this);
  help_->setObjectName(QStringLiteral("BtnHelp"));
  help_->setToolTip(QStringLiteral("Ayuda sobre lugares geográficos"));
  for (QPushButton* b : {save_, cancel_, help_}) b->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(nameLabel);
  left->addWidget(name_);
  left->addWidget(zoneBox);
  left->addWidget(latBox);
  left->addWidget(lonBox);
  left->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(help_);
  buttons->addStretch(1);
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);

  // --- lists
  auto* countriesLabel = new QLabel(QStringLiteral("&Países"), this);
  countries_ = new QListWidget(this);
  countries_->setObjectName(QStringLiteral("LBPaisesLG"));
  countriesLabel->setBuddy(countries_);
  auto* placesLabel = new QLabel(QStringLiteral("Lugares geográficos registrados"), this);
  placeList_ = new QListWidget(this);
  placeList_->setObjectName(QStringLiteral("LBLugarGeoLG"));
  placeList_->setFocusPolicy(Qt::NoFocus);
  placeList_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Display only: the user looks here, the program selects the duplicate.
  placeList_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* right = new QVBoxLayout;
  right->addWidget(countriesLabel);
  right->addWidget(countries_, 1);
  right->addWidget(placesLabel);
  right->addWidget(placeList_, 2);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  resize(760, 560);

  // Only the minus button is connected. Its toggled signal fires whichever of the two exclusive
  // buttons the user picks, so a sign change always reruns the check.
  connect(zoneMinus_, &QRadioButton::toggled, this, [this] { checkDuplicate(); });
  connect(zoneHours_, &QSpinBox::valueChanged, this, [this] { checkDuplicate(); });
  connect(zoneMinutes_, &QSpinBox::valueChanged, this, &TFormLugarGeo::onZoneMinutes);
  connect(save_, &QPushButton::clicked, this, &TFormLugarGeo::onSave);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this,
          [] { QDesktopServices::openUrl(QUrl(QString::fromUtf8(kPlacesHelpUrl))); });

  // places_ is loaded before load and before the first checkDuplicate. In edit mode, load sets
  // placeId_, which is passed to the duplicate check and the name check.
  fillPlaces();
  fillCountries(countryId);
  if (mode == TMode::kEdit) load(placeId);
  busy_ = false;
  // The info labels are filled once here, because busy_ kept the handlers that normally update
  // them from running.
  updateInfo();
  checkDuplicate();
  name_->setFocus();
}

QWidget* TFormLugarGeo::makeCoordinate(TCoordinate& c, const QString& title, const QString& prefix,
                                       const QString& positive, const QString& negative,
                                       int limit) {
  auto* box = new QGroupBox(title, this);
  c.limit = limit;
  // Degrees run from 0 to the limit (90 or 180), and minutes and seconds from 0 to 59; the sign is
  // kept in the hemisphere buttons.
  c.degrees = spin(box, QStringLiteral("SE%1Grados").arg(prefix), limit, QStringLiteral("°"));
  c.minutes = spin(box, QStringLiteral("SE%1Min").arg(prefix), 59, QStringLiteral("'"));
  c.seconds = spin(box, QStringLiteral("SE%1Seg").arg(prefix), 59, QStringLiteral("\""));
  c.positive = new QRadioButton(positive, box);
  c.positive->setObjectName(QStringLiteral("RB%1Pos").arg(prefix));
  c.negative = new QRadioButton(negative, box);
  c.negative->setObjectName(QStringLiteral("RB%1Neg").arg(prefix));
  c.positive->setChecked(true);
  // The group keeps this box's two hemisphere buttons exclusive of each other.
  auto* group = new QButtonGroup(box);
  group->addButton(c.positive);
  group->addButton(c.negative);
  c.decimal = new QLineEdit(QStringLiteral("0.0"), box);
  c.decimal->setObjectName(QStringLiteral("E%1Decimal").arg(prefix));
  // The validator allows -limit to limit with up to 14 decimals in the C locale, as decimalText
  // writes them. coordinateValue still accepts a comma and clamps the result.
  auto* validator = new QDoubleValidator(-limit, limit, 14, c.decimal);
  validator->setNotation(QDoubleValidator::StandardNotation);
  validator->setLocale(QLocale::c());
  c.decimal->setValidator(validator);
  c.info = new QLabel(box);
  c.info->setObjectName(QStringLiteral("Label%1Info").arg(prefix));

  auto* l = new QGridLayout(box);
  l->addWidget(c.degrees, 0, 0);
  l->addWidget(c.minutes, 0, 1);
  l->addWidget(c.seconds, 0, 2);
  l->addWidget(c.positive, 1, 0);
  l->addWidget(c.negative, 1, 1);
  l->addWidget(new QLabel(QStringLiteral("Decimal"), box), 2, 0);
  l->addWidget(c.decimal, 2, 1, 1, 2);
  l->addWidget(c.info, 3, 0, 1, 3);

  // The lambdas hold a pointer to the member lat_ or lon_ passed in as c, which lives as long as
  // the dialog.
  TCoordinate* cp = &c;
  for (QSpinBox* s : {c.degrees, c.minutes, c.seconds})
    connect(s, &QSpinBox::valueChanged, this, [this, cp] { onDmsChanged(*cp); });
  // Only the positive button is connected. Because the pair is exclusive, a change of hemisphere
  // always toggles it.
  connect(c.positive, &QRadioButton::toggled, this, [this, cp] { onDmsChanged(*cp); });
  // textEdited fires only for the user's typing, not for setText, so the program's own writes to
  // the field do not come back here.
  connect(c.decimal, &QLineEdit::textEdited, this, [this, cp] { onDecimalEdited(*cp); });
  return box;
}

void TFormLugarGeo::fillCountries(std::int32_t selectId) {
  countries_->clear();
  // The first entry has id 0 and stands for all countries. selectedCountry gives 0 for it, and
  // onSave refuses that value.
  auto* all = new QListWidgetItem(QString::fromUtf8(kAllCountriesText), countries_);
  all->setData(Qt::UserRole, 0);
  const auto tell = [this](const std::string& text) { messages_.error(text); };
  for (const TPaisItem& p : valueOrTold(store_.countries(""), tell)) {
    auto* item = new QListWidgetItem(qs(countryEntryText(p.nombre)), countries_);
    item->setData(Qt::UserRole, p.id);
    if (p.id == selectId) countries_->setCurrentItem(item);
  }
}

void TFormLugarGeo::fillPlaces() {
  // Country 0 asks for the places of every country; the whole list is kept in places_ for the
  // duplicate and name checks.
  places_ = valueOrTold(store_.placesWithCountry("", 0),
                        [this](const std::string& text) { messages_.error(text); });
  placeList_->clear();
  for (const TLugarItem& p : places_) {
    auto* item =
        new QListWidgetItem(qs(placeListText(store_.placeZones().atlas(), p.lugar)), placeList_);
    item->setData(Qt::UserRole, p.lugar.id);
  }
}

void TFormLugarGeo::load(std::int32_t placeId) {
  const auto place = store_.lugar(placeId);
  if (!place) {
    // A missing record is passed over silently and the fields keep their defaults; any other error
    // is shown.
    if (place.error().kind != TRecordsErrorKind::kNoRecord) messages_.error(place.error().text);
    return;
  }
  placeId_ = place->id;
  name_->setText(qs(place->nombre));
  // zoneParts splits the stored zone into a sign, hours and minutes for the three controls.
  const TZoneParts z = zoneParts(place->tz);
  zonePlus_->setChecked(!z.negative);
  zoneMinus_->setChecked(z.negative);
  zoneHours_->setValue(z.hours);
  zoneMinutes_->setValue(z.minutes);
  setCoordinate(lat_, place->lat);
  // The stored longitude has the opposite sign to the east-positive field, so it is negated here
  // and again in onSave.
  setCoordinate(lon_, -place->lon);
  // The country list is filled again so that the place's own country becomes the current row.
  fillCountries(place->idPais);
}

void TFormLugarGeo::setCoordinate(TCoordinate& c, double value) {
  // The earlier busy_ value is saved and restored, so a call made inside another guarded section
  // does not end that guard early.
  const bool wasBusy = busy_;
  busy_ = true;
  const TDmsParts p = dmsFromDecimal(value);
  c.degrees->setValue(p.degrees);
  c.minutes->setValue(p.minutes);
  c.seconds->setValue(p.seconds);
  c.negative->setChecked(p.negative);
  c.positive->setChecked(!p.negative);
  c.decimal->setText(decimalText(value));
  busy_ = wasBusy;
}

double TFormLugarGeo::coordinateValue(const TCoordinate& c) const {
  QString t = c.decimal->text().trimmed();
  // A comma is taken as the decimal point. Text that still does not parse, such as an empty field
  // or "-", reads as 0, and values past the limit are clamped, so 95 as a latitude gives 90.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? std::clamp(v, -static_cast<double>(c.limit), static_cast<double>(c.limit)) : 0.0;
}

double TFormLugarGeo::zone() const {
  TZoneParts p;
  p.negative = zoneMinus_->isChecked();
  p.hours = zoneHours_->value();
  p.minutes = zoneMinutes_->value();
  return zoneFromParts(p);
}

double TFormLugarGeo::latitude() const { return coordinateValue(lat_); }
double TFormLugarGeo::longitudeEast() const { return coordinateValue(lon_); }

void TFormLugarGeo::onDmsChanged(TCoordinate& c) {
  if (busy_) return;
  TDmsParts p;
  p.degrees = c.degrees->value();
  p.minutes = c.minutes->value();
  p.seconds = c.seconds->value();
  p.negative = c.negative->isChecked();
  double v = decimalFromDms(p);
  // Example: 90° 30' N makes 90.5, which is past 90, so the whole latitude is reset to 90° 0' 0"
  // N.
  if (std::fabs(v) > c.limit) {
    // 90° 30' is no latitude: the degrees stop at the pole and the rest goes.
    v = p.negative ? -c.limit : c.limit;
    setCoordinate(c, v);
  } else {
    // Only the decimal text is rewritten here. The spin boxes already hold the values the user
    // chose.
    busy_ = true;
    c.decimal->setText(decimalText(v));
    busy_ = false;
  }
  updateInfo();
  checkDuplicate();
}

void TFormLugarGeo::onDecimalEdited(TCoordinate& c) {
  if (busy_) return;
  // The spin boxes follow the clamped value, not the raw text.
  const double v = coordinateValue(c);
  busy_ = true;
  const TDmsParts p = dmsFromDecimal(v);
  c.degrees->setValue(p.degrees);
  c.minutes->setValue(p.minutes);
  c.seconds->setValue(p.seconds);
  // While the text is empty or only "-", the hemisphere buttons are left alone, so starting to
  // type a negative number does not switch to positive before its digits come.
  if (!c.decimal->text().trimmed().isEmpty() &&
      c.decimal->text().trimmed() != QStringLiteral("-")) {
    c.negative->setChecked(p.negative);
    c.positive->setChecked(!p.negative);
  }
  busy_ = false;
  updateInfo();
  checkDuplicate();
}

void TFormLugarGeo::onZoneMinutes(int minutes) {
  // Example: stepping from 55 to 60 minutes at +3 h gives +4 h 0 m. At 14 h, the maximum, only the
  // minutes go back to 0.
  if (minutes >= 60) {
    // 60 minutes are one more hour.
    const bool wasBusy = busy_;
    busy_ = true;
    // busy_ holds back the checks that these two setValue calls cause, so the check below runs
    // once, on the final zone.
    zoneMinutes_->setValue(0);
    if (zoneHours_->value() < zoneHours_->maximum()) zoneHours_->setValue(zoneHours_->value() + 1);
    busy_ = wasBusy;
  }
  checkDuplicate();
}

void TFormLugarGeo::updateInfo() {
  lat_.info->setText(qs(placeLatitudeText(latitude())));
  lon_.info->setText(qs(placeLongitudeText(longitudeEast())));
}

void TFormLugarGeo::checkDuplicate() {
  if (busy_) return;
  // The longitude is passed with its stored sign, together with placeId_ for the place being
  // edited.
  const auto dup = duplicatePlace(places_, zone(), -longitudeEast(), latitude(), placeId_);
  // The earlier highlight is cleared first, so no row stays selected once the duplicate is gone.
  placeList_->clearSelection();
  if (dup) {
    for (int i = 0; i < placeList_->count(); ++i) {
      if (placeList_->item(i)->data(Qt::UserRole).toInt() == *dup) {
        placeList_->setCurrentRow(i);
        placeList_->scrollToItem(placeList_->item(i));
        break;
      }
    }
  }
  // Guardar stays disabled while a duplicate exists, and its tooltip says why.
  save_->setEnabled(!dup);
  save_->setToolTip(dup ? QStringLiteral("Ya existe un lugar con estas coordenadas y zona horaria")
                        : QString());
}

std::int32_t TFormLugarGeo::selectedCountry() const {
  const QListWidgetItem* item = countries_->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TFormLugarGeo::onSave() {
  const std::string name = name_->text().trimmed().toStdString();
  if (name.empty()) {
    messages_.warning(kMsgPlaceNameMissing);
    name_->setFocus();
    return;
  }
  const std::int32_t country = selectedCountry();
  // Id 0 is the all-countries entry; having no current item also gives 0.
  if (country <= 0) {
    messages_.warning(kMsgCountryMissing);
    countries_->setFocus();
    return;
  }
  if (placeNameTaken(places_, name, country, placeId_)) {
    messages_.warning(placeNameTakenText(name, countries_->currentItem()->text().toStdString()));
    name_->setFocus();
    return;
  }
  TLugarGeo place;
  // In edit mode the stored record is read first, so fields this form does not show keep their
  // stored values.
  if (mode_ == TMode::kEdit) {
    const auto stored = store_.lugar(placeId_);
    if (!stored) {
      messages_.error(stored.error().text);
      return;
    }
    place = *stored;
  }
  place.nombre = name;
  place.idPais = country;
  place.tz = zone();
  place.lat = latitude();
  place.lon = -longitudeEast();
  // An edit with no loaded place, where placeId_ is not above 0, is saved as a new place.
  if (mode_ == TMode::kEdit && placeId_ > 0) {
    if (!store_.updateLugarGeo(place)) return;
    savedId_ = placeId_;
  } else {
    // The id is reset to 0 for the insert. A returned id of 0 or below leaves the dialog open
    // without setting saved_.
    place.id = 0;
    savedId_ = store_.insertLugarGeo(place);
    if (savedId_ <= 0) return;
  }
  saved_ = true;
  accept();
}

}  // namespace morvelt
