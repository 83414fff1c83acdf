#pragma once
// "Claves TOVRIX": the picture of the hexagram of the moment, its caption and the two key lines;
// pages A ("Palabras Clave") and B ("Correspondencias") show the detail pictures.

#include <QWidget>
#include <string>

#include "moon/HexaSelector.h"

class QLabel;
class QPushButton;

namespace morvelt {

class TFormHexagrama : public QWidget {
  Q_OBJECT
 public:
  TFormHexagrama(std::string pictureDir, THexaSelector& selector, QWidget* parent = nullptr);

  // Shows the selector's current hexagram: caption, key lines, picture of the chosen page.
  void showCurrent();
  // Page 0 (main picture), 'A' or 'B'.
  void setPage(char page);
  char page() const { return page_; }
  QString pictureFile() const { return shownFile_; }
  QLabel* noticeLabel() const { return notice_; }
  QLabel* keyLine() const { return keyLine_; }
  QLabel* syncLine() const { return syncLine_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void loadPicture(const QString& name);
  void fitPicture();

  std::string dir_;
  THexaSelector& selector_;
  char page_ = 'A';
  QLabel* keyLine_ = nullptr;
  QLabel* syncLine_ = nullptr;
  QLabel* picture_ = nullptr;
  QLabel* notice_ = nullptr;
  QPushButton* pageMain_ = nullptr;
  QPushButton* pageA_ = nullptr;
  QPushButton* pageB_ = nullptr;
  QPixmap pixmap_;
  QString shownFile_;
};

}  // namespace morvelt
