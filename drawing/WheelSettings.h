#pragma once
// The wheel's drawing options as the settings hold them.

#include "core/Settings.h"
#include "drawing/WheelInput.h"

namespace morvelt {

// Every stored drawing option of the wheel taken from the settings (section ViewKestrane, the
// sign colours and the interface language); the window states keep their defaults.
TWheelOptions wheelOptionsFrom(const TSettings& settings);

// Copies the stored options into `to`, keeping its window states (grey mode, marks,
// zoom, kind filter...).
void applyStoredOptions(const TSettings& settings, TWheelOptions& to);

}  // namespace morvelt
