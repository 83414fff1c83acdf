#pragma once
// "Atajos de teclado": every shortcut of the program in one table, so users find them.

#include <QWidget>

class QTableWidget;

namespace morvelt {

class TFormShortcuts : public QWidget {
  Q_OBJECT
 public:
  explicit TFormShortcuts(QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }

 private:
  QTableWidget* table_ = nullptr;
};

}  // namespace morvelt
