#pragma once
// "Guardar imagen": the format, size and file of a picture of Kestrane's wheel. The picture is
// drawn by the same renderer as the screen and `morvelt-cli wheel`.

#include <QDialog>
#include <string>

#include "drawing/WheelPicture.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace morvelt {

class TWheelSaveDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TWheelSaveDialog(const QString& path, QWidget* parent = nullptr);

  std::string path() const;
  TPictureKind kind() const;
  int pictureHeight() const;

  QComboBox* formatBox() const { return format_; }
  QSpinBox* sizeBox() const { return size_; }
  QLineEdit* pathEdit() const { return path_; }
  QPushButton* saveButton() const { return save_; }

 private:
  void browse();
  void formatChosen();
  void pathEdited();

  QComboBox* format_ = nullptr;
  QSpinBox* size_ = nullptr;
  QLineEdit* path_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace morvelt
