#pragma once
// Tool window "Contactos Día": the contacts of the chosen day by strength band and order, and the
// archetype texts of the selected contact.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "timeseries/Fenwary.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTextBrowser;

namespace morvelt {

class TArchetypeTexts;

class TFenwaryDayContactsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TFenwaryDayContactsWindow(const TArchetypeTexts* texts, QWidget* parent = nullptr);

  void setData(const TFenwaryData& data, const TFenwaryFilter& filter, std::int32_t day);
  // The texts of the details panel; null shows no texts.
  void setTexts(const TArchetypeTexts* texts);
  QListWidget* list() const { return list_; }
  QComboBox* comboBand() const { return band_; }
  QComboBox* comboSort() const { return sort_; }
  QTextBrowser* details() const { return details_; }
  QLabel* header() const { return header_; }

 signals:
  void optionsChanged();

 private:
  void showDetails(int row);

  const TArchetypeTexts* texts_;
  const TFenwaryData* data_ = nullptr;
  std::vector<TDayContact> rows_;
  QComboBox* band_ = nullptr;
  QComboBox* sort_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* header_ = nullptr;
  QLabel* positions_ = nullptr;
  QTextBrowser* details_ = nullptr;
};

// The archetype texts of one contact, in the order of the details panel.
std::vector<std::string> contactArchetypeLines(const TArchetypeTexts& texts,
                                               const TFenwaryData& data, const TTendencia& c);

}  // namespace morvelt
