/*
 * Asks for the picture format, the picture height in pixels and the target file, and keeps the
 * file's extension and the chosen format in step in both directions. Choosing a format rewrites
 * the extension. Typing a path, or picking one with Examinar, selects the format that matches its
 * extension. The caller reads path(), kind() and pictureHeight() after the dialog is accepted. The
 * Guardar button stays disabled while the path is blank.
 */
#include "analysis/ui/WheelSaveDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvelt {
namespace {

struct TFormatEntry {
  const char* caption;
  const char* extension;
  const char* filter;
  TPictureKind kind;
};

// A combo box index is used directly as an index into this array, so the order here must match the
// order of the combo items. The clamps to 0..2 throughout the file depend on there being exactly
// three entries.
constexpr TFormatEntry kFormats[] = {
    {"PNG (imagen)", "png", "Imagen PNG (*.png)", TPictureKind::kPng},
    {"SVG (dibujo vectorial)", "svg", "Dibujo SVG (*.svg)", TPictureKind::kSvg},
    {"PDF (documento)", "pdf", "Documento PDF (*.pdf)", TPictureKind::kPdf},
};

}  // namespace

TWheelSaveDialog::TWheelSaveDialog(const QString& path, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("WheelSaveDialog"));
  setWindowTitle(QStringLiteral("Guardar imagen"));
  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("CBFormat"));
  for (const TFormatEntry& f : kFormats) format_->addItem(QString::fromUtf8(f.caption));
  size_ = new QSpinBox(this);
  size_->setObjectName(QStringLiteral("SESize"));
  size_->setRange(100, 8000);
  size_->setSingleStep(100);
  size_->setValue(kWheelPictureHeight);
  size_->setSuffix(QStringLiteral(" px de alto"));
  path_ = new QLineEdit(path, this);
  path_->setObjectName(QStringLiteral("EditPath"));
  path_->setMinimumWidth(360);
  auto* browse = new QPushButton(QStringLiteral("Examinar..."), this);
  browse->setObjectName(QStringLiteral("SBBrowse"));
  browse->setAutoDefault(false);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(path_, 1);
  fileRow->addWidget(browse);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Formato:"), format_);
  form->addRow(QStringLiteral("Tamaño:"), size_);
  form->addRow(QStringLiteral("Archivo:"), fileRow);
  auto* buttons = new QDialogButtonBox(this);
  save_ = buttons->addButton(QStringLiteral("Guardar"), QDialogButtonBox::AcceptRole);
  save_->setObjectName(QStringLiteral("SBSave"));
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(browse, &QPushButton::clicked, this, &TWheelSaveDialog::browse);
  // activated fires only for a choice the user makes. The setCurrentIndex call in pathEdited does
  // not fire it, so the two handlers cannot set each other off in a loop.
  connect(format_, &QComboBox::activated, this, &TWheelSaveDialog::formatChosen);
  // textEdited fires only for typing, not for setText. That is why formatChosen's rewrite does not
  // re-enter pathEdited, and why browse has to call pathEdited itself.
  connect(path_, &QLineEdit::textEdited, this, &TWheelSaveDialog::pathEdited);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Runs once for the starting path, so that the combo matches its extension and Guardar is
  // disabled when the path is empty.
  pathEdited();
}

std::string TWheelSaveDialog::path() const { return path_->text().trimmed().toStdString(); }

TPictureKind TWheelSaveDialog::kind() const {
  // When nothing is selected, currentIndex is -1, and the clamp then reads the PNG entry.
  const int i = std::clamp(format_->currentIndex(), 0, 2);
  return kFormats[i].kind;
}

int TWheelSaveDialog::pictureHeight() const { return size_->value(); }

void TWheelSaveDialog::formatChosen() {
  // The file's extension follows the format.
  const QString ext =
      QString::fromLatin1(kFormats[std::clamp(format_->currentIndex(), 0, 2)].extension);
  QFileInfo info(path_->text().trimmed());
  // A path that ends in a directory separator, or is blank, has no file name and is left as it is.
  if (info.fileName().isEmpty()) return;
  // For example, choosing SVG turns "/img/carta.v2.png" into "/img/carta.v2.svg", because only the
  // last suffix is replaced. A bare "carta.png" has the path ".", so it becomes "./carta.svg".
  path_->setText(info.path() + QStringLiteral("/") + info.completeBaseName() + QStringLiteral(".") +
                 ext);
}

void TWheelSaveDialog::pathEdited() {
  // And the format follows an extension typed by hand.
  if (const auto k = pictureKindOf(path())) {
    // An extension that pictureKindOf does not recognise leaves the format as it was.
    for (int i = 0; i < 3; ++i)
      if (kFormats[i].kind == *k) format_->setCurrentIndex(i);
  }
  save_->setEnabled(!path_->text().trimmed().isEmpty());
}

void TWheelSaveDialog::browse() {
  QFileDialog dialog(this, QStringLiteral("Guardar imagen de la carta"), path_->text());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Uses Qt's own dialog, not the platform's, which is what lets the setLabelText calls below show
  // the Spanish labels.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList filters;
  for (const TFormatEntry& f : kFormats) filters << QString::fromUtf8(f.filter);
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters[std::clamp(format_->currentIndex(), 0, 2)]);
  // If the user types a name without an extension, the extension of the currently selected format
  // is added.
  dialog.setDefaultSuffix(
      QString::fromLatin1(kFormats[std::clamp(format_->currentIndex(), 0, 2)].extension));
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Guardar"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  path_->setText(dialog.selectedFiles().front());
  // Needed because setText does not emit textEdited. This call brings the format in line with the
  // extension of the chosen file.
  pathEdited();
}

}  // namespace morvelt
