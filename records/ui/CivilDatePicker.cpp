/*
 * Keeps the three numbers of a date behind an input mask and gives them back only when every part
 * parses. A left click that selects nothing selects the whole day, month or year at the cursor, so
 * the digits typed next replace that part.
 */
#include "records/ui/CivilDatePicker.h"

#include <QMouseEvent>
#include <QStringList>

namespace morvelt {
namespace {

// Start and length of day, month and year in "dd/mm/aaaa".
struct TPart {
  int start;
  int length;
};
// These offsets follow the mask "00/00/0000", with the slashes at positions 2 and 5.
constexpr TPart kParts[] = {{0, 2}, {3, 2}, {6, 4}};

}  // namespace

TCivilDatePicker::TCivilDatePicker(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QStringLiteral("00/00/0000;_"));
  setToolTip(QStringLiteral("Día/mes/año; el año antes de Cristo con «a. C.» al lado"));
  setTypedDate({});
}

std::optional<TTypedDate> TCivilDatePicker::typedDate() const {
  const QStringList parts = text().split(QLatin1Char('/'));
  if (parts.size() != 3) return std::nullopt;
  int values[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    values[i] = parts[i].trimmed().toInt(&ok);
    // A part left empty after trimming counts as untyped, so the whole date is refused.
    if (!ok || parts[i].trimmed().isEmpty()) return std::nullopt;
  }
  // Day and month ranges are not checked here. Only a year below 1 is refused, since years count
  // from 1 within their era.
  if (values[2] < 1) return std::nullopt;
  return TTypedDate{values[0], values[1], values[2]};
}

void TCivilDatePicker::setTypedDate(const TTypedDate& d) {
  setText(QStringLiteral("%1/%2/%3")
              .arg(d.day, 2, 10, QLatin1Char('0'))
              .arg(d.month, 2, 10, QLatin1Char('0'))
              .arg(d.year, 4, 10, QLatin1Char('0')));
}

void TCivilDatePicker::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || hasSelectedText()) return;
  const int at = cursorPosition();
  for (const TPart& p : kParts)
    if (at >= p.start && at <= p.start + p.length) {
      setSelection(p.start, p.length);
      return;
    }
}

}  // namespace morvelt
