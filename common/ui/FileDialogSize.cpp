/*
 * Gives each file dialog a larger size that fits its screen and detail columns that widen to their
 * texts, on its first show only. One event filter on the application sees the Show event of every
 * widget. A property marks each dialog already handled, so a size the user sets later is kept.
 */
#include "common/ui/FileDialogSize.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace morvelt {

namespace {

constexpr char kSizedProperty[] = "morveltSized";

class TFileDialogSizer : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returns false in every case, so the Show event still reaches the dialog; the filter only acts
  // alongside it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched))
        if (!dialog->property(kSizedProperty).toBool()) {
          dialog->setProperty(kSizedProperty, true);
          fit(dialog);
          widenColumns(dialog);
        }
    return false;
  }

 private:
  // The detail columns keep the widths they were made with; once a folder is read they take
  // their texts' width ("SQLite3 database", "14/12/26 14:51").
  static void widenColumns(QFileDialog* dialog) {
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* tree = dialog->findChild<QTreeView*>();
    if (!model || !tree) return;
    // Runs after every folder read, so each folder opened later in the same dialog widens the
    // columns again.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [tree] {
      for (int c = 0; c < tree->model()->columnCount(); ++c) tree->resizeColumnToContents(c);
    });
  }

  static void fit(QFileDialog* dialog) {
    constexpr QSize kComfortable(860, 540);
    constexpr int kFrameAllowance = 60;
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The comfortable size shrinks to the screen less the frame allowance, but never below the
    // dialog's own size: on an 800x600 area it becomes 740x540.
    const QSize size = kComfortable.boundedTo(area.size() - QSize(kFrameAllowance, kFrameAllowance))
                           .expandedTo(dialog->size());
    if (size == dialog->size()) return;
    dialog->resize(size.boundedTo(area.size()));
    // Centred on its parent as before, but whole on the screen.
    const QWidget* parent = dialog->parentWidget();
    QPoint centre = parent ? parent->window()->frameGeometry().center() : area.center();
    QRect frame(QPoint(), dialog->frameGeometry().size());
    frame.moveCenter(centre);
    // std::max keeps the upper bound at least area.left() when the frame is wider than the area,
    // so std::clamp always gets lo <= hi.
    frame.moveLeft(std::clamp(frame.left(), area.left(),
                              std::max(area.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), area.top(),
                             std::max(area.top(), area.bottom() - frame.height() + 1)));
    dialog->move(frame.topLeft());
  }
};

}  // namespace

void installFileDialogSize(QApplication& app) {
  app.installEventFilter(new TFileDialogSizer(&app));
}

}  // namespace morvelt
