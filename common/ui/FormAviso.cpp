/*
 * A frameless, always-on-top tool window holding a bold, wrapped label inside a one-pixel box;
 * showNotice sets its text and size, centres it and paints it at once.
 */
#include "common/ui/FormAviso.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace morvelt {

TFormAviso::TFormAviso(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FormAviso"));
  // The notice appears without activating, so keyboard focus stays in the window the user was
  // working in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  frame->setLineWidth(1);
  label_ = new QLabel(frame);
  label_->setObjectName(QStringLiteral("LabelAviso"));
  label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label_->setWordWrap(true);
  QFont f = label_->font();
  f.setBold(true);
  label_->setFont(f);
  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(label_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
}

void TFormAviso::showNotice(const QString& text, int width, int height) {
  label_->setText(text);
  setFixedSize(width, height);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->geometry();
    // Centred on the primary screen's full geometry: a 400x100 notice on a 1920x1080 screen goes
    // to (760, 490).
    move(r.x() + (r.width() - width) / 2, r.y() + (r.height() - height) / 2);
  }
  show();
  raise();
  repaint();
  QApplication::processEvents();
}

QString TFormAviso::text() const { return label_->text(); }

}  // namespace morvelt
