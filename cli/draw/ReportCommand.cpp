/*
 * Runs the report subcommand. It parses the options into a TReportRequest, checks that every
 * record can be read, loads settings and the archetype file, and then lets buildReport pull each
 * record through TCliReportRecords before writing RTF or PDF. The TAppState shares rx1, rx2 and
 * the aspect lists: every loadSlot overwrites them, so the report code must use one slot's data
 * before loading the next. A bad command line, an unknown record or a failed write all end with
 * the usage status. Messages recorded by the ephemeris leave the file written but turn the status
 * into the calculation error.
 */
#include "cli/draw/ReportCommand.h"

#include <algorithm>

#include "analysis/Kestrane.h"
#include "analysis/Reports.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/RecordsCommand.h"
#include "cli/draw/DrawSetup.h"
#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/ChartCalc.h"
#include "core/DayNumber.h"
#include "core/Dignities.h"
#include "core/EngineSettings.h"
#include "print/PageDecor.h"
#include "print/PagePainter.h"
#include "print/RtfWriter.h"
#include "records/LoadSubject.h"
#include "records/RecordsStore.h"
#include "records/ui/Clock.h"
#include "text/ArchetypeTexts.h"
#include "text/DMTerms.h"

namespace morvelt::cli {
namespace {

// As many records as the main window has chart slots.
constexpr int kMaxRecords = 9;

// Chosen only from the suffix of --out.
enum class TReportOut { kRtf, kPdf };

// When hasTarget is false, the report's second chart is taken at the current moment.
struct TReportRequest {
  int kind = 0;
  std::string file;
  std::vector<int> records;
  bool hasTarget = false;
  TCivilDateTime target;
  std::string out;
  TReportOut format = TReportOut::kRtf;
  std::string settingsFile;
  TReportOptions options;
};

// The comparison ignores case, so "Informe.PDF" ends with ".pdf".
bool endsWith(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  return sameIgnoringCase(std::string_view(s).substr(s.size() - tail.size()), tail);
}

// Splits on commas. For "2,5": the first pass finds the comma at 1 and parses "2"; the second
// finds none, clamps to size 3 and parses "5"; start becomes 4 and the loop stops. Because the
// loop runs while start equals the size, a trailing comma passes an empty piece to parseInteger.
// Duplicate ids are kept and reported twice.
std::vector<int> recordIds(const std::string& text) {
  std::vector<int> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    ids.push_back(parseInteger(text.substr(start, comma - start), "--record", 1, 2147483647));
    start = comma + 1;
  }
  // The count is checked only after every piece has parsed, so a malformed id is reported before
  // too many ids.
  if (ids.size() > static_cast<std::size_t>(kMaxRecords))
    throw TUsageError{"--record: at most 9 records (one per chart slot)"};
  return ids;
}

TReportRequest reportRequestFrom(const TParsedOptions& o) {
  TReportRequest r;
  r.kind = parseInteger(o.required("kind"), "--kind", 0, kReportCount - 1);
  // Kinds in range that read contacts rather than charts are refused here.
  if (!isChartReport(r.kind))
    throw TUsageError{"--kind: " + std::to_string(r.kind) +
                      " reads Fenwary's loaded contacts; only the chart reports 0-4 and 7 run "
                      "here"};
  r.file = o.required("file");
  r.records = recordIds(o.required("record"));
  if (o.has("target-time") && !o.has("target-date"))
    throw TUsageError{"--target-time needs --target-date"};
  if (const auto d = o.value("target-date")) {
    r.hasTarget = true;
    r.target = parseDate(*d, "--target-date");
    // Noon is the default; parseTime overwrites the clock fields only when --target-time is given.
    r.target.hour = 12;
    if (const auto t = o.value("target-time")) parseTime(*t, "--target-time", r.target);
  }
  r.out = checkedOutFile(o.required("out"));
  if (endsWith(r.out, ".rtf"))
    r.format = TReportOut::kRtf;
  else if (endsWith(r.out, ".pdf"))
    r.format = TReportOut::kPdf;
  else
    throw TUsageError{"--out: '" + r.out + "' must end in .rtf or .pdf"};
  // When --settings is left empty, loadCliSettings falls back to the user's own file.
  if (const auto s = o.value("settings")) r.settingsFile = checkedSettingsFile(*s);
  r.options.info = o.has("info");
  r.options.pageBreak = o.has("page-break");
  r.options.hideNumbers = o.has("hide-numbers");
  return r;
}

// The records of the report stand in the chart slots A, B, ... in the order given; loading one
// computes its chart as Radix 1, the moment of the report as Radix 2 at its place, and their
// aspects as Kestrane searches them.
class TCliReportRecords : public IReportRecords {
 public:
  // Holds references only: app, store, calc and kestrane must outlive it, as the locals of
  // runReportCommand do.
  TCliReportRecords(TAppState& app, TRecordsStore& store, TChartCalc& calc,
                    const TKestraneState& kestrane, std::vector<int> ids, double moment)
      : app_(app),
        store_(store),
        calc_(calc),
        kestrane_(kestrane),
        ids_(std::move(ids)),
        moment_(moment) {}

