#pragma once
// A button that shows a colour and lets the user pick another. Colours are 24-bit values with red
// in the low byte, as the settings keep them.

#include <QPushButton>

namespace morvelt {

class TColourButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TColourButton(QWidget* parent = nullptr);
  int colour() const { return colour_; }
  void setColour(int colour);

 signals:
  void colourChanged(int colour);

 private:
  int colour_ = 0;
};

}  // namespace morvelt
