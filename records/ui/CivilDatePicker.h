#pragma once
// A date typed as "dd/mm/aaaa" for any year of history: Qt's date pickers stop at year 100 and
// know one calendar at a time, a birth of 44 BC or of 1500 in the Julian calendar needs neither
// limit. The era ("d. C." or "a. C.") and the calendar are chosen beside it; this field only
// holds the three numbers. A click selects the part under the pointer (day, month or year), so
// the digits typed next replace it.

#include <QLineEdit>
#include <optional>

namespace morvelt {

struct TTypedDate {
  int day = 1;
  int month = 1;
  int year = 1;  // as written, counted from 1 within its era
};

class TCivilDatePicker : public QLineEdit {
  Q_OBJECT
 public:
  explicit TCivilDatePicker(QWidget* parent = nullptr);

  // The three numbers when all are typed; nothing while a part is missing. Whether they make a
  // date of a calendar is for the caller to say.
  std::optional<TTypedDate> typedDate() const;
  void setTypedDate(const TTypedDate& date);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace morvelt
