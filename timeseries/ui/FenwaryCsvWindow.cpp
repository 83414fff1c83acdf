/*
 * A tool window that turns the range CSV pasted or set in the left memo into the transit agenda.
 * generate() reads the memo, the two lists and the span callback into a TAgendaRequest, shows the
 * info and result lines, and stores fileName_ and entries_. exportAgenda and exportCalendar use
 * those stored values to propose a file in folder_, ask chooseSave_ or a save dialog for the path,
 * and write a Latin-1 CSV or an iCalendar file. Errors and success are reported through messages_.
 */
#include "timeseries/ui/FenwaryCsvWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "common/Messages.h"
#include "core/AtomicFile.h"
#include "core/ICalendar.h"
#include "core/JulianDay.h"
#include "core/Latin1.h"
#include "core/NotationDate.h"

namespace morvelt {

TFenwaryCsvWindow::TFenwaryCsvWindow(IMessages& messages, TSpan span, QWidget* parent)
    : QWidget(parent, Qt::Tool), messages_(messages), span_(std::move(span)) {
  setObjectName(QStringLiteral("TWDataCSV"));
  setWindowTitle(QStringLiteral("Data CSV"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  gen_ = new QPushButton(QStringLiteral("CSV >>"), this);
  gen_->setObjectName(QStringLiteral("BtnGenCSV"));
  transit_ = new QComboBox(this);
  transit_->setObjectName(QStringLiteral("CBTipoTransito"));
  transit_->addItems(
      {QStringLiteral("Todos"), QStringLiteral("Rápidos"), QStringLiteral("NO rápidos")});
  report_ = new QComboBox(this);
  report_->setObjectName(QStringLiteral("CBTipoReporte"));
  report_->addItems(
      {QStringLiteral("Todos"), QStringLiteral("Semanal"), QStringLiteral("Mensual")});
  export_ = new QPushButton(QStringLiteral("Crear [ ].csv"), this);
  export_->setObjectName(QStringLiteral("BtnExportCSV"));
  row->addWidget(gen_);
  row->addWidget(transit_);
  row->addWidget(report_);
  row->addWidget(export_);
  ics_ = new QPushButton(QStringLiteral("Crear .ics"), this);
  ics_->setObjectName(QStringLiteral("BtnExportICS"));
  ics_->setToolTip(QStringLiteral("La agenda como calendario (iCalendar) para otros programas"));
  row->addWidget(ics_);
  row->addStretch();
  layout->addLayout(row);
  info_ = new QPlainTextEdit(this);
  info_->setObjectName(QStringLiteral("MemoInfo"));
  info_->setMaximumHeight(70);
  csv_ = new QPlainTextEdit(this);
  csv_->setObjectName(QStringLiteral("MemoCSV"));
  results_ = new QPlainTextEdit(this);
  results_->setObjectName(QStringLiteral("MemoResultados"));
  results_->setReadOnly(true);
  layout->addWidget(info_);
  auto* memos = new QHBoxLayout;
  memos->addWidget(csv_, 1);
  memos->addWidget(results_, 2);
  layout->addLayout(memos, 1);
  connect(gen_, &QPushButton::clicked, this, [this] { generate(); });
  connect(ics_, &QPushButton::clicked, this, [this] { exportCalendar(); });
  connect(export_, &QPushButton::clicked, this, [this] { exportAgenda(); });
  // A change of either list runs the agenda again.
  connect(transit_, &QComboBox::currentIndexChanged, this, [this] { generate(); });
  connect(report_, &QComboBox::currentIndexChanged, this, [this] { generate(); });
  resize(720, 420);
}

void TFenwaryCsvWindow::setRangeCsv(const QStringList& lines) {
  // Only fills the memo; the agenda is made on the next generate().
  csv_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFenwaryCsvWindow::generate() {
  TAgendaRequest r;
  r.rangeCsv = csv_->toPlainText().toStdString();
  r.speed = TSpeedClass(transit_->currentIndex());
  r.period = TPeriodKind(report_->currentIndex());
  // Without span_ the reference and data days stay 0.
  if (span_) span_(r.reference, r.dataFirst, r.dataLast);
  const TAgenda a = transitAgenda(r);
  QStringList info, lines;
  for (const std::string& s : a.info) info << QString::fromStdString(s);
  for (const std::string& s : a.lines) lines << QString::fromStdString(s);
  info_->setPlainText(info.join(QLatin1Char('\n')));
  info_->moveCursor(QTextCursor::Start);
  results_->setPlainText(lines.join(QLatin1Char('\n')));
  fileName_ = QString::fromStdString(a.fileName);
  entries_ = a.entries;
}

void TFenwaryCsvWindow::exportAgenda() {
  // Nothing has been generated yet, so the agenda is made first to get a file name.
  if (fileName_.isEmpty()) generate();
  const QString proposed = QDir(folder_).filePath(fileName_);
  const QString path =
      chooseSave_ ? chooseSave_(proposed)
                  : QFileDialog::getSaveFileName(this, QStringLiteral("Crear archivo CSV"),
                                                 proposed, QStringLiteral("Archivos CVS (*.csv)"));
  if (path.isEmpty()) return;
  std::string bytes;
  // Writes the result memo as shown. Each line is converted to Latin-1 and ended with CRLF, the
  // last line included.
  for (const QString& line : results_->toPlainText().split(QLatin1Char('\n')))
    bytes += utf8ToLatin1(line.toStdString()) + "\r\n";
  std::string error;
  if (!writeFileAtomically(path.toStdString(), bytes, &error)) {
    messages_.error("No se pudo escribir el archivo " + path.toStdString() + ": " + error);
    return;
  }
  // The chosen name becomes the next proposal.
  fileName_ = QFileInfo(path).fileName();
  messages_.tell("\rArchivo [" + fileName_.toStdString() + "] creado !");
}

void TFenwaryCsvWindow::exportCalendar() {
  // One generate() attempt; if the agenda is still empty, the warning follows.
  if (entries_.empty()) generate();
  if (entries_.empty()) {
    messages_.warning("La agenda no tiene contactos que exportar.");
    return;
  }
  QString proposed = QDir(folder_).filePath(fileName_);
  // Swaps the extension after the last dot for ".ics". A name without a dot keeps the whole text,
  // because left() of a negative length returns the whole string.
  proposed = proposed.left(proposed.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".ics");
  const QString path =
      chooseSave_ ? chooseSave_(proposed)
                  : QFileDialog::getSaveFileName(this, QStringLiteral("Crear calendario iCalendar"),
                                                 proposed, QStringLiteral("Calendarios (*.ics)"));
  if (path.isEmpty()) return;
  std::vector<TCalendarEvent> events;
  for (const TAgendaEntry& e : entries_)
    events.push_back({julianDayOfDayNumber(static_cast<double>(e.start)), e.text,
                      "Hasta el " + formatDateTime("dd/mm/yyyy", static_cast<double>(e.end)) +
                          " (" + std::to_string(e.days) + " días)"});
  std::string error;
  if (!writeICalendar(path.toStdString(), events, "agenda", julianDayNow(), &error)) {
    messages_.error("No se pudo escribir el archivo " + path.toStdString() + ": " + error);
    return;
  }
  messages_.tell("\rArchivo [" + QFileInfo(path).fileName().toStdString() + "] creado !");
}

}  // namespace morvelt
