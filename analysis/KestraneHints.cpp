/*
 * Builds the hover hint text of the analysis wheel. kestraneHint picks, by the kind of the hovered
 * rectangle, a sign, item or house builder, and each builder switches on the hint type: name,
 * position in sign, 360° position, archetype texts or astrology. Archetype sentences come from
 * ctx.archetypes through sentencePart, which cuts trailing spaces, newlines and one final period
 * so the builders add their own punctuation; without archetypes those parts are empty. Item and
 * house hints need a loaded record for the hovered chart.
 */
#include "analysis/KestraneHints.h"

#include <array>

#include "core/NotationAngle.h"
#include "core/NotationLabels.h"
#include "core/Signs.h"
#include "text/ArchetypeTexts.h"

namespace morvelt {

namespace {

std::string name(int item) { return std::string(itemName(item)); }
std::string sign(int s) { return std::string(signName(s)); }
std::string pos30(double lon) { return positionText(lon, kPositionInSign, 2); }
std::string pos360(double lon) { return positionText(lon, kPositionCircle, 2); }

// Empty without archetypes; otherwise the text trimmed for use inside a sentence.
std::string arq(const THintContext& ctx, TArqFamily family, int number, int position) {
  if (!ctx.archetypes) return {};
  return sentencePart(ctx.archetypes->text(family, number, position));
}

// A sign text standing alone, as written.
std::string whole(const THintContext& ctx, int number, int s) {
  return ctx.archetypes ? ctx.archetypes->signText(s, number) : std::string();
}

std::string itemHint(const TDataRegistro& subject, int chart, int item, int type,
                     const THintContext& ctx) {
  const TPlaneta& p = subject.astro().planetas[item];
  // Without a position every hint type gives only the name and kNoPositionText.
  if (!p.available) return name(item) + ": " + kNoPositionText;
  const int s = signOf(p.lon);
  switch (type) {
    case kHintNombre:
      return name(item) + " en " + sign(s);
    case kHintSignos30:
      return name(item) + " " + pos30(p.lon) + " " + sign(s);
    case kHintPosicion360:
      return name(item) + ": " + pos360(p.lon) + " " + sign(s) + " (" + std::to_string(s + 1) + ")";
    case kHintArquetipos: {
      // The sign's text ends the hint as written.
      const std::string texts = arq(ctx, TArqFamily::kItems, 1, item) + ". " +
                                (ctx.archetypes ? ctx.archetypes->signText(s, 1) : std::string());
      // The Rx1 hint (chart 0) omits " en <sign>"; other charts name the sign before the texts.
      return chart == 0 ? name(item) + ". " + texts : name(item) + " en " + sign(s) + ". " + texts;
    }
    case kHintAstrologia: {
      const std::string head = name(item) + " " + sign(s);
      // Dynamic charts get no house information, only the marker.
      if (chart != 0) return head + ". -dinámico-";
      // With no ruled houses the "Rige:" part is left out; both house lists are used as stored.
      if (p.ruled.empty()) return head + ". Ocupa: " + p.occupied;
      return head + ". Rige:" + p.ruled + " Ocupa: " + p.occupied;
    }
    default:
      return {};
  }
}

std::string houseHint(const TDataRegistro& subject, int chart, int house, int type,
                      const THintContext& ctx) {
  const TCasa& c = subject.astro().casas[house];
  const std::string label = houseLabel(house + 1, ctx.roman);
  const std::string s = sign(c.sign);
  switch (type) {
    case kHintNombre:
      return "Cúspide " + label + " en " + s;
    case kHintSignos30:
      return "Cúspide " + label + ": " + pos30(c.lon) + " " + s;
    case kHintPosicion360:
      return "Cúspide " + label + ": " + pos360(c.lon) + " " + s + " (" +
             std::to_string(c.sign + 1) + ")";
    case kHintArquetipos:
      if (chart == 0)
        return "Casa " + label + ". " + arq(ctx, TArqFamily::kCasas, 1, house) + ". " +
               arq(ctx, TArqFamily::kCasas, 2, house) + ".";
      // Other charts use house text 1 whole and untrimmed; without archetypes only "Casa <label>.
      // " remains.
      return "Casa " + label + ". " + (ctx.archetypes ? ctx.archetypes->houseText(house, 1) : "");
    case kHintAstrologia: {
      std::string text =
          "Cúspide " + label + " " + (chart == 0 ? "natal" : "dinámico") + " en " + s + ".";
      // The second sign is named only for the natal chart and only when it lies within
      // 0..kSignCount-1.
      if (chart == 0 && c.secondSign >= 0 && c.secondSign < kSignCount)
        text += " Con influencia de " + sign(c.secondSign) + ".";
      return text;
    }
    default:
      return {};
  }
}

std::string signHint(int s, int type, const THintContext& ctx) {
  switch (type) {
    case kHintNombre:
    case kHintAstrologia:
      return sign(s);
    case kHintSignos30:
      return sign(s) + ". Signo no. " + std::to_string(s + 1) + ".";
    case kHintPosicion360:
      // E.g. s = 2 gives "De 60° a 90°.".
      return sign(s) + ". De " + std::to_string(30 * s) + "° a " + std::to_string(30 * s + 30) +
             "°.";
    case kHintArquetipos:
      return ".- " + sign(s) + ". " + arq(ctx, TArqFamily::kSignos, 1, s) +
             ".\n\nAlta vibración: " + whole(ctx, 2, s) + "\n\nBaja vibración: " + whole(ctx, 3, s);
    default:
      return {};
  }
}

}  // namespace

std::string_view hintTypeCaption(int type) {
  static constexpr std::array<std::string_view, kHintTypeCount> captions{
      "Ninguna", "Nombre", "Signos 30°", "Posición 360°", "Arquetipos", "+ Astrología"};
  return type >= 0 && type < kHintTypeCount ? captions[type] : std::string_view();
}

std::string sentencePart(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.remove_suffix(1);
  // Only one period is removed: "Texto.. \n" loses the newline and space, then one period, leaving
  // "Texto.".
  if (!text.empty() && text.back() == '.') text.remove_suffix(1);
  return std::string(text);
}

std::string kestraneHint(const TInfoRectDraw& r, int type, const THintContext& ctx) {
  // kHintNinguna and anything outside the known types give no hint.
  if (type <= kHintNinguna || type >= kHintTypeCount) return {};
  // Sign hints read no chart, so they work even with no record loaded.
  if (r.kind == kHoverSign) return r.id >= 0 && r.id < kSignCount ? signHint(r.id, type, ctx) : "";
  // Any chart other than 0 reads Rx2.
  const TDataRegistro* subject = r.chart == 0 ? ctx.rx1 : ctx.rx2;
  if (!subject || subject->isEmpty()) return {};
  if (r.kind == kHoverItem && r.id >= 0 && r.id < kItemCount)
    return itemHint(*subject, r.chart, r.id, type, ctx);
  // A hover on the house area and one on the cusp position give the same house hint.
  if ((r.kind == kHoverHouse || r.kind == kHoverCuspPos) && r.id >= 0 && r.id < kHouseCount)
    return houseHint(*subject, r.chart, r.id, type, ctx);
  return {};
}

}  // namespace morvelt
