/*
 * Runs the wheel subcommand. It parses the options into a TWheelRequest, computes Radix 1 from a
 * stored record or from the moment options, and optionally computes a transit Radix 2 at the same
 * place. It then computes aspect lists, trims them to the ten planets and hands everything to
 * writeWheelPicture through a TWheelInput. TWheelInput holds only pointers to the local charts,
 * lists and settings, so they must stay alive until the picture is written. The exit status
 * follows the same rules as the report command.
 */
#include "cli/draw/WheelCommand.h"

#include <QPainter>
#include <filesystem>
#include <memory>

#include "cli/ChartCommand.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/RecordsCommand.h"
#include "cli/draw/DrawSetup.h"
#include "common/RecordedMessages.h"
#include "core/Aspects.h"
#include "core/ChartCalc.h"
#include "core/Ephemeris.h"
#include "core/Folders.h"
#include "core/Settings.h"
#include "drawing/GlyphFont.h"
#include "drawing/Wheel.h"
#include "drawing/WheelPicture.h"
#include "drawing/WheelSettings.h"

namespace morvelt::cli {
namespace {

struct TWheelRequest {
  bool fromRecord = false;
  std::string file;
  int record = 0;
  // In record mode, only houseSystem is filled here.
  TChartRequest chart;  // when not from a record
  bool houseGiven = false;
  bool hasTarget = false;
  TCivilDateTime target;
  int size = 800;
  std::string out;
  TPictureKind kind = TPictureKind::kPng;
  std::string settingsFile;  // empty: the user's own
  bool cuspAspects = false;
};

// Giving either --file or --record switches to record mode, which then needs both and refuses
// every moment option. --houses is parsed in record mode only; outside it, chartRequestFrom
// handles it.
TWheelRequest wheelRequestFrom(const TParsedOptions& o) {
  TWheelRequest r;
  r.fromRecord = o.has("file") || o.has("record");
  if (r.fromRecord) {
    if (!o.has("file") || !o.has("record")) throw TUsageError{"--file and --record go together"};
    for (const char* chartOnly : {"date", "time", "tz", "gmt", "lat", "lon", "place", "country"})
      if (o.has(chartOnly))
        throw TUsageError{std::string("--") + chartOnly +
                          " cannot be combined with --file/--record (the record has its moment)"};
    r.file = o.required("file");
    // Record ids may be 0 here, unlike the report command, which starts at 1.
    r.record = parseInteger(o.required("record"), "--record", 0, 2147483647);
    if (const auto h = o.value("houses")) r.chart.houseSystem = houseSystemArgument(*h);
  } else {
    r.chart = chartRequestFrom(o);
  }
  // Checked for both modes, so the natal chart uses the given system over the settings' natal
  // system.
  r.houseGiven = o.has("houses");
  if (o.has("target-time") && !o.has("target-date"))
    throw TUsageError{"--target-time needs --target-date"};
  if (const auto d = o.value("target-date")) {
    r.hasTarget = true;
    r.target = parseDate(*d, "--target-date");
    r.target.hour = 12;
    if (const auto t = o.value("target-time")) parseTime(*t, "--target-time", r.target);
  }
  // The size is the picture height; the renderer derives the width from it.
  if (const auto s = o.value("size")) r.size = parseInteger(*s, "--size", 100, 10000);
  r.out = checkedOutFile(o.required("out"));
  if (const auto kind = pictureKindOf(r.out))
    r.kind = *kind;
  else
    throw TUsageError{"--out: '" + r.out + "' must end in .png, .svg or .pdf"};
  if (const auto s = o.value("settings")) r.settingsFile = checkedSettingsFile(*s);
  r.cuspAspects = o.has("cusp-aspects");
  return r;
}

// Writes the picture; false with a reason when the file could not be written.
bool writePicture(const TWheelRequest& r, const TWheelInput& in, std::string& error) {
  // writeWheelPicture puts its reason into error, which is then wrapped as "cannot write PATH
  // (reason)".
  if (writeWheelPicture(r.out, r.kind, r.size, in, error)) return true;
  error = "cannot write " + r.out + " (" + error + ")";
  return false;
}

}  // namespace

// Takes the chart command's options without "format", since the picture kind comes from the suffix
// of --out.
std::vector<TOptionSpec> wheelOptionSpecs() {
  std::vector<TOptionSpec> specs;
  for (auto& s : chartOptionSpecs())
    if (s.name != "format") specs.push_back(s);
  specs.push_back(
      {"file", "FILE.zkd", "records file; with --record, instead of the moment options"});
  specs.push_back({"record", "ID", "id of the person whose birth chart is drawn"});
  specs.push_back({"target-date", "YYYY-MM-DD", "date of the second chart (Radix 2), same place"});
  specs.push_back({"target-time", "HH:MM[:SS]", "its clock time, default 12:00"});
  specs.push_back(
      {"size", "N", "picture height in pixels (100-10000, default 800);\nwidth is 5/4 of it"});
  specs.push_back({"out", "FILE", "picture to write: .png, .svg or .pdf"});
  specs.push_back({"settings", "FILE.ini", "settings file to draw with (default: the user's own)"});
  specs.push_back({"cusp-aspects", "", "also draw the planets' aspects to the house cusps"});
  specs.push_back({"help", "", "this text"});
  return specs;
}

std::string wheelHelp() {
  return "Usage: morvelt-cli wheel (--date D --time T (--tz H | --gmt) --lat L --lon L\n"
         "                          | --file FILE.zkd --record ID) [--houses INDEX|NAME]\n"
         "                         [--target-date D [--target-time T]] [--size N]\n"
         "                         [--cusp-aspects]\n"
         "                         --out FILE.png|FILE.svg|FILE.pdf\n"
         "\n"
         "Draws the chart wheel with the drawing settings of the program (its settings file\n"
         "when there is one, the defaults otherwise): zodiac, houses, items, aspects, header\n"
         "and position lists. Aspect lines join the ten planets (Sol to Plutón) with each\n"
         "other; --cusp-aspects adds their aspects to the house cusps. With --target-date a\n"
         "second chart (transits for that date at the same place and zone) is drawn around\n"
         "the first, with its aspects as the settings choose.\n"
         "Needs no display.\n"
         "\n"
         "Options:\n" +
         describeOptions(wheelOptionSpecs()) +
         "\n"
         "Exit status: 0 written; 1 written, but the ephemeris reported an error (stderr\n"
         "says which); 2 wrong command line or the picture could not be made.\n"
         "\n"
         "Example: morvelt-cli wheel --date 1985-07-14 --time 14:00 --tz -3 \\\n"
         "             --lat -34.6037 --lon -58.3816 --target-date 2024-01-01 --out carta.png\n";
}

int runWheelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TWheelRequest request;
  try {
    const TParsedOptions options = parseOptions(args, wheelOptionSpecs());
    if (options.has("help")) {
      out << wheelHelp();
      return kExitOk;
    }
    request = wheelRequestFrom(options);
  } catch (const TUsageError& e) {
    return usageError("wheel", e, err);
  }
  // Only chartRequestFrom fills placeNote, so only moment mode prints it; drawing goes on
  // regardless.
  if (!request.chart.placeNote.empty())
    err << "morvelt-cli wheel: note: " << request.chart.placeNote << "\n";

