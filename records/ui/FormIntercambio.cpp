/*
 * Import and export window for births. An AAF or CSV file is read, decoded to UTF-8 and parsed
 * into births and problems; planImport turns these into plan_, and showPlan lays it out in two
 * tables. Nothing reaches the store until addPlanned passes plan_.births to applyImport. After
 * that the births are emptied from the plan and the new ids go to the added_ callback. Export
 * collects the store's records with aafRecordsOfStore, writes them with writeFileAtomically, and
 * reports the counts and up to ten skipped entries. choose_ supplies every path and can be
 * replaced with setChooseFile.
 */
#include "records/ui/FormIntercambio.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/Messages.h"
#include "core/AtomicFile.h"
#include "core/NotationDate.h"
#include "records/CsvBirths.h"
#include "records/PlaceZone.h"
#include "records/RecordsStore.h"

namespace morvelt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Files of other programs: UTF-8, or the 8-bit Latin-1 of older ones.
std::string asUtf8(const std::string& bytes) {
  // Any invalid UTF-8 sequence, such as a lone Latin-1 "ñ" byte 0xF1, decodes to U+FFFD, and the
  // whole file is then read again as Latin-1. A UTF-8 file that already contains U+FFFD is also
  // taken as Latin-1.
  const QByteArray raw = QByteArray::fromStdString(bytes);
  QString text = QString::fromUtf8(raw);
  if (text.contains(QChar::ReplacementCharacter)) text = QString::fromLatin1(raw);
  return text.toStdString();
}

QTableWidget* table(QWidget* parent, const char* name, const QStringList& headers) {
  // Each table is read-only, selects whole rows, has no row numbers, and stretches its last column
  // to the width.
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// The current moment in UTC, with seconds kept and milliseconds set to zero, for applyImport.
TCivilDateTime nowUt() {
  const QDateTime t = QDateTime::currentDateTimeUtc();
  return {t.date().year(),
          t.date().month(),
          t.date().day(),
          t.time().hour(),
          t.time().minute(),
          t.time().second(),
          0};
}

}  // namespace

TFormIntercambio::TFormIntercambio(TRecordsStore& store, IMessages& messages,
                                   std::function<void(const std::vector<std::int32_t>&)> added,
                                   QWidget* parent)
    : QWidget(parent), store_(store), messages_(messages), added_(std::move(added)) {
  setObjectName(QStringLiteral("FormIntercambio"));
  setWindowTitle(QString::fromUtf8(kIntercambioTitle));
  // Default chooser: a modal file dialog. Save mode adds ".aaf" when the typed name has no suffix,
  // and a cancel gives an empty string, which each button handler below treats as doing nothing.
  choose_ = [this](bool open, const QString& filter) {
    QFileDialog d(
        this,
        open ? QStringLiteral("Importar nacimientos") : QStringLiteral("Exportar nacimientos AAF"),
        QString(), filter);
    d.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    d.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!open) d.setDefaultSuffix(QStringLiteral("aaf"));
    // value(0) gives an empty path even if the accepted dialog lists no file.
    return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
  };
  auto* v = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* aaf = new QPushButton(QStringLiteral("Abrir AAF..."), this);
  aaf->setObjectName(QStringLiteral("SBAbrirAAF"));
  auto* csv = new QPushButton(QStringLiteral("Abrir CSV..."), this);
  csv->setObjectName(QStringLiteral("SBAbrirCSV"));
  auto* out = new QPushButton(QStringLiteral("Exportar AAF..."), this);
  out->setObjectName(QStringLiteral("SBExportarAAF"));
  top->addWidget(aaf);
  top->addWidget(csv);
  top->addStretch(1);
  top->addWidget(out);
  v->addLayout(top);
  v->addWidget(new QLabel(QStringLiteral("Se añadirán:"), this));
  toAdd_ = table(this, "SGAnadir",
                 {QStringLiteral("Línea"), QStringLiteral("Nombre"), QStringLiteral("Apellido"),
                  QStringLiteral("Fecha y hora del lugar"), QStringLiteral("Lugar"),
                  QStringLiteral("País"), QStringLiteral("Hora")});
  // The stretch factors 3 and 2 give the table of births to add more height than the table of
  // lines that cannot be added.
  v->addWidget(toAdd_, 3);
  v->addWidget(new QLabel(QStringLiteral("No se pueden añadir (nada se supone):"), this));
  unresolved_ = table(this, "SGSinResolver",
                      {QStringLiteral("Línea"), QStringLiteral("Texto"), QStringLiteral("Motivo")});
  v->addWidget(unresolved_, 2);
  auto* bottom = new QHBoxLayout;
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("LIntercambio"));
  add_ = new QPushButton(QStringLiteral("Añadir"), this);
  add_->setObjectName(QStringLiteral("SBAnadir"));
  add_->setEnabled(false);
  bottom->addWidget(summary_, 1);
  bottom->addWidget(add_);
  v->addLayout(bottom);

  connect(aaf, &QPushButton::clicked, this, [this] {
    const QString p = choose_(true, QStringLiteral("Archivos AAF (*.aaf *.AAF);;Todos (*)"));
    if (!p.isEmpty()) openAaf(p);
  });
  connect(csv, &QPushButton::clicked, this, [this] {
    const QString p = choose_(true, QStringLiteral("Archivos CSV (*.csv *.txt);;Todos (*)"));
    if (!p.isEmpty()) openCsv(p);
  });
  connect(out, &QPushButton::clicked, this, [this] {
    const QString p = choose_(false, QStringLiteral("Archivos AAF (*.aaf)"));
    if (!p.isEmpty()) exportAaf(p);
  });
  connect(add_, &QPushButton::clicked, this, [this] { addPlanned(); });
  resize(760, 560);
}

