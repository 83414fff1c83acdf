#pragma once
// "Eclipses": the solar and lunar eclipses of a span of years with their kind, greatest moment,
// magnitude and, for the solar ones, where they are greatest; choosing one makes its moment the
// moment of the dynamic chart.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/Eclipses.h"

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace morvelt {

class IMessages;

inline constexpr const char* kEclipsesTitle = "Eclipses";
// The longest span one search covers, in years.
inline constexpr int kEclipseSpanYears = 50;

// "Central en 12°34' N, 45°06' O", "Máximo en ..." for a partial one, "" for a lunar eclipse.
std::string eclipsePlaceText(const TEclipse& e);
// "2024-04-08 18:17:16"
std::string eclipseMomentText(const TEclipse& e);

class TFormEclipses : public QWidget {
  Q_OBJECT
 public:
  // chosen: the greatest moment (day number, UT) and the eclipse's title.
  TFormEclipses(TEphemeris& ephemeris, IMessages& messages,
                std::function<void(double, const std::string&)> chosen, int currentYear,
                QWidget* parent = nullptr);
  // "Calcular": the eclipses of the years and kind chosen.
  void calculate();
  // Row of the table made the event moment (double click or Enter).
  void choose(int row);

  QSpinBox* firstYear() const { return from_; }
  QSpinBox* lastYear() const { return to_; }
  QComboBox* kind() const { return kind_; }
  QTableWidget* table() const { return table_; }
  QLabel* countLabel() const { return count_; }
  const std::vector<TEclipse>& eclipses() const { return eclipses_; }

 private:
  TEphemeris& ephemeris_;
  IMessages& messages_;
  std::function<void(double, const std::string&)> chosen_;
  std::vector<TEclipse> eclipses_;
  QSpinBox* from_ = nullptr;
  QSpinBox* to_ = nullptr;
  QComboBox* kind_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* count_ = nullptr;
};

}  // namespace morvelt
