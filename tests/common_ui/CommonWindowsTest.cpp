#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "common/ui/FormInputText.h"
#include "common/ui/FormMSG.h"
#include "common/ui/FormStepCount.h"

namespace morvelt {
namespace {

// keyClicks only knows ASCII; accented letters go in as key events carrying their text.
void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Catches the pages the message window asks the desktop to open.
class TUrlCatcher : public QObject {
  Q_OBJECT
 public:
  TUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
  ~TUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

TEST(FormMSG, CarriageReturnsBecomeLineBreaks) {
  TFormMSG w(TFormMSG::TMode::kOk, QStringLiteral("No es posible.\r\rSegunda línea"));
  EXPECT_EQ(w.label()->text(), QStringLiteral("No es posible.\n\nSegunda línea"));
}

TEST(FormMSG, OkModeHasOnlyDeAcuerdo) {
  TFormMSG w(TFormMSG::TMode::kOk, QStringLiteral("x"));
  ASSERT_NE(w.buttonOk(), nullptr);
  EXPECT_EQ(w.buttonOk()->text(), QStringLiteral("De acuerdo"));
  EXPECT_EQ(w.buttonSi(), nullptr);
  EXPECT_EQ(w.buttonNo(), nullptr);
}

TEST(FormMSG, YesNoAnswersAndNoIsTheDefault) {
  TFormMSG w(TFormMSG::TMode::kYesNo, QStringLiteral("¿Seguro?"));
  ASSERT_NE(w.buttonSi(), nullptr);
  EXPECT_EQ(w.buttonSi()->text(), QStringLiteral("Si"));
  EXPECT_EQ(w.buttonNo()->text(), QStringLiteral("No"));
  EXPECT_TRUE(w.buttonNo()->isDefault());
  QTest::mouseClick(w.buttonSi(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);

  TFormMSG w2(TFormMSG::TMode::kYesNo, QStringLiteral("¿Seguro?"));
  QTest::mouseClick(w2.buttonNo(), Qt::LeftButton);
  EXPECT_EQ(w2.result(), QDialog::Rejected);
}

TEST(FormMSG, LinkModeOpensThePageOnlyOnSi) {
  TUrlCatcher catcher;
  const QUrl url(QStringLiteral("https://example.org/datos"));
  TFormMSG no(TFormMSG::TMode::kLink, QStringLiteral("¿Deseas aprender?"), url);
  QTest::mouseClick(no.buttonNo(), Qt::LeftButton);
  EXPECT_TRUE(catcher.opened.isEmpty());

  TFormMSG yes(TFormMSG::TMode::kLink, QStringLiteral("¿Deseas aprender?"), url);
  QTest::mouseClick(yes.buttonSi(), Qt::LeftButton);
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened.front(), url);
  EXPECT_EQ(yes.result(), QDialog::Accepted);
}

TEST(FormMSG, YesNoModeNeverOpensAPage) {
  TUrlCatcher catcher;
  TFormMSG w(TFormMSG::TMode::kYesNo, QStringLiteral("x"), QUrl(QStringLiteral("https://a.b")));
  QTest::mouseClick(w.buttonSi(), Qt::LeftButton);
  EXPECT_TRUE(catcher.opened.isEmpty());
}

TEST(FormInputText, DeAcuerdoNeedsSomeText) {
  TFormInputText w(QStringLiteral("Nuevo Evento"), QStringLiteral("Nombre:"), QString());
  EXPECT_FALSE(w.buttonOk()->isEnabled());
  QTest::keyClicks(w.edit(), QStringLiteral("   "));
  EXPECT_FALSE(w.buttonOk()->isEnabled());
  typeText(w.edit(), QStringLiteral("Boda 'de' 100% Núñez"));
  EXPECT_TRUE(w.buttonOk()->isEnabled());
  QTest::mouseClick(w.buttonOk(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(w.text(), QStringLiteral("Boda 'de' 100% Núñez"));
}

TEST(FormInputText, StartsWithTheGivenTextAndCancels) {
  TFormInputText w(QString(), QStringLiteral("Nombre:"), QStringLiteral("Lista 1"));
  EXPECT_EQ(w.edit()->text(), QStringLiteral("Lista 1"));
  EXPECT_TRUE(w.buttonOk()->isEnabled());
  QTest::mouseClick(w.buttonCancel(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(FormStepCount, CallbackTruncatesThePercentage) {
  TFormStepCount w(QStringLiteral("Calculando parámetros astrológicos de 3 registros."));
  w.start();
  auto cb = w.callback();
  EXPECT_TRUE(cb(2, 3));
  EXPECT_EQ(w.position(), 66);
  EXPECT_TRUE(cb(0, 0));
  EXPECT_EQ(w.position(), 0);
}

TEST(FormStepCount, CancelStopsTheLoop) {
  TFormStepCount w(QStringLiteral("x"));
  w.start();
  int done = 0;
  for (int i = 0; i < 10; ++i) {
    if (!w.step(i * 10)) break;
    ++done;
    if (i == 3) QTest::mouseClick(w.buttonCancel(), Qt::LeftButton);
  }
  EXPECT_EQ(done, 4);
  EXPECT_TRUE(w.cancelled());
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace morvelt

#include "CommonWindowsTest.moc"
