/*
 * Shows the rows of a TRecordList to the record grid as a read-only table model. Row count comes
 * from the list, and each cell's text is read from the list only when a view asks for it. Font,
 * alignment and colour are fixed per column. The model keeps only a reference to the list and the
 * hide-names flag, so reload must run after the list changes for views to ask for every cell
 * again, while setHideNames repaints just the name column.
 */
#include "mainwin/ui/RecordGridModel.h"

#include <QBrush>
#include <QFont>

#include "mainwin/RecordList.h"

namespace morvelt {

TRecordGridModel::TRecordGridModel(const TRecordList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int TRecordGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a child level, which this flat table never has, so it gets zero rows.
  return parent.isValid() ? 0 : list_.rowCount();
}

int TRecordGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColCount;
}

// Cells can be selected and enabled but never edited, because the model has no setData.
Qt::ItemFlags TRecordGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant TRecordGridModel::data(const QModelIndex& index, int role) const {
  // A view can ask for a row beyond the list's current count if the list shrank before reload ran;
  // such rows get an empty value.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int col = index.column();
  switch (role) {
    // Only the name column has a tooltip, and it falls through to give the same text as the
    // display role.
    case Qt::ToolTipRole:
      if (col != kColName) return {};
      [[fallthrough]];
    case Qt::DisplayRole:
      return text(index.row(), col);
    case Qt::TextAlignmentRole:
      return col == kColName || col == kColFirstName ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                     : QVariant(Qt::AlignCenter);
    case Qt::FontRole: {
      QFont f;
      if (col == kColMark) {
        f.setPointSize(8);
        f.setBold(true);
      } else if (col == kColName) {
        f.setPointSize(10);
      } else {
        f.setPointSize(8);
      }
      return f;
    }
    case Qt::ForegroundRole:
      return QBrush(Qt::black);
    // Views and callers read the record id of a row through this role.
    case Qt::UserRole:
      return list_.rowId(index.row());
    default:
      return {};
  }
}

QVariant TRecordGridModel::text(int row, int col) const {
  // Only the rows the view asks for are read from the file, a page at a time.
  const TGridRow r = list_.row(row);
  // Rows are drawn only for an open file and a row that holds a record.
  if (!list_.isOpen() || r.id == -1) return {};
  switch (col) {
    case kColId:
      return r.id;
    case kColMark:
      return r.marked ? QString::fromStdString(list_.markText(r.id)) : QString();
    case kColSlot:
      // A negative slot, meaning the record is in no chart slot, leaves the cell empty.
      return r.slot >= 0 ? QVariant(r.slot) : QVariant();
    case kColGroup:
      return r.group;
    case kColName:
      return hideNames_ ? QString::fromStdString(hiddenNameText(row))
                        : QString::fromStdString(r.fullName);
    case kColFirstName:
      return QString::fromStdString(r.nombre);
    default:
      return {};
  }
}

void TRecordGridModel::setHideNames(bool on) {
  hideNames_ = on;
  // Only the name column changes, so only that column is reported. An empty grid reports nothing,
  // since index(-1, …) would be invalid.
  if (rowCount() > 0) emit dataChanged(index(0, kColName), index(rowCount() - 1, kColName));
}

// The reset changes nothing by itself; it makes every attached view drop what it shows and ask
// rowCount and data again.
void TRecordGridModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace morvelt
