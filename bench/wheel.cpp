// One full paint of the wheel into an 800 x 800 image: two charts, their aspects with the shipped
// aspect sets, every default layer. The goal is under 10 ms, so that stepping the charts every
// 50 ms stays smooth. Compared with filling the same image, the least any paint costs.

#include "drawing/Wheel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "common/RecordedMessages.h"
#include "core/AspectSetFile.h"
#include "core/Aspects.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Ephemeris.h"
#include "drawing/GlyphFont.h"

namespace {

using namespace morvelt;

struct TBenchCharts {
  TDataRegistro rx1, rx2;
  TAspectSet setNat = makeAspectSet(), setDin = makeAspectSet(), setNatDin = makeAspectSet();
  TAspectLists lists;
};

TBenchCharts& charts() {
  static TBenchCharts b;
  static bool done = false;
  if (!done) {
    done = true;
    auto set = [](TDataRegistro& s, int id, const TCivilDateTime& t, double tz) {
      s.data.id = id;
      s.data.displayName = "Prueba";
      s.evento.dateEvento = encodeDayNumber(t);
      s.evento.tz = tz;
      s.lugar.lat = 40.4168;
      s.lugar.lon = 3.7038;
    };
    set(b.rx1, 7, {1980, 6, 15, 14, 30, 0, 0}, 2.0);
    set(b.rx2, 0, {2024, 3, 1, 12, 0, 0, 0}, 0.0);
    TEphemeris eph;
    TRecordedMessages messages;
    TChartCalc calc(eph, messages);
    calc.compute(b.rx1, 0);
    calc.compute(b.rx2, 0);
    const std::string folder = std::string(MORVELT_DATA_DIR) + "/templates/";
    loadAspectSetFile(aspectSetFilePath(folder, "DataAspNat"), "DataAspNat", b.setNat);
    loadAspectSetFile(aspectSetFilePath(folder, "DataAspDin"), "DataAspDin", b.setDin);
    loadAspectSetFile(aspectSetFilePath(folder, "DataAspNatDin"), "DataAspNatDin", b.setNatDin);
    computeAll(b.lists, b.rx1.astro(), b.rx2.astro(), b.setNat, b.setDin, b.setNatDin, {});
  }
  return b;
}

TWheelInput input() {
  auto& c = charts();
  TWheelInput in;
  in.rx1 = &c.rx1;
  in.rx2 = &c.rx2;
  in.aspNat = &c.lists.natal;
  in.aspDin = &c.lists.dynamic;
  in.aspNatDin = &c.lists.cross;
  in.setNat = &c.setNat;
  in.setDin = &c.setDin;
  in.setNatDin = &c.setNatDin;
  return in;
}

void BM_FillOnly(benchmark::State& state) {
  QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_FillOnly)->Unit(benchmark::kMillisecond);

// One full paint into an 800 x 800 image per iteration; reports the aspects drawn.
void paintRepeatedly(benchmark::State& state, const TWheelInput& in) {
  QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
  int aspects = 0;
  for (auto _ : state) {
    QPainter p(&image);
    aspects = paintWheel(p, image.rect(), in).aspectCount;
    p.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["aspects"] = aspects;
}

void BM_WheelPaint800(benchmark::State& state) { paintRepeatedly(state, input()); }
BENCHMARK(BM_WheelPaint800)->Unit(benchmark::kMillisecond);

// The same without the aspect glyphs: how much of a paint the glyph at each line's middle costs.
void BM_WheelPaint800NoAspectGlyphs(benchmark::State& state) {
  TWheelInput in = input();
  in.options.ViewIconAsp = false;
  paintRepeatedly(state, in);
}
BENCHMARK(BM_WheelPaint800NoAspectGlyphs)->Unit(benchmark::kMillisecond);

// Without any aspect line: rings, cusps, items and texts only.
void BM_WheelPaint800NoAspects(benchmark::State& state) {
  TWheelInput in = input();
  in.options.ViewAspDraw = false;
  paintRepeatedly(state, in);
}
BENCHMARK(BM_WheelPaint800NoAspects)->Unit(benchmark::kMillisecond);

void BM_WheelPaintAllLayers(benchmark::State& state) {
  TWheelInput in = input();
  auto& o = in.options;
  o.ViewGrados = o.ViewDeca = o.ViewDodeca = o.ViewEjesNat = o.ViewEjesDin = true;
  o.ViewPosCuspDin = o.ViewPosRx = o.ViewPosCuspRx1 = o.ViewAspDrawNatDin = true;
  paintRepeatedly(state, in);
}
BENCHMARK(BM_WheelPaintAllLayers)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  registerGlyphFont(MORVELT_DATA_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
