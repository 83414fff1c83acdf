#pragma once
// The aspects a prompt writes are the entries of the analysis window's aspect lists: whatever the
// user filtered out there (an aspect kind, an item or cusp not selected, the strength filter)
// stays out of the prompt, and the prompt numbers the rest in the lists' order.

#include "text/PromptExpansion.h"

namespace morvelt {

struct TAppState;
struct TKestraneState;

// The keys listed on the pages "Rx.1" (natal), "Rx.1 / 2" (natal-dynamic) and "Rx. 2 / 1"
// (dynamic-natal), in the order of each page.
TAspectSelection kestranePromptSelection(const TAppState& app, const TKestraneState& state);

}  // namespace morvelt
