/*
 * Builds a modal one-line input dialog whose OK button is enabled only while the trimmed text is
 * not empty; run() executes it and returns that trimmed text, or nothing on cancel.
 */
#include "common/ui/FormInputText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvelt {

TFormInputText::TFormInputText(const QString& caption, const QString& prompt,
                               const QString& initial, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Morvelt") : caption);
  setModal(true);

  prompt_ = new QLabel(prompt, this);
  prompt_->setWordWrap(true);
  edit_ = new QLineEdit(initial, this);
  edit_->setObjectName(QStringLiteral("EditInputText"));
  edit_->setMinimumWidth(320);
  // Selected, so the first key typed replaces the initial text.
  edit_->selectAll();
  prompt_->setBuddy(edit_);

  ok_ = new QPushButton(QStringLiteral("De acuerdo"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // The same test as updateOk, so this path never accepts a text that trims to empty.
    if (!text().isEmpty()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(edit_, &QLineEdit::textChanged, this, &TFormInputText::updateOk);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt_);
  layout->addWidget(edit_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Called once here because textChanged does not fire for the initial text, which may already be
  // empty or only spaces.
  updateOk();
  edit_->setFocus();
}

// Surrounding spaces are dropped: "  ab " gives "ab".
QString TFormInputText::text() const { return edit_->text().trimmed(); }

void TFormInputText::updateOk() { ok_->setEnabled(!text().isEmpty()); }

std::optional<QString> TFormInputText::run() {
  if (exec() != QDialog::Accepted) return std::nullopt;
  return text();
}

}  // namespace morvelt
