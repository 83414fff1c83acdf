#pragma once
// What the hint over a region of the wheel says, for each hint type of the analysis window.

#include <string>
#include <string_view>

#include "core/DataRegistro.h"
#include "drawing/InfoRectDraw.h"

namespace morvelt {

class TArchetypeTexts;

// Hint types (IdTipoHint), in the order of the radio group "Información contextual".
inline constexpr int kHintTypeCount = 6;
enum THintType : int {
  kHintNinguna = 0,
  kHintNombre = 1,
  kHintSignos30 = 2,
  kHintPosicion360 = 3,
  kHintArquetipos = 4,
  kHintAstrologia = 5
};
std::string_view hintTypeCaption(int type);

struct THintContext {
  const TDataRegistro* rx1 = nullptr;
  const TDataRegistro* rx2 = nullptr;
  const TArchetypeTexts* archetypes = nullptr;  // the file in use; texts are empty without it
  bool roman = true;                            // ViewCuspRom
};

// The hint text of a region; empty for type 0, for aspect glyphs and for regions whose chart is
// missing.
std::string kestraneHint(const TInfoRectDraw& region, int hintType, const THintContext& ctx);

// A text put inside a sentence that ends it with its own ".": its final full stop is dropped so
// the sentence never shows two.
std::string sentencePart(std::string_view text);

}  // namespace morvelt
