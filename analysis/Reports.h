#pragma once
// The text reports of Kestrane's " Reportes" window: chart reports over the records of the nine
// chart slots (distributions, aspect lists, sign, item and aspect archetypes, aspect tendencies)
// and the contact reports of Fenwary, built as documents with named styles.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "analysis/FenwaryReports.h"
#include "print/ReportDocument.h"

namespace morvelt {

struct TAppState;
struct TKestraneState;
class TArchetypeTexts;

inline constexpr int kReportCount = 9;
// "Gráfico Tendencias Signos 001" .. "Contactos 1 a 1 Fenwary", in the order of their list.
std::string_view reportName(int kind);
// Whether a report goes over the records of the chart slots (kinds 0-4 and 7).
bool isChartReport(int kind);

struct TReportOptions {
  bool info = false;              // "Mostrar INFO de plantilla"
  bool pageBreak = false;         // "Salto de página x Reg."
  bool colours = false;           // "Colores"
  bool hideNumbers = false;       // "Ocultar #" (read by printing)
  bool aspectDescription = true;  // "Descripción aspecto" (report 4)
  bool aspectDetails = true;      // "Detalles aspecto" (report 4)
  // Report 7: "Orbe", "Orbe máximo", "Fuerza", "PP (peso ponderado)", "Gráfico".
  bool tendOrb = true;
  bool tendMaxOrb = false;
  bool tendStrength = true;
  bool tendPP = true;
  bool tendGraph = false;
  // Reports 5, 6 and 8 over Fenwary's contacts.
  TFenwaryReportOptions fenwary;
};

// Where the records of a chart report come from: the chart slots of the main window.
class IReportRecords {
 public:
  virtual ~IReportRecords() = default;
  // The record ids of the nine slots A..I in order; 0 or less for an empty slot.
  virtual std::vector<int> slotRecords() const = 0;
  // Loads a slot's record as the loaded record, so its chart, aspects and house placement are
  // current in the program state. False when it could not be loaded.
  virtual bool loadSlot(int slot) = 0;
  // The report is done: the charts go back to what the user had loaded.
  virtual void finished() {}
};

// The slots through functions, as the program hands them over.
class TReportRecordsFunctions : public IReportRecords {
 public:
  std::function<std::vector<int>()> records;
  std::function<bool(int)> load;
  std::function<void()> done;
  std::vector<int> slotRecords() const override { return records ? records() : std::vector<int>{}; }
  bool loadSlot(int slot) override { return load && load(slot); }
  void finished() override {
    if (done) done();
  }
};

// Fenwary's loaded contact data; the reports over it need a file loaded in Fenwary.
class IFenwaryContacts {
 public:
  virtual ~IFenwaryContacts() = default;
  virtual TFenwaryContactsView view() const = 0;
  bool loaded() const { return view().loaded(); }
};

// Fenwary's data through a function, as the program hands it over.
class TFenwaryContactsFunction : public IFenwaryContacts {
 public:
  std::function<TFenwaryContactsView()> get;
  TFenwaryContactsView view() const override { return get ? get() : TFenwaryContactsView{}; }
};

struct TReportContext {
  TAppState* app = nullptr;
  const TKestraneState* state = nullptr;
  const TArchetypeTexts* archetypes = nullptr;  // nullptr: no archetype file in use
  IReportRecords* records = nullptr;
  const IFenwaryContacts* fenwary = nullptr;
};

// Builds a report into doc (cleared first).
void buildReport(TReportDocument& doc, int kind, const TReportOptions& options,
                 TReportContext& context);

// The counts of the four distributions of a chart over its shown items: signs (12), elements
// (4), qualities (3), interests (4).
struct TDistributions {
  std::array<int, 12> signs{};
  std::array<int, 4> elements{};
  std::array<int, 3> qualities{};
  std::array<int, 4> interests{};
};

}  // namespace morvelt
