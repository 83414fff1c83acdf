#pragma once
// A read-only table whose cells are written only when the view asks for them, so a grid of a
// hundred thousand contacts costs nothing until it scrolls.

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace morvelt {

class TTextTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using TCell = std::function<QVariant(int row, int column, int role)>;

  explicit TTextTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // New content: row count, header texts and the function that gives each cell's data.
  void reset(int rows, QStringList headers, TCell cell) {
    beginResetModel();
    rows_ = rows;
    headers_ = std::move(headers);
    cell_ = std::move(cell);
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !cell_) return {};
    return cell_(index.row(), index.column(), role);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size())
      return headers_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
  }

 private:
  int rows_ = 0;
  QStringList headers_;
  TCell cell_;
};

}  // namespace morvelt
