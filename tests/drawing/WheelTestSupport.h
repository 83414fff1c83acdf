#pragma once
// Charts for the wheel tests: computed from fixed moments through the real calculation, so the
// layout is checked on the numbers the program really draws.

#include <memory>

#include "common/RecordedMessages.h"
#include "core/AspectSet.h"
#include "core/AspectSetFile.h"
#include "core/Aspects.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "drawing/WheelInput.h"

namespace morvelt::test {

// A natal chart and a transit chart with their three aspect lists, ready to be drawn.
struct TWheelCharts {
  TDataRegistro rx1;
  TDataRegistro rx2;
  TAspectSet setNat = makeAspectSet();
  TAspectSet setDin = makeAspectSet();
  TAspectSet setNatDin = makeAspectSet();
  TAspectLists lists;

  TWheelInput input() const {
    TWheelInput in;
    in.rx1 = &rx1;
    in.rx2 = &rx2;
    in.aspNat = &lists.natal;
    in.aspDin = &lists.dynamic;
    in.aspNatDin = &lists.cross;
    in.setNat = &setNat;
    in.setDin = &setDin;
    in.setNatDin = &setNatDin;
    return in;
  }
};

inline void setSubject(TDataRegistro& s, int id, const char* name, const TCivilDateTime& local,
                       double tz, double lat, double lonEast) {
  s.data.id = id;
  s.data.displayName = name;
  s.evento.dateEvento = encodeDayNumber(local);
  s.evento.tz = tz;
  s.lugar.id = 1;
  s.lugar.nombre = "Madrid";
  s.lugar.pais = "España";
  s.lugar.lat = lat;
  s.lugar.lon = -lonEast;
}

// The aspect sets the program ships.
inline void loadShippedSets(TWheelCharts& c) {
  const std::string folder = std::string(MORVELT_SOURCE_DIR) + "/data/templates/";
  loadAspectSetFile(aspectSetFilePath(folder, "DataAspNat"), "DataAspNat", c.setNat);
  loadAspectSetFile(aspectSetFilePath(folder, "DataAspDin"), "DataAspDin", c.setDin);
  loadAspectSetFile(aspectSetFilePath(folder, "DataAspNatDin"), "DataAspNatDin", c.setNatDin);
}

// Natal 15 Jun 1980 14:30 (UTC+2) in Madrid by default; transits 1 Mar 2024 12:00 UTC; the
// shipped aspect sets.
inline std::unique_ptr<TWheelCharts> makeWheelCharts(const TCivilDateTime& birth = {1980, 6, 15, 14,
                                                                                    30, 0, 0},
                                                     double tz = 2.0, double lat = 40.4168,
                                                     double lonEast = -3.7038) {
  auto c = std::make_unique<TWheelCharts>();
  setSubject(c->rx1, 7, "Ana Prueba", birth, tz, lat, lonEast);
  setSubject(c->rx2, 0, "[ Ahora ]", {2024, 3, 1, 12, 0, 0, 0}, 0.0, 40.4168, -3.7038);
  TEphemeris eph;
  TRecordedMessages messages;
  TChartCalc calc(eph, messages);
  calc.compute(c->rx1, 0);
  calc.compute(c->rx2, 0);
  loadShippedSets(*c);
  computeAll(c->lists, c->rx1.astro(), c->rx2.astro(), c->setNat, c->setDin, c->setNatDin,
             TAspectOptions{});
  return c;
}

}  // namespace morvelt::test
