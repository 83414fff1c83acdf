/*
 * Runs at most one dynamic method on the two radix slots, copying both first, then optionally
 * exchanges them.
 */
#include "core/DynamicSlots.h"

#include <string>

namespace morvelt {

bool TDynamicSlots::apply(TDataRegistro& natalSlot, TDataRegistro& dynamicSlot,
                          const TDynamicSlot& natalChoice, const TDynamicSlot& dynamicChoice,
                          bool swap, const TDynamicSettings& settings, bool withName) {
  // Both methods read the slots as they were, so work on copies.
  natal_.assign(natalSlot);
  target_.assign(dynamicSlot);
  bool ok = true;
  // The natal slot's choice wins; the dynamic slot's method runs only when the natal slot asks for
  // none.
  if (natalChoice.dynamic) {
    ok = dynamic_.apply(natalChoice.method, natal_, target_, natalChoice.direction, withName,
                        settings);
    natalSlot.assign(target_);
  } else if (dynamicChoice.dynamic) {
    ok = dynamic_.apply(dynamicChoice.method, natal_, target_, dynamicChoice.direction, withName,
                        settings);
    dynamicSlot.assign(target_);
  }
  if (swap) {
    // Taken before the exchange, which would overwrite it; natal_ then serves as the temporary for
    // the swap.
    const std::string dynamicName = dynamicSlot.data.displayName;
    natal_.assign(natalSlot);
    natalSlot.assign(dynamicSlot);
    dynamicSlot.assign(natal_);
    natalSlot.astro().isDynamic = 0;
    dynamicSlot.astro().isDynamic = 0;
    dynamicSlot.astro().label = "Natal";
    natalSlot.data.displayName = dynamicName;
  }
  return ok;
}

}  // namespace morvelt
