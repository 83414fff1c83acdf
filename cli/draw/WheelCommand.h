#pragma once
// morvelt-cli wheel: the chart wheel of a moment (or of a stored record), optionally with a
// second chart for another date, written as a PNG, SVG or PDF picture through the same renderer
// the program draws on screen with. Runs without a display.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Options.h"
#include "drawing/WheelPicture.h"

namespace morvelt::cli {

// Height of the picture the wheel is laid out on before it is scaled to --size: the point sizes
// of glyphs and texts are set for a wheel of about this size, so any output size keeps the
// proportions of a wheel on a screen.
inline constexpr int kWheelLogicalHeight = kWheelPictureHeight;
// Pictures are 5:4, leaving the side lists room beside the wheel.
inline constexpr int kWheelLogicalWidth = kWheelPictureWidth;

std::vector<TOptionSpec> wheelOptionSpecs();
std::string wheelHelp();
int runWheelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
