#pragma once
// Tool window "Rangos de contactos": runs the range search of the chosen transit and natal
// items ("Detallar"), shows the prompt sentences and copies them, and opens "Data CSV".

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace morvelt {

class TFenwaryRangesWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TFenwaryRangesWindow(QWidget* parent = nullptr);

  QPushButton* buttonDetallar() const { return calc_; }
  QPushButton* buttonCopiar() const { return copy_; }
  QPushButton* buttonCsv() const { return csv_; }
  QPlainTextEdit* memoPrompt() const { return prompt_; }
  // After a range search: the prompt sentences, "Copiar" and "CSV" enabled.
  void setPrompt(const QStringList& sentences);

 signals:
  void detallarClicked();
  void csvClicked();
  // "Copiar" copied the memo; the host shows the confirmation.
  void copied();

 private:
  QPushButton* calc_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* csv_ = nullptr;
  QPlainTextEdit* prompt_ = nullptr;
};

}  // namespace morvelt
