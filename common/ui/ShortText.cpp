/*
 * Shortens long texts in the middle and stops labels and combo boxes from widening their windows.
 */
#include "common/ui/ShortText.h"

#include <QComboBox>
#include <QLabel>
#include <QSizePolicy>

namespace morvelt {

QString shortText(const QString& text, int maxChars) {
  if (text.size() <= maxChars || maxChars < 3) return text;
  // The ellipsis takes one place: for 80 this keeps 39 leading and 40 trailing characters.
  const int head = (maxChars - 1) / 2;
  const int tail = maxChars - 1 - head;
  return text.left(head) + QChar(0x2026) + text.right(tail);
}

void keepLabelNarrow(QLabel* label) {
  QSizePolicy p = label->sizePolicy();
  p.setHorizontalPolicy(QSizePolicy::Ignored);
  label->setSizePolicy(p);
  label->setMinimumWidth(0);
}

void keepComboNarrow(QComboBox* combo, int chars) {
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(chars);
}

}  // namespace morvelt