  std::vector<int> slotRecords() const override { return ids_; }

  // Each call replaces app_.rx1, app_.rx2 and app_.aspects with this slot's charts. An index
  // outside the ids, or a record that fails to load, gives false and leaves the charts of Radix 2
  // untouched.
  bool loadSlot(int slot) override {
    if (slot < 0 || slot >= static_cast<int>(ids_.size())) return false;
    TSettings& s = app_.settings;
    TNewEventDefaults defaults;
    defaults.tz = s.data.TZ;
    defaults.lugarGeoId = s.data.LugarGeoIdDefault;
    defaults.now = moment_;
    // The house placement is wired from the current settings before the subject is computed.
    wireHousePlacement(calc_, s);
    // A true result from loadAndComputeSubject counts as a failure here.
    if (loadAndComputeSubject(store_, calc_, app_.rx1, ids_[static_cast<std::size_t>(slot)],
                              s.data.IdSysHousesNat, false, defaults))
      return false;
    TDataRegistro& rx2 = app_.rx2;
    // Every slot uses the same moment_, so all records are set against one transit chart placed at
    // each record's own place.
    setTransitSubject(rx2, app_.rx1, moment_);
    calc_.compute(rx2, s.data.IdSysHousesDin);
    // This fills the natal, dynamic and cross aspect lists, with Kestrane's aspect options
    // deciding orbs.
    computeAll(app_.aspects, app_.rx1.astro(), rx2.astro(), s.aspNat, s.aspDin, s.aspNatDin,
               kestraneAspectOptions(s, kestrane_));
    return true;
  }

 private:
  TAppState& app_;
  TRecordsStore& store_;
  TChartCalc& calc_;
  const TKestraneState& kestrane_;
  std::vector<int> ids_;
  double moment_;
};

TPageUser pageUserOf(const TSettingsData& data) {
  return {QString::fromStdString(data.UserFirstName), QString::fromStdString(data.UserSurname),
          QString::fromStdString(data.AboutUser)};
}

bool writeReport(const TReportRequest& r, const TReportDocument& doc, const TSettings& settings,
                 std::string& error) {
  QString why;
  const QString path = QString::fromStdString(r.out);
  // The PDF takes the report print kind, the page-number switch and the user's name for the
  // footer. The RTF path needs neither of these.
  const bool ok = r.format == TReportOut::kRtf
                      ? saveRtf(doc.document(), path, &why)
                      : writeDocumentPdf(
                            path, doc.document(),
                            {kPrintReport, r.options.hideNumbers, pageUserOf(settings.data)}, &why);
  // The writer's own reason goes in parentheses after the path.
  if (!ok) error = "cannot write " + r.out + " (" + why.toStdString() + ")";
  return ok;
}

}  // namespace

std::vector<TOptionSpec> reportOptionSpecs() {
  return {
      {"kind", "N",
       "report: 0 sign diagrams, 1 aspect list, 2 signs, 3 items,\n"
       "4 aspects with texts, 7 weighted-points tendencies"},
      {"file", "FILE.zkd", "records file"},
      {"record", "ID[,ID...]", "ids of up to 9 people, reported in this order"},
      {"target-date", "YYYY-MM-DD", "moment of the second chart (default: now)"},
      {"target-time", "HH:MM[:SS]", "its clock time, default 12:00"},
      {"out", "FILE", "document to write: .rtf or .pdf"},
      {"page-break", "", "each record on a new page (\"Salto de página x Reg.\")"},
      {"info", "", "add the archetype file's information block"},
      {"hide-numbers", "", "no page numbers in the PDF (\"Ocultar #\")"},
      {"settings", "FILE.ini", "settings file to report with (default: the user's own)"},
      {"help", "", "this text"},
  };
}

