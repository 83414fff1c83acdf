/*
 * Copies the wheel's stored drawing options out of the settings into a TWheelOptions: each listed
 * member of the kestrane section by the same name, the sign colours converted to 32-bit values,
 * and the interface language from the data section. wheelOptionsFrom fills a default-constructed
 * object, so every member outside the copy holds its default. applyStoredOptions fills an existing
 * object, so a caller can re-apply the settings without losing the rest of its state.
 */
#include "drawing/WheelSettings.h"

namespace morvelt {

// Writes only the listed members, the colours and the language. Every other member of `o` keeps
// its value, which is what lets a window re-apply settings over its own grey mode, marks or zoom.
void applyStoredOptions(const TSettings& settings, TWheelOptions& o) {
  const auto& k = settings.kestrane;
  // The option members carry the names of their keys, so the copy is one list of names.
#define MV_WHEEL_KEYS(X)                                                                           \
  X(SignoPorIni)                                                                                   \
  X(SignoPorEnd)                                                                                   \
  X(SignoGlifoPor)                                                                                 \
  X(SignoTamanoFont) X(ViewSignoGlifo) X(ItemsPor) X(UseItemPorSignoPorEnd) X(ItemGligoTamanoFont) \
      X(ItemPosTamano) X(ViewSignoItem) X(AngItemRx1) X(AngItemRx2) X(AdjustGlifo) X(CuspRx1Ini)   \
          X(CuspRx1End) X(CuspRx2Ini) X(CuspRx2End) X(IdCuspRx1SF) X(IdCuspRx2SF) X(CuspRx1SF)     \
              X(CuspRx2SF) X(PosCuspRx1) X(PosCuspRx2) X(ViewPosCuspRx1) X(ViewPosCuspRx2) X(      \
                  ViewOGCuspRx1) X(ViewOGCuspRx2) X(ViewCircleRx1) X(ViewCircleRx2)                \
                  X(ViewPosCuspNat) X(ViewPosCuspDin) X(ViewEjesNat) X(ViewEjesDin) X(ViewCuspRom) \
                      X(GlifoSERSF) X(ViewSerHumano) X(ViewDeca) X(ViewDodeca) X(ViewGrados)       \
                          X(FillAreas) X(ViewBackColor) X(TipViewColor) X(EsquemaColor)            \
                              X(IdHorizonte) X(ViewRetro) X(ViewPos) X(ViewPosRx) X(ViewDescItems) \
                                  X(ViewNameRx1) X(NacLoc) X(NacGMT) X(LugNac) X(ViewEvento)       \
                                      X(ViewTraLoc) X(ViewTraGMT) X(LugDin) X(ViewEdad)            \
                                          X(ViewAspDraw) X(ViewAspDrawNat) X(ViewAspDrawDin)       \
                                              X(ViewAspDrawNatDin) X(ViewAspDrawDinNat)            \
                                                  X(ViewAspII) X(ViewAspIC) X(PosAspNat1)          \
                                                      X(PosAspNat2) X(PosAspDin1) X(PosAspDin2)    \
                                                          X(PosAspNatDin1) X(PosAspNatDin2)        \
                                                              X(PosAspDinNat1) X(PosAspDinNat2)    \
                                                                  X(ViewIconAsp) X(FontSizeGlifo)
// Each name in the list expands to one assignment. A name added to the list must therefore exist
// under exactly that name in both the kestrane section and TWheelOptions, or the build fails.
#define MV_COPY(key) o.key = k.key;
  MV_WHEEL_KEYS(MV_COPY)
#undef MV_COPY
#undef MV_WHEEL_KEYS
  for (int s = 0; s < kSignCount; ++s) o.ColorS[s] = static_cast<std::uint32_t>(k.ColorS[s]);
  // The language lives in the data section, not in kestrane, so it is copied apart from the list.
  o.IdLanguage = settings.data.IdLanguage;
}

// Starts from a fresh object, so the window states come out as their defaults rather than any
// earlier values.
TWheelOptions wheelOptionsFrom(const TSettings& settings) {
  TWheelOptions o;
  applyStoredOptions(settings, o);
  return o;
}

}  // namespace morvelt
