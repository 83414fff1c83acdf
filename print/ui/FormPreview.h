#pragma once
// "Morvelt impresión preliminar": any printable output page by page, its page set-up, header and
// footer, zoom and navigation, printing (or a PDF file through the printer dialog).

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

#include "print/PagePainter.h"

class QComboBox;
class QLabel;
class QPushButton;
class QPrintPreviewWidget;
class QPrinter;
class QRadioButton;
class QTextDocument;

namespace morvelt {

class IMessages;

using TPreviewUser = TPageUser;

struct TSettingsData;
// The footer's user from the settings: UserFirstName, UserSurname and AboutUser.
TPreviewUser previewUserOf(const TSettingsData& data);

class TFormPreview : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPreview(IMessages& messages, QWidget* parent = nullptr);
  ~TFormPreview() override;

  void setUser(const TPreviewUser& user) { user_ = user; }
  const TPreviewUser& user() const { return user_; }
  // The settings the "Usuario" dialog edits (the footer's name); without them the button is off.
  void setUserSettings(TSettingsData* data);
  // "Usuario": first name, surname and the line about the user, kept in the settings. answer
  // fills the dialog's fields in tests instead of the user.
  using TUserAnswer = std::function<bool(TPreviewUser&)>;
  void editUser(const TUserAnswer& answer = {});

  // A print request for a rich-text document (kinds 1, 2, 4, 7, 8). False, and no window, when
  // the document has nothing to print. The document is copied.
  bool prepareDocument(int kind, const QTextDocument& document, const QString& title,
                       bool hideNumbers = false);
  // A print request for a picture (kinds 3, 5, 6): paint draws it into the rectangle.
  using TPicturePainter = std::function<void(QPainter&, const QRect&)>;
  bool preparePicture(int kind, TPicturePainter paint, const QString& title);
  // Shows the prepared pages modally (tests call prepare... and drive the window unshown).
  int exec() override;

  // Applies a zoom text as typed in the box; shows the scale error and keeps the zoom otherwise.
  bool applyZoom(const QString& text);
  // Screen pixels of a printed inch at zoom 1 of the preview widget, over the screen's real
  // pixels per inch: 100 % means the page at its real size on this screen.
  double realSizeFactor() const;
  int pageCount() const;
  int currentPage() const;
  QString pageLabel() const;
  void setLandscape(bool on);
  bool landscape() const;
  // Prints or writes the pages to a printer set up by the caller (a PDF file in tests).
  void printTo(QPrinter& printer);

  QComboBox* zoomBox() const { return zoom_; }
  QPrintPreviewWidget* preview() const { return preview_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void paintPages(QPrinter* printer);
  TPageDecor decor() const;
  void refreshLabel();
  void printClicked();
  void setupClicked();
  void goTo(int page);

  IMessages& messages_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QTextDocument> document_;
  TPicturePainter picture_;
  int kind_ = 8;
  bool hideNumbers_ = false;
  QString title_;
  TPreviewUser user_;
  TSettingsData* userSettings_ = nullptr;
  QPushButton* userButton_ = nullptr;
  QPrintPreviewWidget* preview_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QLabel* page_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscapeButton_ = nullptr;
};

}  // namespace morvelt