  ensureGuiApplication();
  const TFolders folders = cliFolders();
  TSettings settings;
  loadCliSettings(settings, folders, request.settingsFile);
  // A missing glyph font only warns, and the picture is still made.
  if (!registerGlyphFont(folders.dataDir))
    err << "morvelt-cli wheel: warning: the glyph font is missing from " << folders.dataDir
        << "; symbols are drawn with another font\n";

  TEphemeris ephemeris;
  TRecordedMessages messages;
  TChartCalc calc(ephemeris, messages);
  const int natalHouses =
      request.houseGiven ? request.chart.houseSystem : settings.data.IdSysHousesNat;

  TDataRegistro rx1;
  if (request.fromRecord) {
    try {
      // An unknown or unreadable record ends with the record-refused status before anything is
      // drawn.
      loadRecordChart(request.file, request.record, natalHouses, calc, rx1);
    } catch (const TUsageError& e) {
      return recordRefused("wheel", e, err);
    }
  } else {
    fillSubject(request.chart, rx1);
    // A fixed id and name give the header a subject.
    rx1.data.id = 1;
    rx1.data.displayName = "Carta";
    calc.compute(rx1, natalHouses);
  }

  TDataRegistro rx2;
  if (request.hasTarget) {
    // The target's civil time is encoded as a day number; its place and zone are those of Radix 1.
    setTransitSubject(rx2, rx1, encodeDayNumber(request.target));
    // The transit chart uses the settings' dynamic house system, never --houses.
    calc.compute(rx2, settings.data.IdSysHousesDin);
  }

