#pragma once
// morvelt-cli places and zone: the world atlas and the historical time zones from a terminal,
// and the --place option that every command taking a moment accepts instead of --lat/--lon/--tz.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "core/DayNumber.h"
#include "records/Atlas.h"

namespace morvelt::cli {

struct TChartRequest;

// --place NAME and --country CODE|NAME.
std::vector<TOptionSpec> placeOptionSpecs();
// The atlas file the command line uses (the data folder's, or MORVELT_DATA_DIR's).
std::string cliAtlasPath();

// The place, zone and clock of --place [--country] at a local date and time: fills lat, lonEast
// and tz of the request and describes the choice in note (the other places of that name, the
// zone used). Throws TUsageError for a name that matches nothing, a clock time that was
// skipped or repeated, or a missing atlas.
void resolvePlaceOption(const TParsedOptions& options, TChartRequest& request, std::string& note);

// The atlas place of --place NAME [--country CODE], for commands that need the place alone (a
// relocated return): the same choice and note as above. Throws TUsageError as above.
TAtlasPlace atlasPlaceOption(const TParsedOptions& options, std::string& note);

int runPlacesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runZoneCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
