#pragma once
// The program's own message window: a text with "Sí"/"No", a single "De acuerdo", or a link
// question whose "Sí" also opens a web page.

#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;

namespace morvelt {

class TFormMSG : public QDialog {
  Q_OBJECT
 public:
  enum class TMode { kYesNo, kOk, kLink };
  // The answers' captions, shared with the other boxes of the program.
  static constexpr const char* kYesCaption = "Sí";
  static constexpr const char* kNoCaption = "No";
  static constexpr const char* kOkCaption = "De acuerdo";

  TFormMSG(TMode mode, const QString& text, const QUrl& url = {}, QWidget* parent = nullptr);

  // Shows the window modally; true when the user chose "Sí" (or "De acuerdo").
  bool run();

  // Messages write line breaks as carriage returns; the label needs real new lines.
  static QString displayText(const QString& text);

  QPushButton* buttonSi() const { return si_; }
  QPushButton* buttonNo() const { return no_; }
  QPushButton* buttonOk() const { return ok_; }
  QLabel* label() const { return label_; }

 private:
  void onSi();

  TMode mode_;
  QUrl url_;
  QLabel* label_ = nullptr;
  QPushButton* si_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace morvelt
