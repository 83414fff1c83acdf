// Qt's standard dialogs speak Spanish like the rest of the program.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "common/ui/FileDialogSize.h"
#include "common/ui/Translations.h"

namespace morvelt {
namespace {

TEST(SpanishQtDialogs, StandardButtonsAndTheFileDialogAreInSpanish) {
  ASSERT_TRUE(installSpanishQtTranslation(*QCoreApplication::instance()))
      << "Qt's translations are missing (qt6-translations-l10n)";
  QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
  EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove(u'&'), QStringLiteral("Guardar"));

  QFileDialog dialog(nullptr, QStringLiteral("Abrir"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList labels;
  for (const QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text();
  EXPECT_FALSE(labels.contains(QStringLiteral("Look in:"))) << labels.join(u'|').toStdString();
  EXPECT_FALSE(labels.contains(QStringLiteral("File &name:"))) << labels.join(u'|').toStdString();
  // The file list's type column named every folder "Folder": Qt's Spanish file lacks the text.
  EXPECT_EQ(
      QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
      QStringLiteral("Carpeta"));
}

// At about 600x400 the file list shortened every column; the program's dialogs open larger.
TEST(FileDialogSize, OpensLargeEnoughForItsColumnsAndOnTheScreen) {
  installFileDialogSize(*qApp);
  QFileDialog dialog(nullptr, QStringLiteral("Abrir"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.show();
  QApplication::processEvents();
  const QRect area = dialog.screen()->availableGeometry();
  EXPECT_GE(dialog.width(), std::min(860, area.width() - 60));
  EXPECT_GE(dialog.height(), std::min(540, area.height() - 60));
  EXPECT_TRUE(area.contains(dialog.frameGeometry()));
  dialog.close();
}

}  // namespace
}  // namespace morvelt
