/*
 * A progress dialog driven by the caller's own loop. start() clears the cancel flag and shows it.
 * Each step() or callback call sets the bar and lets pending events run. reject() records the
 * cancel that the next step reports.
 */
#include "common/ui/FormStepCount.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace morvelt {

TFormStepCount::TFormStepCount(const QString& title, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Morvelt"));
  // The loop runs in the caller; the rest of the program must not take input meanwhile.
  setWindowModality(Qt::ApplicationModal);

  title_ = new QLabel(title, this);
  title_->setWordWrap(true);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setMinimumWidth(360);
  cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  connect(cancel_, &QPushButton::clicked, this, &TFormStepCount::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(bar_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormStepCount::start() {
  cancelled_ = false;
  show();
  raise();
  QCoreApplication::processEvents();
}

bool TFormStepCount::step(int percent) {
  // Out-of-range values are clamped, so 130 shows as 100 and -5 as 0.
  bar_->setValue(std::clamp(percent, 0, 100));
  QCoreApplication::processEvents();
  return !cancelled_;
}

std::function<bool(int, int)> TFormStepCount::callback() {
  return [this](int done, int total) {
    // Widened before the multiply, so large counts do not overflow: 3 of 4 gives 75, and a total
    // of 0 or less gives 0.
    const int percent =
        total > 0 ? static_cast<int>(static_cast<long long>(done) * 100 / total) : 0;
    return step(percent);
  };
}

int TFormStepCount::position() const { return bar_->value(); }

// Cancelar, Escape and the close box all land here; the loop sees false at its next step.
void TFormStepCount::reject() {
  cancelled_ = true;
  hide();
}

}  // namespace morvelt
