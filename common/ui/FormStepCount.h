#pragma once
// Progress window of long loops: a title, a bar from 0 to 100 and "Cancelar". The loop calls
// step() between its units of work; step() lets pending window messages through and tells the
// loop whether to go on.

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace morvelt {

class TFormStepCount : public QDialog {
  Q_OBJECT
 public:
  explicit TFormStepCount(const QString& title, QWidget* parent = nullptr);

  // Shows the window (not modal: the loop runs in the caller).
  void start();
  // Sets the bar (0..100) and processes pending events; false once the user cancelled.
  bool step(int percent);
  // Callback form for loops that report (done, total) and stop on false.
  std::function<bool(int, int)> callback();

  bool cancelled() const { return cancelled_; }
  int position() const;
  QPushButton* buttonCancel() const { return cancel_; }

 protected:
  void reject() override;

 private:
  QLabel* title_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace morvelt