bool TFormIntercambio::openAaf(const QString& path) { return openFile(path, true); }
bool TFormIntercambio::openCsv(const QString& path) { return openFile(path, false); }

bool TFormIntercambio::openFile(const QString& path, bool aaf) {
  std::string bytes;
  // If the file cannot be read, the earlier plan and both tables stay as they were.
  if (!readWholeFile(path.toStdString(), bytes)) {
    messages_.error("No se pudo leer el archivo " + path.toStdString());
    return false;
  }
  const std::string text = asUtf8(bytes);
  std::vector<TBirthProblem> problems;
  std::vector<TBirthSource> births;
  if (aaf) {
    // For AAF, aafBirths adds the problems it finds to problems; for CSV, both lists come from
    // readCsvBirths.
    births = aafBirths(readAaf(text), problems);
  } else {
    TCsvBirths csv = readCsvBirths(text);
    births = std::move(csv.births);
    problems = std::move(csv.problems);
  }
  TPlaceZones& zones = store_.placeZones();
  // The plan is built against the open store's atlas and place zones, and it replaces plan_
  // entirely.
  plan_ = planImport(births, problems, zones.atlas(), zones);
  showPlan();
  return true;
}

void TFormIntercambio::showPlan() {
  toAdd_->setRowCount(static_cast<int>(plan_.births.size()));
  for (int r = 0; r < toAdd_->rowCount(); ++r) {
    const TPlannedBirth& b = plan_.births[static_cast<std::size_t>(r)];
    // The order of these cells must match the seven headers set in the constructor, because the
    // loop below writes exactly columns 0 to 6.
    const std::string cells[] = {std::to_string(b.source.line),
                                 b.source.nombre,
                                 b.source.apellido,
                                 formatDateTime("yyyy-mm-dd hh:nn:ss", b.localDay()),
                                 b.place.displayName(),
                                 b.place.countryName,
                                 b.clockText};
    for (int c = 0; c < 7; ++c) toAdd_->setItem(r, c, new QTableWidgetItem(qs(cells[c])));
  }
  // Setting the row count to the plan's size drops the rows past it; setItem overwrites the cells
  // that remain.
  unresolved_->setRowCount(static_cast<int>(plan_.unresolved.size()));
  for (int r = 0; r < unresolved_->rowCount(); ++r) {
    const TBirthProblem& p = plan_.unresolved[static_cast<std::size_t>(r)];
    unresolved_->setItem(r, 0, new QTableWidgetItem(QString::number(p.line)));
    unresolved_->setItem(r, 1, new QTableWidgetItem(qs(p.text)));
    unresolved_->setItem(r, 2, new QTableWidgetItem(qs(p.reason)));
  }
  toAdd_->resizeColumnsToContents();
  unresolved_->resizeColumnsToContents();
  // Añadir is enabled only when there are births to add and the store is open and writable. After
  // a successful add, the emptied plan disables it again.
  add_->setEnabled(!plan_.births.empty() && store_.isOpen() && !store_.isReadOnly());
  // For example, three planned births make the button read "Añadir 3 registros".
  add_->setText(QStringLiteral("Añadir %1 registros").arg(plan_.births.size()));
  summary_->setText(QStringLiteral("%1 se añadirán, %2 no se pueden añadir.")
                        .arg(plan_.births.size())
                        .arg(plan_.unresolved.size()));
}

bool TFormIntercambio::addPlanned() {
  // An empty plan returns false with no message.
  if (plan_.births.empty()) return false;
  if (!store_.isOpen()) {
    messages_.warning("No hay archivo de datos abierto.");
    return false;
  }
  // All planned births go to the store in one call, stamped with the UTC time from nowUt; on
  // success the result holds the new ids.
  const auto ids = applyImport(store_, store_.placeZones(), plan_.births, nowUt());
  if (!ids) return false;  // the store showed why; nothing was written
  // Only the births are cleared, so the unresolved lines stay in their table. showPlan disables
  // Añadir and writes a summary, which the next line replaces with the count just added.
  plan_.births.clear();
  showPlan();
  summary_->setText(QStringLiteral("%1 registros añadidos.").arg(ids->size()));
  // added_ is called only if one was given, with the ids in the order applyImport returned them.
  if (added_) added_(*ids);
  return true;
}

bool TFormIntercambio::exportAaf(const QString& path) {
  if (!store_.isOpen()) {
    messages_.warning("No hay archivo de datos abierto.");
    return false;
  }
  std::vector<TBirthProblem> skipped;
  // Records that cannot be written as AAF go into skipped, and the export goes on without them.
  const std::vector<TAafRecord> records =
      aafRecordsOfStore(store_, store_.placeZones().atlas(), skipped);
  std::string why;
  // On failure writeFileAtomically fills why, and the message shows it with the path.
  if (!writeFileAtomically(path.toStdString(), writeAaf(records), &why)) {
    messages_.error("No se pudo escribir " + path.toStdString() + ": " + why);
    return false;
  }
  // The report lines are joined with carriage returns. At most ten skipped records are listed; for
  // example, 12 skipped records give ten lines and then "...".
  std::string text = std::to_string(records.size()) + " registros exportados.";
  if (!skipped.empty()) {
    text += "\r" + std::to_string(skipped.size()) + " sin exportar:";
    for (std::size_t i = 0; i < skipped.size() && i < 10; ++i)
      text += "\r" + skipped[i].text + ": " + skipped[i].reason;
    if (skipped.size() > 10) text += "\r...";
  }
  messages_.info(text);
  return true;
}

}  // namespace morvelt
