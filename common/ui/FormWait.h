#pragma once
// Wait window of long runs that work on threads of their own: a caption, the current step
// ("Calculando contactos ITEMS: 2024-03-01"), a bar and "Parar". It is not modal: the window
// that started the run stays usable and the run keeps going while this one is shown. The run
// decides how often it reports (a few times a second); "Parar" only asks it to stop, the window
// stays up until the run ends and calls finish().

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace morvelt {

class TFormWait : public QDialog {
  Q_OBJECT
 public:
  explicit TFormWait(QWidget* parent = nullptr);

  // Shows the window with the run's caption, the bar at 0 and "Parar" ready.
  void start(const QString& caption);
  // A report of the run: units done of total (0 total: no bar change) and the current step.
  void setProgress(std::int64_t done, std::int64_t total, const QString& text);
  // The run ended: the window closes.
  void finish();

  QString text() const;
  int position() const;
  bool stopAsked() const { return stopAsked_; }
  QPushButton* buttonStop() const { return stop_; }

 signals:
  // "Parar", Escape or the close box: the run should end after its current step.
  void stopRequested();

 protected:
  void reject() override;

 private:
  QLabel* text_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* stop_ = nullptr;
  bool stopAsked_ = false;
};

}  // namespace morvelt
