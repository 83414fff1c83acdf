#pragma once
// Texts that come from files (archetype names, authors, paths) can be any length. Shown in a
// label, list or combo box they are shortened in the middle so that no window takes the width of
// a hostile name; the whole text goes into the tooltip.

#include <QString>

class QLabel;
class QComboBox;

namespace morvelt {

inline constexpr int kShortTextChars = 80;

// The text itself when it has at most maxChars characters, else its start, "…" and its end.
QString shortText(const QString& text, int maxChars = kShortTextChars);

// A label that never asks its window for more width than it is given.
void keepLabelNarrow(QLabel* label);
// A combo box sized by a few characters, not by its longest entry.
void keepComboNarrow(QComboBox* combo, int chars = 24);

}  // namespace morvelt
