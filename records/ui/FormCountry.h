#pragma once
// "Países": the country list of the records file, with add, rename and delete.

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvelt {

class IMessages;
class TRecordsStore;

class TFormCountry : public QDialog {
  Q_OBJECT
 public:
  TFormCountry(TRecordsStore& store, IMessages& messages, std::int32_t selectedId,
               QWidget* parent = nullptr);

  // Something in the list changed while the window was open.
  bool changed() const { return changed_; }
  QString warningText() const;

 private:
  void fillList(std::int32_t selectId);
  std::int32_t selectedId() const;
  void onSelect();
  void onAdd();
  void onSave();
  void onDelete();
  void warn(const QString& text);

  TRecordsStore& store_;
  IMessages& messages_;
  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* warning_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* exit_ = nullptr;
  bool changed_ = false;
};

}  // namespace morvelt
