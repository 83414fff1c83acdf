#pragma once
// The dynamic step of the chart refresh: the method chosen for Radix 1 or Radix 2, then the swap.

#include "core/Dynamic.h"

namespace morvelt {

// What one radix asks for: a plain chart, or the dynamic chart of a method and direction.
struct TDynamicSlot {
  bool dynamic = false;      // IdData = 1
  int method = 0;            // IdDina
  int direction = kDirecta;  // DirDina
};

// The two charts after the natal and event subjects were computed and copied into them.
// With a method on the natal slot, the natal slot receives that method's chart (natal subject as
// base, dynamic subject's moment); otherwise a method on the dynamic slot goes into the dynamic
// slot. With `swap` the two slots then exchange contents: neither counts as dynamic any more,
// the dynamic slot's chart is labelled "Natal" and the natal slot shows the name the dynamic
// slot had before the exchange. Returns false when a method reported a calculation error.
class TDynamicSlots {
 public:
  explicit TDynamicSlots(TDynamicCalc& dynamic) : dynamic_(dynamic) {}

  bool apply(TDataRegistro& natalSlot, TDataRegistro& dynamicSlot, const TDynamicSlot& natalChoice,
             const TDynamicSlot& dynamicChoice, bool swap, const TDynamicSettings& settings,
             bool withName = true);

 private:
  TDynamicCalc& dynamic_;
  TDataRegistro natal_;
  TDataRegistro target_;
};

}  // namespace morvelt
