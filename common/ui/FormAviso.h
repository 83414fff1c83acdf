#pragma once
// A small frameless notice for the moments when the program is busy and has nothing to ask
// (closing, long loads). It never takes the focus and has no buttons.

#include <QString>
#include <QWidget>

class QLabel;

namespace morvelt {

class TFormAviso : public QWidget {
  Q_OBJECT
 public:
  explicit TFormAviso(QWidget* parent = nullptr);

  // Shows the text centred in a window of the given size, centred on the screen, and paints it
  // at once so the notice is visible even while the caller keeps the event loop busy.
  void showNotice(const QString& text, int width, int height);

  QString text() const;
  QLabel* label() const { return label_; }

 private:
  QLabel* label_ = nullptr;
};

}  // namespace morvelt
