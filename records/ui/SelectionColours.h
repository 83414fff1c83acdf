#pragma once
// The selected entry of the place and country lists: navy text on yellow, focused or not, as
// everywhere in the records windows.

#include <QColor>
#include <QListWidget>
#include <QPalette>

namespace morvelt {

inline void paintSelection(QListWidget* list) {
  QPalette p = list->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Highlight, Qt::yellow);
    p.setColor(group, QPalette::HighlightedText, QColor(0, 0, 128));
  }
  list->setPalette(p);
}

}  // namespace morvelt