  // Only the orb type, fixed orb and fixed weight are taken from the Kestrane settings; other
  // fields keep their defaults.
  TAspectOptions aspectOptions;
  aspectOptions.TipoOrbe = settings.kestrane.TipoOrbe;
  aspectOptions.OrbeFijo = settings.kestrane.OrbeFijo;
  aspectOptions.PesoFijo = settings.kestrane.PesoFijo;
  TAspectLists lists;
  // Without a target, Radix 1 stands in for both charts. The dynamic and cross lists are still
  // computed but never drawn, since their pointers stay null below.
  computeAll(lists, rx1.astro(), request.hasTarget ? rx2.astro() : rx1.astro(), settings.aspNat,
             settings.aspDin, settings.aspNatDin, aspectOptions);

  TWheelInput in;
  in.rx1 = &rx1;
  in.rx2 = request.hasTarget ? &rx2 : nullptr;
  in.setNat = &settings.aspNat;
  in.setDin = &settings.aspDin;
  in.setNatDin = &settings.aspNatDin;
  // Every shown item is drawn, but a still picture has no selection to follow: aspect lines
  // are drawn between the ten planets only, since lines to all 27 items, or to every cusp
  // point, bury the centre of the wheel. The cusp lines come back on request.
  in.filterRx1 = TWheelFilter::fromViewList(settings.viewNat);
  in.filterRx2 = TWheelFilter::fromViewList(settings.viewTra);
  // Items after kPluton are deselected in both filters, whatever the view lists selected.
  for (TWheelFilter* f : {&in.filterRx1, &in.filterRx2})
    for (int i = kPluton + 1; i < kItemCount; ++i) f->items[i].selected = false;
  in.options = wheelOptionsFrom(settings);
  // The flag replaces the settings' own choice for cusp aspect lines, even when it is off.
  in.options.ViewAspIC = request.cuspAspects;
  // The first item must be a planet, 0 to kPluton. The second is checked only for item-to-item
  // pairs; other pair types are kept on their first item alone. A kItemItem pair (0, kPluton+1) is
  // dropped.
  const auto planetsOnly = [](const TAspectList& all) {
    TAspectList kept;
    for (const auto& a : all) {
      const bool planet1 = a.first >= 0 && a.first <= kPluton;
      const bool planet2 = a.pairType != kItemItem || (a.second >= 0 && a.second <= kPluton);
      if (planet1 && planet2) kept.push_back(a);
    }
    return kept;
  };
  // These locals back the pointers in `in` and must outlive writePicture.
  const TAspectList natal = planetsOnly(lists.natal);
  const TAspectList dynamic = planetsOnly(lists.dynamic);
  const TAspectList cross = planetsOnly(lists.cross);
  in.aspNat = &natal;
  in.aspDin = request.hasTarget ? &dynamic : nullptr;
  in.aspNatDin = request.hasTarget ? &cross : nullptr;

  std::string error;
  // A failed write exits with the usage status, 2.
  if (!writePicture(request, in, error)) {
    err << "morvelt-cli wheel: " << error << "\n";
    return kExitUsage;
  }
  // The picture already exists at this point; recorded messages only change the status to the
  // calculation error.
  for (const auto& m : messages.shown) {
    err << "morvelt-cli wheel: error: " << terminalText(m.text);
    if (!ephemeris.lastError().empty()) err << " (" << ephemeris.lastError() << ")";
    err << "\n";
  }
  return messages.shown.empty() ? kExitOk : kExitCalcError;
}

}  // namespace morvelt::cli
