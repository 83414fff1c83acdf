#pragma once
// What the three diagram tool windows share: the drawn page filling the window, and under it
// "Copiar imagen" (the picture to the clipboard, as the wheel's copy does) and "Imprimir" (the
// same picture through the preview window). Each window adds its options above the page and says
// how the page is built.

#include <QWidget>
#include <functional>

#include "analysis/DiagramPainter.h"

class QHBoxLayout;
class QPushButton;

namespace morvelt {

// The print request of the analysis window: the page and the title of the print job.
using TDiagramPrint = std::function<void(const TDiagramPage& page, const QString& title)>;

class TDiagramCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit TDiagramCanvas(QWidget* parent = nullptr);
  void setPage(TDiagramPage page);
  const TDiagramPage& page() const { return page_; }
  // The page drawn at the canvas' size (at least 900 x 600, so a small window copies readably).
  QImage image() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 signals:
  void copyRequested();

 private:
  TDiagramPage page_;
};

class TDiagramWindow : public QWidget {
  Q_OBJECT
 public:
  TDiagramWindow(const QString& objectName, const QString& printTitle, QWidget* parent = nullptr);

  void setPrintRequest(TDiagramPrint print) { printRequest_ = std::move(print); }
  // The page built again from the charts of the moment.
  void refresh();
  bool copyImage() const;
  void print() const;

  TDiagramCanvas* canvas() const { return canvas_; }
  QPushButton* copyButton() const { return copy_; }
  QPushButton* printButton() const { return printButton_; }

 protected:
  virtual TDiagramPage buildPage() const = 0;
  // The row of options above the page.
  QHBoxLayout* optionsRow() const { return options_; }

 private:
  QString printTitle_;
  TDiagramPrint printRequest_;
  QHBoxLayout* options_ = nullptr;
  TDiagramCanvas* canvas_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* printButton_ = nullptr;
};

}  // namespace morvelt
