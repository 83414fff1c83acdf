#pragma once
// One line of text asked from the user: a prompt, an edit, "De acuerdo" (only with some text)
// and "Cancelar".

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvelt {

class TFormInputText : public QDialog {
  Q_OBJECT
 public:
  TFormInputText(const QString& caption, const QString& prompt, const QString& initial,
                 QWidget* parent = nullptr);

  // Modal; the text typed, or nothing when the user cancelled.
  std::optional<QString> run();

  QString text() const;
  QLineEdit* edit() const { return edit_; }
  QPushButton* buttonOk() const { return ok_; }
  QPushButton* buttonCancel() const { return cancel_; }

 private:
  void updateOk();

  QLabel* prompt_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace morvelt
