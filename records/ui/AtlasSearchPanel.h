#pragma once
// "Atlas mundial": the world atlas searched while the user types, beside the records file's own
// places. Choosing a place (double click, Enter or "Agregar al archivo") hands it to the window
// that shows the panel, which adds it to the file's places.

#include <QGroupBox>
#include <vector>

#include "records/Atlas.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace morvelt {

class TAtlasSearchPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit TAtlasSearchPanel(const TAtlas& atlas, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  QListWidget* results() const { return results_; }
  const std::vector<TAtlasPlace>& found() const { return found_; }

 signals:
  void placeChosen(const morvelt::TAtlasPlace& place);

 private:
  void runSearch();
  void chooseCurrent();

  const TAtlas& atlas_;
  std::vector<TAtlasPlace> found_;
  QLineEdit* search_ = nullptr;
  QListWidget* results_ = nullptr;
  QPushButton* add_ = nullptr;
  QLabel* count_ = nullptr;
};

// "Nueva York (New York City), New York, Estados Unidos · 40.71 N 74.01 O · America/New_York"
std::string atlasEntryText(const TAtlasPlace& place);

}  // namespace morvelt
