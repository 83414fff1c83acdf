#pragma once
// Driving real windows from a test: typing any text and answering the modal window that the
// next click opens.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace morvelt::testing {

// keyClicks only knows ASCII; accented letters go in as key events carrying their text.
inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text)
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Replaces the text of a line edit the way a user does: select all, then type.
inline void retype(QWidget* w, const QString& text) {
  w->setFocus();
  QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Delete);
  typeText(w, text);
}

// Runs f on the modal window of type T that the next action opens. f must close it.
template <class T>
void whenModal(std::function<void(T*)> f) {
  QTimer::singleShot(0, [f] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!w) {
      ADD_FAILURE() << "the expected window did not open";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    f(w);
  });
}

template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  if (!c) ADD_FAILURE() << "no child " << name;
  return c;
}

// A radio button or check box reacts only on its indicator and text, not on the whole width
// its layout gives it: click the indicator.
inline void clickRadio(QAbstractButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Clicks the entry of a list whose text contains `part`; false when there is none.
inline bool clickEntry(QListWidget* list, const QString& part) {
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    if (item->text().contains(part)) {
      list->scrollToItem(item);
      const QRect r = list->visualItemRect(item);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
      return list->currentItem() == item;
    }
  }
  return false;
}

}  // namespace morvelt::testing
