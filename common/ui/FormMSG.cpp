/*
 * Builds the program's own modal message box: an information or question icon, a selectable
 * wrapped label, and either one accepting button or a yes/no pair. run() attaches a box without a
 * parent to the active window before executing it.
 */
#include "common/ui/FormMSG.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace morvelt {

QString TFormMSG::displayText(const QString& text) {
  QString t = text;
  // Pairs are replaced first, so a, CR LF, b, CR, c becomes a, LF, b, LF, c instead of a double
  // break for the pair.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

TFormMSG::TFormMSG(TMode mode, const QString& text, const QUrl& url, QWidget* parent)
    : QDialog(parent), mode_(mode), url_(url) {
  setWindowTitle(QStringLiteral("Morvelt"));
  setModal(true);

  auto* icon = new QLabel(this);
  const auto std =
      mode == TMode::kOk ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxQuestion;
  icon->setPixmap(style()->standardIcon(std).pixmap(32, 32));
  icon->setAlignment(Qt::AlignTop);

  label_ = new QLabel(displayText(text), this);
  label_->setObjectName(QStringLiteral("LabelMSG"));
  label_->setWordWrap(true);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label_->setMinimumWidth(380);
  label_->setMaximumWidth(560);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(label_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  if (mode == TMode::kOk) {
    ok_ = new QPushButton(QString::fromUtf8(kOkCaption), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok_);
  } else {
    si_ = new QPushButton(QString::fromUtf8(kYesCaption), this);
    no_ = new QPushButton(QString::fromUtf8(kNoCaption), this);
    // Most questions guard a deletion or an overwrite: Enter alone must not say yes.
    no_->setDefault(true);
    connect(si_, &QPushButton::clicked, this, &TFormMSG::onSi);
    connect(no_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(si_);
    buttons->addWidget(no_);
  }
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The box takes its layout's size, so the label's 380 to 560 pixel width range decides where the
  // text wraps.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  if (ok_) ok_->setFocus();
  if (no_) no_->setFocus();
}

void TFormMSG::onSi() {
  // Yes always accepts; only a link box with a valid URL opens that URL first.
  if (mode_ == TMode::kLink && url_.isValid()) QDesktopServices::openUrl(url_);
  accept();
}

bool TFormMSG::run() {
  if (!parentWidget()) {
    // Passing the current flags keeps the box a top-level dialog, now opening over that window.
    if (QWidget* w = QApplication::activeWindow()) setParent(w, windowFlags());
  }
  return exec() == QDialog::Accepted;
}

}  // namespace morvelt
