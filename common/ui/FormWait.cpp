#include "common/ui/FormWait.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace morvelt {

TFormWait::TFormWait(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormWait"));
  setWindowTitle(QStringLiteral("Morvelt"));
  setModal(false);
  setWindowModality(Qt::NonModal);

  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("LabelWait"));
  // Wide enough for the longest step text, so the window does not jump while the day changes.
  text_->setMinimumWidth(380);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  stop_ = new QPushButton(QStringLiteral("Parar"), this);
  stop_->setObjectName(QStringLiteral("SBParar"));
  connect(stop_, &QPushButton::clicked, this, &TFormWait::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(stop_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormWait::start(const QString& caption) {
  stopAsked_ = false;
  stop_->setEnabled(true);
  text_->setText(caption);
  bar_->setValue(0);
  show();
  raise();
}

void TFormWait::setProgress(std::int64_t done, std::int64_t total, const QString& text) {
  if (total > 0) bar_->setValue(int(std::clamp<std::int64_t>(done * 100 / total, 0, 100)));
  // The step texts keep the old program's leading carriage return; a label shows none.
  text_->setText(text.trimmed());
}

void TFormWait::finish() { hide(); }

QString TFormWait::text() const { return text_->text(); }

int TFormWait::position() const { return bar_->value(); }

void TFormWait::reject() {
  // Closing by itself would hide a run that is still writing: ask for the stop and wait for
  // finish().
  if (stopAsked_) return;
  stopAsked_ = true;
  stop_->setEnabled(false);
  emit stopRequested();
}

}  // namespace morvelt
