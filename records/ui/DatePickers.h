#pragma once
// Date and time pickers that take typing after a single click: a click selects the part of the
// date under the pointer (day, month, year, hour...), so the digits typed next replace it. A
// plain Qt picker only inserts at the cursor, which a full part refuses, so the user had to
// double-click first.

#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QTimeEdit>

namespace morvelt {

template <class Base>
class TClickSelectsSection : public Base {
 public:
  explicit TClickSelectsSection(QWidget* parent = nullptr) : Base(parent) {
    this->lineEdit()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == this->lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        !this->lineEdit()->hasSelectedText()) {
      // After the line edit has moved its cursor, which tells the picker the part clicked.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (this->currentSection() != QDateTimeEdit::NoSection)
              this->setSelectedSection(this->currentSection());
          },
          Qt::QueuedConnection);
    }
    return Base::eventFilter(watched, event);
  }
};

using TDatePicker = TClickSelectsSection<QDateEdit>;
using TTimePicker = TClickSelectsSection<QTimeEdit>;

}  // namespace morvelt
