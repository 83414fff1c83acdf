/*
 * Exercises the program's common dialog windows through their real widgets: the message window in
 * its three modes, the text prompt, the step-count progress window and the non-blocking wait
 * window. Each test builds a window directly, drives it with QTest clicks or key events, and
 * checks its visible state and its QDialog result. TUrlCatcher takes over https URLs given to
 * QDesktopServices, so the link-mode tests can see which pages were opened without a browser. The
 * catcher must be declared before the windows it watches, and it removes its handler when
 * destroyed.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <functional>
#include <vector>

#include "common/ui/FormInputText.h"
#include "common/ui/FormMSG.h"
#include "common/ui/FormStepCount.h"
#include "common/ui/FormWait.h"

namespace morvelt {
namespace {

// keyClicks only knows ASCII; accented letters go in as key events carrying their text.
void typeText(QWidget* w, const QString& text) {
  // Each character is sent as its own click with Key_unknown, so the widget acts only on the
  // event's text; this is how letters outside ASCII reach the edit.
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Catches the pages the message window asks the desktop to open.
class TUrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Registers this object's "open" slot as the handler for every https URL passed to
  // QDesktopServices::openUrl while the catcher lives; the slot is looked up by name, so it must
  // stay a slot with that name.
  TUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
  // Dropping the handler on destruction keeps a later openUrl from calling into a destroyed
  // object.
  ~TUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
  // Requested URLs in arrival order; the tests read the count and the first entry.
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

// The message text uses '\r' as its line separator and each one becomes '\n' in the label, so
// "\r\r" gives one blank line.
TEST(FormMSG, CarriageReturnsBecomeLineBreaks) {
  TFormMSG w(TFormMSG::TMode::kOk, QStringLiteral("No es posible.\r\rSegunda línea"));
  EXPECT_EQ(w.label()->text(), QStringLiteral("No es posible.\n\nSegunda línea"));
}

// In OK mode only the OK button is created; the yes/no accessors return null, so callers must
// check them before use.
TEST(FormMSG, OkModeHasOnlyDeAcuerdo) {
  TFormMSG w(TFormMSG::TMode::kOk, QStringLiteral("x"));
  ASSERT_NE(w.buttonOk(), nullptr);
  EXPECT_EQ(w.buttonOk()->text(), QStringLiteral("De acuerdo"));
  EXPECT_EQ(w.buttonSi(), nullptr);
  EXPECT_EQ(w.buttonNo(), nullptr);
}

// Sí accepts and No rejects, and No is the default button, so Enter declines. The second answer
// uses a fresh window because the first already holds a result.
TEST(FormMSG, YesNoAnswersAndNoIsTheDefault) {
  TFormMSG w(TFormMSG::TMode::kYesNo, QStringLiteral("¿Seguro?"));
  ASSERT_NE(w.buttonSi(), nullptr);
  EXPECT_EQ(w.buttonSi()->text(), QString::fromUtf8("Sí"));
  EXPECT_EQ(w.buttonNo()->text(), QStringLiteral("No"));
  EXPECT_TRUE(w.buttonNo()->isDefault());
  QTest::mouseClick(w.buttonSi(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);

  TFormMSG w2(TFormMSG::TMode::kYesNo, QStringLiteral("¿Seguro?"));
  QTest::mouseClick(w2.buttonNo(), Qt::LeftButton);
  EXPECT_EQ(w2.result(), QDialog::Rejected);
}

// In link mode the URL is opened only when Sí is clicked; clicking No leaves the catcher empty.
TEST(FormMSG, LinkModeOpensThePageOnlyOnSi) {
  TUrlCatcher catcher;
  const QUrl url(QStringLiteral("https://example.org/datos"));
  TFormMSG no(TFormMSG::TMode::kLink, QStringLiteral("¿Deseas aprender?"), url);
  QTest::mouseClick(no.buttonNo(), Qt::LeftButton);
  EXPECT_TRUE(catcher.opened.isEmpty());

  TFormMSG yes(TFormMSG::TMode::kLink, QStringLiteral("¿Deseas aprender?"), url);
  QTest::mouseClick(yes.buttonSi(), Qt::LeftButton);
  // Exactly one request, for the same URL, and the dialog still ends as Accepted.
  ASSERT_EQ(catcher.opened.size(), 1);
  EXPECT_EQ(catcher.opened.front(), url);
  EXPECT_EQ(yes.result(), QDialog::Accepted);
}

// A URL given in yes/no mode is ignored, even when Sí is clicked.
TEST(FormMSG, YesNoModeNeverOpensAPage) {
  TUrlCatcher catcher;
  TFormMSG w(TFormMSG::TMode::kYesNo, QStringLiteral("x"), QUrl(QStringLiteral("https://a.b")));
  QTest::mouseClick(w.buttonSi(), Qt::LeftButton);
  EXPECT_TRUE(catcher.opened.isEmpty());
}

// OK follows the edit: it stays disabled while the text is empty or only spaces. The three spaces
// typed first are still in the edit, yet text() returns the entry without them, so the result is
// trimmed.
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

// A starting text fills the edit and enables OK at once; an empty title is accepted, and Cancel
// rejects.
TEST(FormInputText, StartsWithTheGivenTextAndCancels) {
  TFormInputText w(QString(), QStringLiteral("Nombre:"), QStringLiteral("Lista 1"));
  EXPECT_EQ(w.edit()->text(), QStringLiteral("Lista 1"));
  EXPECT_TRUE(w.buttonOk()->isEnabled());
  QTest::mouseClick(w.buttonCancel(), Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

// callback() gives a function of (done, total) that sets the bar to the truncated percentage: 2 of
// 3 is 66.67, shown as 66. A total of 0 gives 0 rather than a division by zero, and the function
// still returns true to go on.
TEST(FormStepCount, CallbackTruncatesThePercentage) {
  TFormStepCount w(QStringLiteral("Calculando parámetros astrológicos de 3 registros."));
  w.start();
  auto cb = w.callback();
  EXPECT_TRUE(cb(2, 3));
  EXPECT_EQ(w.position(), 66);
  EXPECT_TRUE(cb(0, 0));
  EXPECT_EQ(w.position(), 0);
}

// step() returns false once Cancel is clicked. Trace: for i = 0..3 each step succeeds and done
// grows to 4; the click at i = 3 cancels, so step(40) at i = 4 fails. Cancelling also hides the
// window.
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

// start() shows the window without modality, so its owner stays usable. A leading '\r' in
// setProgress's text is dropped rather than turned into a line break, and 25 of 100 puts the bar
// at 25.
TEST(FormWait, ShowsTheRunWithoutBlockingTheOtherWindows) {
  QWidget owner;
  owner.show();
  TFormWait w(&owner);
  w.start(QStringLiteral("Calculando contactos ITEMS"));
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isModal());
  EXPECT_EQ(w.windowModality(), Qt::NonModal);
  EXPECT_EQ(w.text(), QStringLiteral("Calculando contactos ITEMS"));
  w.setProgress(25, 100, QStringLiteral("\rCalculando contactos ITEMS: 2024-03-01"));
  EXPECT_EQ(w.text(), QStringLiteral("Calculando contactos ITEMS: 2024-03-01"));
  EXPECT_EQ(w.position(), 25);
  // A run without a known length leaves the bar where it is.
  w.setProgress(7, 0, QStringLiteral("x"));
  EXPECT_EQ(w.position(), 25);
  // The owner was never disabled while the wait window was shown.
  EXPECT_TRUE(owner.isEnabled());
  w.finish();
  EXPECT_FALSE(w.isVisible());
}

// Three ways to ask for a stop: the Parar button, Escape, and closing the window. Each is done
// twice per case, but stopRequested must fire only once.
TEST(FormWait, PararAsksOnceAndWaitsForTheRun) {
  struct TCase {
    const char* how;
    std::function<void(TFormWait&)> act;
  };
  const std::vector<TCase> cases = {
      {"Parar", [](TFormWait& w) { QTest::mouseClick(w.buttonStop(), Qt::LeftButton); }},
      {"Escape", [](TFormWait& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close box", [](TFormWait& w) { w.close(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.how);
    // A new window for each case, so that stop state and the count both start from nothing.
    TFormWait w;
    int asked = 0;
    QObject::connect(&w, &TFormWait::stopRequested, [&asked] { ++asked; });
    w.start(QStringLiteral("Calculando"));
    c.act(w);
    // The second request finds the stop already asked and emits nothing more.
    c.act(w);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.stopAsked());
    EXPECT_FALSE(w.buttonStop()->isEnabled());
    // Still shown: the run writes its last day and closes the window itself.
    EXPECT_TRUE(w.isVisible());
    w.finish();
    EXPECT_FALSE(w.isVisible());
    // The next run starts with "Parar" ready again.
    w.start(QStringLiteral("Otra"));
    EXPECT_FALSE(w.stopAsked());
    EXPECT_TRUE(w.buttonStop()->isEnabled());
  }
}

}  // namespace
}  // namespace morvelt

#include "CommonWindowsTest.moc"
