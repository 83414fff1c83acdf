/*
 * Checks TDialogMessages, which shows the program's modal windows and returns their answers as
 * plain values, and TFormAviso's notice window. Each TDialogMessages call blocks in a modal loop,
 * so whenModalOpens arms a polling timer before the call. The timer waits for the active modal
 * widget, stops, and runs the answer callback, whose click or accept ends the loop and lets the
 * call return. One answer must be armed before each blocking call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "common/ui/DialogMessages.h"
#include "common/ui/FormAviso.h"
#include "common/ui/FormInputText.h"
#include "common/ui/FormMSG.h"

namespace morvelt {
namespace {

// Answers the next modal window as soon as it is up, so the test drives the real dialog.
void whenModalOpens(std::function<void(QWidget*)> answer) {
  // The timer has no parent; deleteLater frees it after it has answered.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    // Until a modal window is up, each 10 ms tick does nothing, so the timer catches the dialog
    // opened by the call that follows.
    if (QWidget* w = QApplication::activeModalWidget()) {
      // Stopping before the answer keeps this timer from also answering any modal window that
      // opens later.
      timer->stop();
      timer->deleteLater();
      answer(w);
    }
  });
  timer->start();
}

// askYesNo shows the program's TFormMSG rather than a stock box; '\r' becomes '\n' in its label,
// Sí gives true and No gives false.
TEST(DialogMessages, QuestionsUseTheProgramsOwnWindow) {
  TDialogMessages messages;
  whenModalOpens([](QWidget* w) {
    auto* box = qobject_cast<TFormMSG*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->label()->text(), QStringLiteral("¿Borrar?\nSeguro"));
    QTest::mouseClick(box->buttonSi(), Qt::LeftButton);
  });
  EXPECT_TRUE(messages.askYesNo("¿Borrar?\rSeguro"));

  whenModalOpens([](QWidget* w) {
    QTest::mouseClick(qobject_cast<TFormMSG*>(w)->buttonNo(), Qt::LeftButton);
  });
  EXPECT_FALSE(messages.askYesNo("¿Borrar?"));
}

// inputText returns the typed text with its accented letters intact when OK is clicked, and
// std::nullopt on Cancel, even when a starting text was given.
TEST(DialogMessages, InputTextGivesWhatWasTypedOrNothing) {
  TDialogMessages messages;
  whenModalOpens([](QWidget* w) {
    auto* box = qobject_cast<TFormInputText*>(w);
    ASSERT_NE(box, nullptr);
    box->edit()->setText(QStringLiteral("Lista Peña"));
    QTest::mouseClick(box->buttonOk(), Qt::LeftButton);
  });
  EXPECT_EQ(messages.inputText("Brisolde", "Nombre para nueva lista", ""), "Lista Peña");

  whenModalOpens([](QWidget* w) {
    QTest::mouseClick(qobject_cast<TFormInputText*>(w)->buttonCancel(), Qt::LeftButton);
  });
  EXPECT_EQ(messages.inputText("Brisolde", "Nombre", "x"), std::nullopt);
}

// error() uses a stock QMessageBox with the critical icon, still turning '\r' into '\n'.
TEST(DialogMessages, ErrorsAreMessageBoxesWithLineBreaks) {
  TDialogMessages messages;
  QString shown;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  whenModalOpens([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    shown = box->text();
    icon = box->icon();
    box->accept();
  });
  messages.error("No se pudo guardar.\rLa configuración anterior se conserva.");
  EXPECT_EQ(shown, QStringLiteral("No se pudo guardar.\nLa configuración anterior se conserva."));
  EXPECT_EQ(icon, QMessageBox::Critical);
}

// showNotice sizes the frameless window exactly as asked and centres it horizontally on the
// primary screen; the text is kept as given, leading newlines included.
TEST(FormAviso, ShowsTheNoticeCentredAtTheAskedSize) {
  TFormAviso aviso;
  aviso.showNotice(QStringLiteral("\n\nUn momento. Cerrando Morvelt !"), 450, 100);
  EXPECT_TRUE(aviso.isVisible());
  EXPECT_EQ(aviso.size(), QSize(450, 100));
  EXPECT_EQ(aviso.text(), QStringLiteral("\n\nUn momento. Cerrando Morvelt !"));
  EXPECT_TRUE(aviso.windowFlags() & Qt::FramelessWindowHint);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(aviso.geometry().center().x(), screen.center().x());
}

}  // namespace
}  // namespace morvelt
