// The quotation window driven by mouse.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "core/Settings.h"
#include "text/ui/FormPallisk.h"

namespace morvelt::testing {
namespace {

TEST(PalliskWindow, SequentialPressesAndNumbers) {
  TSettings settings;
  // A non-zero ShowPallisk makes the "show at start" box start checked.
  settings.apps.ShowPallisk = 1;
  TFormPallisk form(settings, 99);
  form.show();
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Pallisk. Versión ")));
  // Today's date in Spanish, on an English machine too.
  const QString month =
      QLocale(QLocale::Spanish).standaloneMonthName(QDate::currentDate().month()).toLower();
  EXPECT_TRUE(form.windowTitle().contains(QStringLiteral(" de ") + month + QStringLiteral(" de ")))
      << form.windowTitle().toStdString();
  EXPECT_TRUE(form.showAtStart()->isChecked());
  EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);

  QTest::mouseClick(form.showNumber(), Qt::LeftButton);
  QTest::mouseClick(form.sequential(), Qt::LeftButton);
  const int first = form.current();
  const QString firstText = form.quoteLabel()->text();
  // Numbers are 1-based: current() 0 would show "1. ".
  EXPECT_TRUE(firstText.startsWith(QString::number(first + 1) + QStringLiteral(". ")));
  // kQuoteCount presses in sequential order must bring back both the same index and the same label
  // text.
  for (int i = 0; i < kQuoteCount; ++i) QTest::mouseClick(form.loadButton(), Qt::LeftButton);
  EXPECT_EQ(form.current(), first);
  EXPECT_EQ(form.quoteLabel()->text(), firstText);
  // Walk to the last entry: it carries the number 33.
  while (form.current() != kQuoteCount - 1) QTest::mouseClick(form.loadButton(), Qt::LeftButton);
  EXPECT_TRUE(form.quoteLabel()->text().startsWith(QStringLiteral("33. ")));
  EXPECT_TRUE(form.authorLabel()->text().startsWith(QStringLiteral("- ")));

  // Unticking the box writes 0 straight into the shared settings, with no separate save step.
  QTest::mouseClick(form.showAtStart(), Qt::LeftButton);
  EXPECT_EQ(settings.apps.ShowPallisk, 0);
  QTest::mouseClick(form.okButton(), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace morvelt::testing
