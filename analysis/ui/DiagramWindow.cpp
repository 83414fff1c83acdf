/*
 * Provides the shared frame of the diagram windows: a row of options, a canvas that paints a
 * TDiagramPage, and copy and print buttons. Subclasses supply buildPage, and refresh pushes the
 * built page to the canvas. Copying renders the page into an image of at least 900×600, and
 * printing hands the page to the request the analysis window set.
 */
#include "analysis/ui/DiagramWindow.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "drawing/Wheel.h"

namespace morvelt {
namespace {

// The smallest size of a copied image, so a small window still copies a readable picture.
constexpr int kCopyMinWidth = 900;
constexpr int kCopyMinHeight = 600;
const char* const kCopyCaption = "Copiar imagen";

}  // namespace

TDiagramCanvas::TDiagramCanvas(QWidget* parent) : QWidget(parent) {
  setMinimumSize(320, 220);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Qt skips clearing the background; paintEvent draws the page over the whole rect.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDiagramCanvas::setPage(TDiagramPage page) {
  page_ = std::move(page);
  update();
}

QImage TDiagramCanvas::image() const {
  // For example, a 500×700 canvas copies as 900×700.
  const QSize size(std::max(width(), kCopyMinWidth), std::max(height(), kCopyMinHeight));
  QImage out(size, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  paintDiagramPage(p, QRectF(QPointF(0, 0), QSizeF(size)), page_);
  return out;
}

void TDiagramCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintDiagramPage(p, QRectF(rect()), page_);
}

void TDiagramCanvas::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  // The right-click copy goes through copyRequested, so it takes the same path as the button.
  menu.addAction(QString::fromUtf8(kCopyCaption), this, [this] { emit copyRequested(); });
  menu.exec(event->globalPos());
}

TDiagramWindow::TDiagramWindow(const QString& objectName, const QString& printTitle,
                               QWidget* parent)
    : QWidget(parent), printTitle_(printTitle) {
  setObjectName(objectName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  options_ = new QHBoxLayout;
  options_->setSpacing(8);
  layout->addLayout(options_);
  canvas_ = new TDiagramCanvas(this);
  // Stretch 1 lets the canvas take all the height the options and button rows leave.
  layout->addWidget(canvas_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  copy_ = new QPushButton(QString::fromUtf8(kCopyCaption), this);
  copy_->setToolTip(QStringLiteral("Copia el diagrama al portapapeles"));
  printButton_ = new QPushButton(QStringLiteral("Imprimir"), this);
  printButton_->setToolTip(QStringLiteral("Imprime el diagrama"));
  buttons->addWidget(copy_);
  buttons->addWidget(printButton_);
  layout->addLayout(buttons);
  connect(copy_, &QPushButton::clicked, this, [this] { copyImage(); });
  connect(canvas_, &TDiagramCanvas::copyRequested, this, [this] { copyImage(); });
  connect(printButton_, &QPushButton::clicked, this, [this] { print(); });
}

// The base constructor never builds a page, because buildPage cannot reach the subclass there. The
// canvas stays empty until the first refresh.
void TDiagramWindow::refresh() { canvas_->setPage(buildPage()); }

bool TDiagramWindow::copyImage() const { return copyWheelImage(canvas_->image()); }

void TDiagramWindow::print() const {
  // With no print request set, Imprimir does nothing.
  if (printRequest_) printRequest_(canvas_->page(), printTitle_);
}

}  // namespace morvelt
