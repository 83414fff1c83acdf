#pragma once
// The three reports over the contacts loaded in Fenwary: the contacts day by day ("Contactos
// Fenwary"), the strongest transits each natal point receives between two dates ("Tendencias
// Mensuales Tránsitos") and the contact ranges of every natal point with every transit item
// ("Contactos 1 a 1 Fenwary").

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "print/ReportDocument.h"
#include "timeseries/Fenwary.h"

namespace morvelt {

// What the reports read of Fenwary: its loaded contacts, the window's filters and the aggregates
// under them, and its peak settings.
struct TFenwaryContactsView {
  const TFenwaryData* data = nullptr;
  const TFenwaryFilter* filter = nullptr;
  const TFenwaryAggregates* aggregates = nullptr;
  int peakValue = 50;     // "SEValPico"
  bool viewMedia = true;  // "CBViewMedia"
  std::string subject;    // whose contacts: the loaded files
  bool loaded() const { return data && !data->empty() && filter && aggregates; }
};

struct TFenwaryReportOptions {
  // "Contactos Fenwary"
  bool graph = false;        // "Gráfico tendencias"
  bool allContacts = false;  // "Todos los contactos": every loaded day, no item or angle filter
  bool dayDetails = true;    // "Detalle contactos día"
  bool onlyPeaks = false;    // "Solo fechas pico"
  bool over50 = false;       // "Contactos pico (> 50%)"
  // "Tendencias Mensuales Tránsitos": the two dates (0: the window's) and "Primeros aspectos:".
  std::int32_t from = 0;
  std::int32_t to = 0;
  int top = 5;
};

void fenwaryContactsReport(TReportDocument& doc, const TFenwaryContactsView& view,
                           const TFenwaryReportOptions& options);
void fenwaryMonthlyReport(TReportDocument& doc, const TFenwaryContactsView& view,
                          const TFenwaryReportOptions& options);
void fenwaryOneToOneReport(TReportDocument& doc, const TFenwaryContactsView& view);

// The day totals from the day before `first` to the day after `last` as bars, peak days in red.
QImage trendPicture(const std::vector<TTendenciaFecha>& days, std::int32_t first,
                    std::int32_t last);

}  // namespace morvelt
