/*
 * Shows a tool window with the picture for the selector's current trigram pair, a bold key line, a
 * random "sync" key line and three page buttons (main, A, B) that act as one exclusive set.
 * showCurrent reads the selector's current pair, titles the window by page, refreshes both lines
 * and loads that page's picture from the picture directory. setPage stores the page, syncs the
 * button checks and then calls showCurrent. A picture that cannot be loaded leaves the last one on
 * screen and reveals a notice. The loaded pixmap is kept at full size, so each resize rescales
 * from the original.
 */
#include "moon/ui/FormHexagrama.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvelt {

TFormHexagrama::TFormHexagrama(std::string pictureDir, THexaSelector& selector, QWidget* parent)
    : QWidget(parent, Qt::Tool), dir_(std::move(pictureDir)), selector_(selector) {
  setObjectName(QStringLiteral("FormHexagrama"));
  setWindowTitle(QStringLiteral("Claves TOVRIX"));
  auto* layout = new QVBoxLayout(this);
  keyLine_ = new QLabel(this);
  keyLine_->setObjectName(QStringLiteral("LKeyLine"));
  QFont f = keyLine_->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  keyLine_->setFont(f);
  syncLine_ = new QLabel(this);
  syncLine_->setObjectName(QStringLiteral("LSyncLine"));
  auto* sync = new QPushButton(QStringLiteral("Sincr."), this);
  sync->setObjectName(QStringLiteral("SBSincr"));
  sync->setToolTip(QStringLiteral("Otra frase clave al azar"));
  auto* top = new QHBoxLayout;
  auto* lines = new QVBoxLayout;
  lines->addWidget(keyLine_);
  lines->addWidget(syncLine_);
  top->addLayout(lines, 1);
  top->addWidget(sync);
  layout->addLayout(top);

  auto* pages = new QHBoxLayout;
  pageMain_ = new QPushButton(QStringLiteral("Hexagrama"), this);
  pageA_ = new QPushButton(QStringLiteral("Palabras Clave"), this);
  pageB_ = new QPushButton(QStringLiteral("Correspondencias"), this);
  pageMain_->setObjectName(QStringLiteral("SBPage0"));
  pageA_->setObjectName(QStringLiteral("SBPageA"));
  pageB_->setObjectName(QStringLiteral("SBPageB"));
  // Checkable buttons with auto-exclusive set and one parent behave like radio buttons. Checking
  // pageA_ matches page_'s default of 'A'.
  for (QPushButton* b : {pageMain_, pageA_, pageB_}) {
    b->setCheckable(true);
    b->setAutoExclusive(true);
    pages->addWidget(b);
  }
  pageA_->setChecked(true);
  layout->addLayout(pages);

  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("ImageHexa"));
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setMinimumSize(200, 200);
  // Ignored size policy keeps the pixmap's size from driving the layout, so the label follows the
  // window and fitPicture scales into whatever room it gets.
  picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  layout->addWidget(picture_, 1);
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("LNotice"));
  notice_->setStyleSheet(QStringLiteral("color: #a03020"));
  notice_->setWordWrap(true);
  notice_->hide();
  layout->addWidget(notice_);

  // Only the sync line is rerolled, with a fresh selector_.random(); the picture and main key line
  // stay as they are.
  connect(sync, &QPushButton::clicked, this, [this] {
    const TTrigramPair& t = selector_.current();
    syncLine_->setText(QString::fromStdString(syncKeyLine(t.upper, t.lower, selector_.random())));
  });
  connect(pageMain_, &QPushButton::clicked, this, [this] { setPage(0); });
  connect(pageA_, &QPushButton::clicked, this, [this] { setPage('A'); });
  connect(pageB_, &QPushButton::clicked, this, [this] { setPage('B'); });
  resize(480, 640);
  // The first picture is hexagram 51's key words, as the window has always opened.
  loadPicture(QString::fromStdString(hexagramPictureName(1, 1, 'A')));
}

// Page 0 is the char value 0, not '0'. The checks are set here as well as by clicks, so calling
// setPage from code keeps the buttons in step.
void TFormHexagrama::setPage(char page) {
  page_ = page;
  pageMain_->setChecked(page == 0);
  pageA_->setChecked(page == 'A');
  pageB_->setChecked(page == 'B');
  showCurrent();
}

void TFormHexagrama::showCurrent() {
  const TTrigramPair& t = selector_.current();
  const THexagrama& h = hexagramOf(t.upper, t.lower);
  const QString key = QString::fromStdString(upperCaseSpanish(h.keyword));
  if (page_ == 'A')
    setWindowTitle(QStringLiteral("Descripción ") + key);
  else if (page_ == 'B')
    setWindowTitle(QStringLiteral("Principios ") + key);
  else
    setWindowTitle(QString::fromStdString(hexagramCaption(h)));
  keyLine_->setText(QString::fromStdString(mainKeyLine(t.upper, t.lower)));
  syncLine_->setText(QString::fromStdString(syncKeyLine(t.upper, t.lower, selector_.random())));
  loadPicture(QString::fromStdString(hexagramPictureName(t.upper, t.lower, page_)));
}

void TFormHexagrama::loadPicture(const QString& name) {
  const QString path = QString::fromStdString(dir_) + QLatin1Char('/') + name;
  QPixmap pix;
  // Both failure paths leave pixmap_ and shownFile_ unchanged, so pictureFile() still names the
  // picture that is on screen.
  if (!QFileInfo::exists(path) || !pix.load(path)) {
    // The previous picture stays; the user is told which one is missing.
    notice_->setText(
        QStringLiteral("No se encontró la imagen \"%1\". Se mantiene la anterior.").arg(name));
    notice_->show();
    return;
  }
  notice_->hide();
  pixmap_ = pix;
  shownFile_ = name;
  fitPicture();
}

void TFormHexagrama::fitPicture() {
  // pixmap_ is null until a load succeeds, so the label stays empty before that.
  if (pixmap_.isNull()) return;
  // Always scaled from the kept original, so repeated resizes don't blur it. For example, 400x600
  // into a 480x500 label uses factor min(1.2, 0.833) and gives 333x500.
  picture_->setPixmap(
      pixmap_.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The base handler runs first so picture_ already has its new size when the picture is refit.
void TFormHexagrama::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  fitPicture();
}

}  // namespace morvelt
