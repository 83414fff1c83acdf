/*
 * Lists the contacts of one day and shows, for the selected one, a header, the transit and natal
 * positions and its archetype text lines. setData asks dayContacts for the rows under the current
 * band and sort choice and fills the list. A row change calls showDetails, which finds the contact
 * in the data through the row's stored index and builds the text with contactArchetypeLines. The
 * two combos only emit optionsChanged, so the host must call setData again to apply them. The
 * window keeps a pointer to the data, which must stay alive until a later setData replaces it.
 */
#include "timeseries/ui/FenwaryDayContactsWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/NotationAngle.h"
#include "core/Signs.h"
#include "text/ArchetypeTexts.h"
#include "timeseries/ui/FenwaryArchetypes.h"

namespace morvelt {
namespace {

// Reads a house token "C<n>" as n. A token not starting with "C", or shorter than two characters,
// gives -1. A "C" followed by no number gives 0 from atoi. Both cases fall to the capacity branch
// of contactArchetypeLines, which needs house > 0.
int houseOf(const std::string& token) {
  if (token.size() < 2 || token[0] != 'C') return -1;
  return std::atoi(token.c_str() + 1);
}

// A missing archetype text shows as "-", so each lookup still fills its own line in the panel.
std::string orDash(const std::string& s) { return s.empty() ? "-" : s; }

}  // namespace

// Builds 16 lines on every path, in a fixed order. First come three item texts for the transit
// item, then the keyword and high and low vibration of the transit position's sign. A separator
// and the aspect heading follow, then three aspect texts. Last is either the natal house or the
// natal item, each with a heading, a subtitle and three texts. A failed lookup only turns its
// lines into "-".
std::vector<std::string> contactArchetypeLines(const TArchetypeTexts& t, const TFenwaryData& data,
                                               const TTendencia& c) {
  std::vector<std::string> out;
  const std::string tra = data.tokens().text(c.tra);
  const std::string nat = data.tokens().text(c.nat);
  // A negative index means the transit token is not an item the table knows, and its three lines
  // become "-".
  const int item = fenwaryItemIndex(tra);
  const int traSign = signOf(c.posT);
  for (int n = 1; n <= 3; ++n) out.push_back(orDash(item >= 0 ? t.itemText(item, n) : ""));
  out.push_back("Palabra clave de " + tra + ": " + orDash(t.signText(traSign, 1)));
  out.push_back("ALTA VIBRACIÓN de " + tra + ": " + orDash(t.signText(traSign, 2)));
  out.push_back("BAJA VIBRACIÓN de " + tra + ": " + orDash(t.signText(traSign, 3)));
  out.push_back("- - - - - - - - - - - - - - - - - - - - -");
  out.push_back("INTENCIONAR con aspecto de " + std::to_string(c.transitAngle) + "°");
  // A negative kind means the angle has no aspect kind in the table, and its three lines become
  // "-".
  const int kind = fenwaryAspectKind(c.transitAngle);
  for (int n = 1; n <= 3; ++n) out.push_back(orDash(kind >= 0 ? t.aspectText(kind, n) : ""));
  const std::string natSign(signName(signOf(c.posN)));
  const int house = houseOf(nat);
  // Example: nat "C5" gives house 5, the heading "Casa 5 en <sign>. Casa Natal." and houseText(4,
  // n), because the house table is read zero-based.
  if (house > 0) {
    out.push_back("Casa " + std::to_string(house) + " en " + natSign + ". Casa Natal.");
    out.push_back("Mi escenario");
    for (int n = 1; n <= 3; ++n) out.push_back(orDash(t.houseText(house - 1, n)));
  } else {
    out.push_back(nat + " en " + natSign + ". Capacidad Natal.");
    out.push_back("Mi capacidad");
    const int natItem = fenwaryItemIndex(nat);
    for (int n = 1; n <= 3; ++n) out.push_back(orDash(natItem >= 0 ? t.itemText(natItem, n) : ""));
  }
  return out;
}

// The band combo is filled from kStrengthBands, and its text is what dayContacts receives. The
// sort combo's index 0 is passed as true, meaning order by percentage. Both combos only raise
// optionsChanged.
TFenwaryDayContactsWindow::TFenwaryDayContactsWindow(const TArchetypeTexts* texts, QWidget* parent)
    : QWidget(parent, Qt::Tool), texts_(texts) {
  setObjectName(QStringLiteral("TWContactos"));
  setWindowTitle(QStringLiteral("Contactos Día"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  band_ = new QComboBox(this);
  for (std::string_view b : kStrengthBands)
    band_->addItem(QString::fromUtf8(b.data(), int(b.size())));
  sort_ = new QComboBox(this);
  sort_->addItems({QStringLiteral("Porcentaje"), QStringLiteral("Peso ponderado")});
  row->addWidget(band_);
  row->addWidget(sort_);
  layout->addLayout(row);
  list_ = new QListWidget(this);
  layout->addWidget(list_, 1);
  header_ = new QLabel(this);
  positions_ = new QLabel(this);
  layout->addWidget(header_);
  layout->addWidget(positions_);
  details_ = new QTextBrowser(this);
  layout->addWidget(details_, 1);
  connect(band_, &QComboBox::currentIndexChanged, this, &TFenwaryDayContactsWindow::optionsChanged);
  connect(sort_, &QComboBox::currentIndexChanged, this, &TFenwaryDayContactsWindow::optionsChanged);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int r) { showDetails(r); });
  resize(460, 600);
}

void TFenwaryDayContactsWindow::setData(const TFenwaryData& data, const TFenwaryFilter& filter,
                                        std::int32_t day) {
  data_ = &data;
  double sum = 0;
  // The total of the listed values comes back through sum. data_ is kept for showDetails, because
  // each row only holds an index into data.contacts().
  rows_ = dayContacts(data, filter, day, band_->currentText().toStdString(),
                      sort_->currentIndex() == 0, &sum);
  // List signals are blocked while the list is rebuilt, so clear and setCurrentRow do not call
  // showDetails against half-replaced rows. showDetails is called once at the end instead.
  const QSignalBlocker block(list_);
  list_->clear();
  for (const TDayContact& r : rows_) list_->addItem(QString::fromStdString(r.text));
  const QSignalBlocker blockSort(sort_);
  // With a zero sum the tooltip counts 0 rows even when rows exist, e.g. "[0 : 0.00]".
  const int shown = sum == 0 ? 0 : int(rows_.size());
  sort_->setToolTip(QStringLiteral("Ord. por: [%1 : %2]").arg(shown).arg(sum, 0, 'f', 2));
  if (!rows_.empty()) list_->setCurrentRow(0);
  showDetails(rows_.empty() ? -1 : 0);
}

// Redraws the current row with the new texts. A null pointer still shows the header and positions,
// but no archetype lines.
void TFenwaryDayContactsWindow::setTexts(const TArchetypeTexts* texts) {
  texts_ = texts;
  showDetails(list_->currentRow());
}

void TFenwaryDayContactsWindow::showDetails(int row) {
  // With no data yet, or no valid row, a hint replaces the details. Row -1 comes from an empty
  // list.
  if (!data_ || row < 0 || row >= int(rows_.size())) {
    header_->clear();
    positions_->clear();
    details_->setPlainText(QStringLiteral("-para ampliar arquetipo selecciona contacto-"));
    return;
  }
  // rows_ index into data_->contacts(), so rows_ and data_ must both come from the same setData
  // call.
  const TTendencia& c = data_->contacts()[rows_[std::size_t(row)].index];
  header_->setText(QStringLiteral("%1 en trán.        %2°        %3 natal")
                       .arg(QString::fromStdString(data_->tokens().text(c.tra)))
                       .arg(c.transitAngle)
                       .arg(QString::fromStdString(data_->tokens().text(c.nat))));
  // The transit position comes first, then the natal one. Each is shown in degrees followed by the
  // abbreviation of its sign.
  positions_->setText(QString::fromStdString(
      degreeText(c.posT, true, false) + " " + std::string(signAbbr(signOf(c.posT))) + "    " +
      degreeText(c.posN, true, false) + " " + std::string(signAbbr(signOf(c.posN)))));
  QStringList lines;
  if (texts_)
    for (const std::string& l : contactArchetypeLines(*texts_, *data_, c))
      lines << QString::fromStdString(l);
  details_->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace morvelt
