#pragma once
// The program state of a known pair of charts for the analysis tests: a natal chart of 15 June
// 1980, 14:30 (UTC+2) in Madrid and the transits of 1 March 2024, 12:00 UTC, computed through the
// real calculation with the shipped aspect sets, and the shipped archetype file in use.

#include <memory>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/AspectSetFile.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "text/DMTerms.h"

namespace morvelt::testing {

inline void setKnownSubject(TDataRegistro& s, int id, const char* name, const TCivilDateTime& local,
                            double tz) {
  s.data.id = id;
  s.data.displayName = name;
  s.evento.dateEvento = encodeDayNumber(local);
  s.evento.tz = tz;
  s.lugar.id = 1;
  s.lugar.nombre = "Madrid";
  s.lugar.pais = "España";
  s.lugar.lat = 40.4168;
  s.lugar.lon = 3.7038;  // stored west positive
}

struct TKnownCharts {
  explicit TKnownCharts(const std::string& documents = "/nonexistent/")
      : app(makeFolders(MORVELT_DATA_DIR, documents, documents), messages) {
    app.matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
    resetSettings(app.settings, app.folders, app.matDigDefault);
    const std::string folder = std::string(MORVELT_SOURCE_DIR) + "/data/templates/";
    loadAspectSetFile(aspectSetFilePath(folder, "DataAspNat"), "DataAspNat", app.settings.aspNat);
    loadAspectSetFile(aspectSetFilePath(folder, "DataAspDin"), "DataAspDin", app.settings.aspDin);
    loadAspectSetFile(aspectSetFilePath(folder, "DataAspNatDin"), "DataAspNatDin",
                      app.settings.aspNatDin);
    for (TViewList* list : {&app.settings.viewNat, &app.settings.viewTra})
      for (TView& v : *list) v.shown = true;
    setKnownSubject(app.rx1, 7, "Ana Prueba", {1980, 6, 15, 14, 30, 0, 0}, 2.0);
    setKnownSubject(app.rx2, 0, "[ Ahora ]", {2024, 3, 1, 12, 0, 0, 0}, 0.0);
    compute();
    terms.setFolder(MORVELT_DATA_DIR);
    terms.scan();
    terms.loadInUse(std::string(MORVELT_DATA_DIR) + "/Tundrel_C1_001_v.1.0.arq");
  }

  void compute() {
    TChartCalc calc(app.ephemeris, messages);
    wireHousePlacement(calc, app.settings);
    calc.compute(app.rx1, 0);
    calc.compute(app.rx2, 0);
    computeAll(app.aspects, app.rx1.astro(), app.rx2.astro(), app.settings.aspNat,
               app.settings.aspDin, app.settings.aspNatDin, aspectOptions(app.settings));
  }

  TRecordedMessages messages;
  TAppState app;
  TDM_Terms terms;
};

}  // namespace morvelt::testing
