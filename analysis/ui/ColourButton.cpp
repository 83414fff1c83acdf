/*
 * A push button that shows a stored 24-bit colour as its background and opens the colour dialog
 * when clicked.
 */
#include "analysis/ui/ColourButton.h"

#include <QColorDialog>

namespace morvelt {

TColourButton::TColourButton(QWidget* parent) : QPushButton(parent) {
  setFixedSize(28, 20);
  connect(this, &QPushButton::clicked, this, [this] {
    // The stored value has red in the low byte, so the bytes are unpacked in that order for
    // QColor.
    const QColor now(colour_ & 0xFF, (colour_ >> 8) & 0xFF, (colour_ >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(now, this);
    // A cancelled dialog returns an invalid colour; nothing changes and no signal is emitted.
    if (!c.isValid()) return;
    setColour(c.red() | (c.green() << 8) | (c.blue() << 16));
    emit colourChanged(colour_);
  });
  setColour(0);
}

void TColourButton::setColour(int colour) {
  // Only the low 24 bits are kept, so any high byte is dropped before the colour is stored or
  // shown.
  colour_ = colour & 0xFFFFFF;
  setStyleSheet(
      QStringLiteral("QPushButton { background: rgb(%1,%2,%3); border: 1px solid #606060; }")
          .arg(colour_ & 0xFF)
          .arg((colour_ >> 8) & 0xFF)
          .arg((colour_ >> 16) & 0xFF));
}

}  // namespace morvelt
