/*
 * Holds the prompt sentences of the last range search in a memo, with three buttons. Detallar and
 * CSV only raise signals for the host. Copiar puts the memo's text on the clipboard itself and
 * then raises copied. setPrompt fills the memo and is the only place that enables Copiar and CSV.
 */
#include "timeseries/ui/FenwaryRangesWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvelt {

TFenwaryRangesWindow::TFenwaryRangesWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("TWRangos"));
  setWindowTitle(QStringLiteral("Rangos de contactos"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  calc_ = new QPushButton(QStringLiteral("Detallar"), this);
  calc_->setObjectName(QStringLiteral("SBCalcTA"));
  copy_ = new QPushButton(QStringLiteral("Copiar"), this);
  copy_->setObjectName(QStringLiteral("SBCopyPrompt"));
  csv_ = new QPushButton(QStringLiteral("CSV"), this);
  csv_->setObjectName(QStringLiteral("SBPromptCSV"));
  for (QPushButton* b : {calc_, copy_, csv_}) row->addWidget(b);
  row->addStretch();
  layout->addLayout(row);
  prompt_ = new QPlainTextEdit(this);
  prompt_->setObjectName(QStringLiteral("MemoPrompt"));
  layout->addWidget(prompt_, 1);
  // Nothing to copy or export before the first search.
  copy_->setEnabled(false);
  csv_->setEnabled(false);
  connect(calc_, &QPushButton::clicked, this, &TFenwaryRangesWindow::detallarClicked);
  connect(csv_, &QPushButton::clicked, this, &TFenwaryRangesWindow::csvClicked);
  // The memo is editable, so Copiar copies whatever it holds at that moment, edits included.
  connect(copy_, &QPushButton::clicked, this, [this] {
    QGuiApplication::clipboard()->setText(prompt_->toPlainText());
    emit copied();
  });
  resize(520, 360);
}

void TFenwaryRangesWindow::setPrompt(const QStringList& sentences) {
  // One sentence per line. An empty list still enables both buttons and leaves the memo empty.
  prompt_->setPlainText(sentences.join(QLatin1Char('\n')));
  copy_->setEnabled(true);
  csv_->setEnabled(true);
}

}  // namespace morvelt
