#pragma once
// The record grid's view of TRecordList: six columns, no headers, drawn as the main window
// always drew them (marks in bold, names hidden on request, nothing in the empty row).

#include <QAbstractTableModel>

namespace morvelt {

class TRecordList;

class TRecordGridModel : public QAbstractTableModel {
 public:
  enum TColumn { kColId = 0, kColMark, kColSlot, kColGroup, kColName, kColFirstName, kColCount };

  explicit TRecordGridModel(const TRecordList& list, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void setHideNames(bool on);
  bool hideNames() const { return hideNames_; }
  // The list changed: every row is read again.
  void reload();

 private:
  QVariant text(int row, int col) const;

  const TRecordList& list_;
  bool hideNames_ = false;
};

}  // namespace morvelt
