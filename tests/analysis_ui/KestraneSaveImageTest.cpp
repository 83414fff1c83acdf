// "Guardar imagen" of the analysis window: the dialog's format, size and file, and the picture
// written through the renderer.

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/WheelSaveDialog.h"
#include "tests/analysis/KestraneCharts.h"
#include "tests/records_ui/WindowDriving.h"

namespace morvelt::testing {
namespace {

TEST(KestraneSaveImage, EveryFormatAtTheSizeChosen) {
  TKnownCharts k;
  TFormKestrane form(k.app, k.terms);
  form.showFromMain();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTemporaryDir dir;
  // Finds the save button by object name among the form's children.
  auto* save = child<QToolButton>(&form, "SBSaveImage");
  ASSERT_NE(save, nullptr);
  // Each case has the format index chosen in the dialog, the file name written, and the bytes that
  // format's files begin with.
  const struct {
    int format;
    const char* name;
    const char* start;
  } cases[] = {{0, "rueda.png", "\x89PNG"}, {1, "rueda.svg", "<?xml"}, {2, "rueda.pdf", "%PDF"}};
  for (const auto& c : cases) {
    const QString path = dir.path() + "/" + QString::fromLatin1(c.name);
    // The handler runs once the save dialog opens modally. It must be registered before the click
    // below, because that click blocks until the dialog closes.
    whenModal<TWheelSaveDialog>([&](TWheelSaveDialog* d) {
      d->formatBox()->setCurrentIndex(c.format);
      d->sizeBox()->setValue(320);
      // Replaces the path text as if typed. The file name's extension matches the chosen format,
      // and the next line checks the format choice stays as set.
      retype(d->pathEdit(), path);
      EXPECT_EQ(d->formatBox()->currentIndex(), c.format);
      QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(save, Qt::LeftButton);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
    EXPECT_TRUE(f.readAll().startsWith(c.start)) << c.name;
  }
  // Size 320 gives a 400x320 PNG: the size box sets the height, and the width comes out five
  // quarters of it.
  EXPECT_EQ(QImage(dir.path() + "/rueda.png").size(), QSize(400, 320));
  // No error or warning message was shown for any of the three formats.
  EXPECT_TRUE(k.messages.shown.empty());
}

TEST(KestraneSaveImage, OffersTheChartsNameAndAsksBeforeReplacing) {
  TKnownCharts k;
  TFormKestrane form(k.app, k.terms);
  form.showFromMain();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The record's name and its local date, counted from the desktop calendar's day zero.
  const QDate day =
      QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(k.app.rx1.evento.dateEvento)));
  const QString offered = QString::fromStdString(k.app.rx1.data.displayName) +
                          day.toString(QStringLiteral(" yyyy-MM-dd")) + QStringLiteral(".png");
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/rueda.png");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
  }
  auto* save = child<QToolButton>(&form, "SBSaveImage");
  // The first pass answers no, so the file keeps its old text. The second answers yes, so the file
  // is overwritten with a PNG.
  const bool answers[] = {false, true};
  for (const bool yes : answers) {
    k.messages.answers = {yes};
    whenModal<TWheelSaveDialog>([&](TWheelSaveDialog* d) {
      EXPECT_EQ(QFileInfo(d->pathEdit()->text()).fileName(), offered);
      d->sizeBox()->setValue(200);
      retype(d->pathEdit(), path);
      QTest::mouseClick(d->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(save, Qt::LeftButton);
    // asked accumulates across the loop: one question after the first pass, two after the second,
    // and the last one names the file.
    ASSERT_EQ(k.messages.asked.size(), yes ? 2u : 1u);
    EXPECT_NE(k.messages.asked.back().find("rueda.png"), std::string::npos);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().startsWith("\x89PNG"), yes);
  }
}

TEST(KestraneSaveImage, TheFormatFollowsTheExtensionAndBack) {
  // The dialog is built directly, without the analysis window. The extension of the starting path
  // decides the kind.
  TWheelSaveDialog d(QStringLiteral("/tmp/Morvelt.png"));
  EXPECT_EQ(d.kind(), TPictureKind::kPng);
  d.formatBox()->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which fires only for a user's choice. The test emits
  // it so the dialog's handler rewrites the path's extension to match.
  emit d.formatBox()->activated(2);
  EXPECT_EQ(d.pathEdit()->text(), QStringLiteral("/tmp/Morvelt.pdf"));
  retype(d.pathEdit(), QStringLiteral("/tmp/carta.svg"));
  EXPECT_EQ(d.kind(), TPictureKind::kSvg);
  // With the path emptied, the save button is disabled.
  retype(d.pathEdit(), QString());
  EXPECT_FALSE(d.saveButton()->isEnabled());
}

}  // namespace
}  // namespace morvelt::testing