// The option list is generated from reportOptionSpecs, so help and parsing accept the same names.
std::string reportHelp() {
  return "Usage: morvelt-cli report --kind N --file FILE.zkd --record ID[,ID...]\n"
         "                          [--target-date D [--target-time T]] [--page-break]\n"
         "                          [--info] [--hide-numbers] [--settings FILE.ini]\n"
         "                          --out FILE.rtf|FILE.pdf\n"
         "\n"
         "Writes one of Kestrane's chart reports for the given records, as the \" Reportes\"\n"
         "window builds it with the program's settings (its settings file when there is one,\n"
         "the defaults otherwise) and the archetype file in use. A PDF has the pages of the\n"
         "print preview: A4, header with the page numbers, footer with the user's name.\n"
         "Needs no display.\n"
         "\n"
         "Options:\n" +
         describeOptions(reportOptionSpecs()) +
         "\n"
         "Exit status: 0 written; 1 written, but the ephemeris reported an error (stderr\n"
         "says which); 2 wrong command line, unknown record or the file could not be made.\n"
         "\n"
         "Example: morvelt-cli report --kind 3 --file Datos.zkd --record 2,5 --out informe.rtf\n";
}

int runReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TReportRequest request;
  try {
    const TParsedOptions options = parseOptions(args, reportOptionSpecs());
    if (options.has("help")) {
      out << reportHelp();
      return kExitOk;
    }
    // Parsing stays inside the try so that every refusal from reportRequestFrom ends as a usage
    // error.
    request = reportRequestFrom(options);
  } catch (const TUsageError& e) {
    return usageError("report", e, err);
  }

  ensureGuiApplication();
  TRecordedMessages messages;
  TAppState app(cliFolders(), messages);
  // The default rulership matrix must be set before the settings load, since it fills the cells
  // the file lacks.
  app.matDigDefault = rulershipMatrix(kDefaultRulershipSystem);
  loadCliSettings(app.settings, app.folders, request.settingsFile, app.matDigDefault);
  // Kestrane starts with the ten planets of both charts selected; the aspect reports list what
  // its filter shows.
  selectPlanets(app.settings);

  // Every record is checked before anything is written: one that cannot be charted names the
  // field and nothing is made.
  TRecordsStore store(&messages);
  // The records file is opened and each id is read without charting. The first failure becomes a
  // usage error and nothing is built or written.
  try {
    openRecordsOrThrow(store, request.file);
    for (int id : request.records)
      if (const auto row = store.readSubject(id, false, {}); !row)
        throw TUsageError{terminalText(row.error().text)};
  } catch (const TUsageError& e) {
    return recordRefused("report", e, err);
  }

  TDM_Terms terms(app.folders.archetypesDir);
  // The archetype file named in the settings is used when it can be; otherwise the shipped default
  // is used. A note about the choice is printed and the run continues.
  const auto archetypes =
      terms.chooseInUse(app.settings.data.FileARQ, app.folders.dataDir + kDefaultArchetypeFileName);
  if (!archetypes.note.empty())
    err << "morvelt-cli report: note: " << terminalText(archetypes.note) << "\n";

  TChartCalc calc(app.ephemeris, messages);
  const TKestraneState kestrane;
  // One moment serves the whole report: the given civil date and time encoded as a day number, or
  // now.
  const double moment = request.hasTarget ? encodeDayNumber(request.target) : nowDayNumber();
  TCliReportRecords records(app, store, calc, kestrane, request.records, moment);
  TReportContext context;
  context.app = &app;
  context.state = &kestrane;
  // When no archetype file loaded, the report is built without archetype texts.
  context.archetypes = terms.inUse().loaded() ? &terms.inUse() : nullptr;
  context.records = &records;
  TReportDocument doc;
  buildReport(doc, request.kind, request.options, context);

  std::string error;
  // A failed write exits with the usage status, 2, as the help text states.
  if (!writeReport(request, doc, app.settings, error)) {
    err << "morvelt-cli report: " << error << "\n";
    return kExitUsage;
  }
  // Messages are reported only after the file is written. The ephemeris's last error is appended
  // to each of them, so it repeats when there are several.
  for (const auto& m : messages.shown) {
    err << "morvelt-cli report: error: " << terminalText(m.text);
    if (!app.ephemeris.lastError().empty()) err << " (" << app.ephemeris.lastError() << ")";
    err << "\n";
  }
  return messages.shown.empty() ? kExitOk : kExitCalcError;
}

}  // namespace morvelt::cli
