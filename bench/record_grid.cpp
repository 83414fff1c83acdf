// The main window's record grid over a file of 100 000 people, made by the benchmark itself:
// the time until the first rows are painted after the file is opened, the time from a key typed
// into the name filter until the grid is painted again, and one page scrolled down.
// Goals: first rows and a typed key each within a frame or two (about 33 ms).
// "bench_record_grid --make-file PATH" only writes the file, for looking at the program by hand.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BigRecordsFile.h"
#include "bench/TempFolder.h"
#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "mainwin/ui/PanelData.h"

using namespace morvelt;

namespace {

struct TGridBench {
  TGridBench() {
    const std::string path = dir.file("Grande.zkd");
    bench::writeBigRecordsFile(path);
    const std::string base = dir.path().string();
    state = std::make_unique<TAppState>(makeFolders(base, base, base), messages);
    state->settings.data.FileZKD = path;
    panel = std::make_unique<TPanelData>(*state);
    panel->resize(285, 900);
    panel->show();
    QApplication::processEvents();
    grid = panel->grid();
    firstName = panel->findChild<QLineEdit*>(QStringLiteral("EditFFn"));
  }
  // The panel goes before the state it reads; the folder, declared first, goes last.
  ~TGridBench() { panel.reset(); }
  // Paints the grid now into an image, as the next frame would paint the screen: the view asks
  // for the rows it shows.
  void paint() { benchmark::DoNotOptimize(grid->grab()); }

  bench::TTempFolder dir{"record-grid"};
  TRecordedMessages messages;
  std::unique_ptr<TAppState> state;
  std::unique_ptr<TPanelData> panel;
  QTableView* grid = nullptr;
  QLineEdit* firstName = nullptr;
};

// Made by main() once the application exists and destroyed before it: the panel is a widget and
// cannot outlive the QApplication (a static fixture crashed the program at exit).
TGridBench* gGridBench = nullptr;

TGridBench& gridBench() { return *gGridBench; }

void BM_GridOpenToFirstRows(benchmark::State& s) {
  TGridBench& b = gridBench();
  for (auto _ : s) {
    b.panel->openDataFile(TResetKind::kLight);
    b.paint();
  }
  s.counters["rows"] = b.grid->model()->rowCount();
}
BENCHMARK(BM_GridOpenToFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GridNameKeystroke(benchmark::State& s) {
  TGridBench& b = gridBench();
  b.panel->openDataFile(TResetKind::kLight);
  const char* typed[] = {"No",        "Nom",      "Nomb",    "Nombre1", "Nombre12",
                         "Nombre123", "Nombre12", "Nombre1", "Nomb",    "Nom"};
  int k = 0;
  for (auto _ : s) {
    b.firstName->setText(QString::fromUtf8(typed[k++ % 10]));
    b.paint();
  }
  b.firstName->clear();
}
BENCHMARK(BM_GridNameKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GridScrollOnePage(benchmark::State& s) {
  TGridBench& b = gridBench();
  b.panel->openDataFile(TResetKind::kLight);
  QScrollBar* bar = b.grid->verticalScrollBar();
  for (auto _ : s) {
    bar->setValue(
        bar->value() + bar->pageStep() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    b.paint();
  }
}
BENCHMARK(BM_GridScrollOnePage)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--make-file") {
    bench::writeBigRecordsFile(argv[2]);
    return 0;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    TGridBench fixture;
    gGridBench = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    gGridBench = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
