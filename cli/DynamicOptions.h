#pragma once
// The dynamic-chart options of "morvelt-cli chart": the chart a dynamic method gives for a target
// moment, printed in place of the natal chart.

#include <string>
#include <vector>

#include "cli/ChartCommand.h"
#include "cli/Options.h"
#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "core/Dynamic.h"

namespace morvelt::cli {

struct TDynamicRequest {
  bool active = false;         // --dynamic given
  int method = 0;              // 0..9
  int direction = kDirecta;    // kConversa with --converse
  TCivilDateTime targetLocal;  // target moment, same zone and place as the chart
  TDynamicSettings settings;   // key, by-houses, ayanamsa, multiplier; natal house system
};

// --dynamic, --target-date, --target-time, --converse and the method parameters.
std::vector<TOptionSpec> dynamicOptionSpecs();
// Method by index 0..9 or by its listed name (letter case ignored); throws TUsageError.
int dynamicMethodArgument(const std::string& text);
// Reads and checks the dynamic options against the chart request; throws TUsageError when a
// target or method parameter comes without --dynamic, or --dynamic without its target.
TDynamicRequest dynamicRequestFrom(const TParsedOptions& options, const TChartRequest& chart);

// Replaces `chart` (the computed natal subject) by the dynamic chart of the request: the target
// moment at the same place is computed, the method applied to it and the result copied back.
// False when a calculation reported an error.
bool applyDynamicRequest(const TDynamicRequest& request, const TChartRequest& chartRequest,
                         TChartCalc& calc, TDataRegistro& chart);

// The paragraph "morvelt-cli chart --help" adds about the dynamic options.
std::string dynamicHelp();

}  // namespace morvelt::cli
