/*
 * Builds the prompts of the automatic series from a TMetaRequest. metaMoments lays out the
 * moments: the event moment alone, seven days from the Monday of the date, or hourly or
 * quarter-hour steps over the date's day. metaHeader and metaInstruction give the opening lines
 * for the kind, and buildMetaPrompt joins these with one block per moment, each filled by the
 * caller's callback. metaSelection narrows the user's shown aspects to those about the moving
 * items. Day numbers keep the day in their integer part, and negative days carry the time of day
 * by subtraction.
 */
#include "text/MetaPrompts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/DayNumber.h"
#include "core/Items.h"

namespace morvelt {

namespace {

constexpr std::string_view kBr = "\r\n";

constexpr std::array<std::string_view, kMetaPromptCount> kCaptions{
    "Tránsitos del \"momento\".", "Rx1 recibe. Tránsitos semanales.",
    "Rx2 contacta. Tránsitos semanales.", "Luna tránsitos día.",
    "Tránsitos Parte Fortuna, Espiritú."};

constexpr std::string_view kInstructionMoment =
    "\"Genera una frase y recomendación a tener presente para este momento.\"";
constexpr std::string_view kInstructionWeek =
    "\"Genera una frase y una reflexión para cada día, que tenga aspectos, que invite a la toma "
    "de consciencia.\"";
constexpr std::string_view kInstructionHours =
    "\"Genera una frase y recomendación solo para las horas que presenten aspecto.\"";

double dayStart(double dayNumber) { return double(dayPart(dayNumber)); }

// Monday of the week that holds the date; a Sunday closes the week that began six days before.
double mondayOf(double dayNumber) {
  const int back = (dayOfWeek(dayNumber) + 6) % 7;
  return addDays(dayStart(dayNumber), -back);
}

std::string dateText(std::string_view pattern, double day, const TMetaRequest& r) {
  return formatDateTime(pattern, day, r.names);
}

}  // namespace

std::string_view metaPromptCaption(int kind) {
  // Any kind outside 0..kMetaPromptCount-1 gets an empty caption instead of an out-of-range read.
  return kind >= 0 && kind < kMetaPromptCount ? kCaptions[std::size_t(kind)] : "";
}

std::string_view metaInstruction(int kind) {
  switch (kind) {
    case kMetaMoment:
      return kInstructionMoment;
    case kMetaWeekRx1:
    case kMetaWeekRx2:
      return kInstructionWeek;
    default:
      // Both hourly series, and any unknown kind, share the per-hour instruction.
      return kInstructionHours;
  }
}

int metaAspectMode(int kind) { return kind == kMetaWeekRx2 ? 11 : 8; }

std::vector<int> metaMovingItems(int kind) {
  if (kind == kMetaMoonDay) return {kLuna};
  if (kind == kMetaParts) return {kParteFortuna, kParteEspiritu};
  return {};
}

std::vector<TMetaMoment> metaMoments(const TMetaRequest& r) {
  std::vector<TMetaMoment> out;
  switch (r.kind) {
    case kMetaMoment:
      out.push_back({r.eventMoment, {}});
      break;
    case kMetaWeekRx1:
    case kMetaWeekRx2: {
      // Each day keeps the time of day of the date control.
      const double monday = mondayOf(r.date);
      const double time = timeFraction(r.date);
      for (int d = 0; d < 7; ++d) {
        const double day = addDays(monday, d);
        // The time of the date control is added on non-negative days and subtracted on negative
        // ones, matching how dayStart and timeFraction split such a number.
        out.push_back(
            {day + (day < 0 ? -time : time), dateText("dddd. mmmm d \"de\" yyyy.", day, r)});
      }
      break;
    }
    case kMetaMoonDay:
    case kMetaParts: {
      // Quarter hours give four steps per hour. With the default hours 6 to 18 the loop runs steps
      // 24 to 72 inclusive, which is 49 moments. The first fraction is 24/96 = 0.25, or 6:00. The
      // hourly series yields 13 moments.
      const int perHour = r.kind == kMetaMoonDay ? 1 : 4;
      const double day = dayStart(r.date);
      for (int step = r.hourFrom * perHour; step <= r.hourTo * perHour; ++step) {
        const double fraction = double(step) / (24.0 * perHour);
        const double moment = day < 0 ? day - fraction : day + fraction;
        // Hourly labels show only the hour, while quarter-hour labels add the minutes.
        out.push_back({moment, dateText(perHour == 1 ? "h am/pm." : "h:nn am/pm.", moment, r)});
      }
      break;
    }
    // An unknown kind yields no moments, so buildMetaPrompt writes only the header and
    // instruction.
    default:
      break;
  }
  return out;
}

std::string metaHeader(const TMetaRequest& r) {
  const std::string who = r.nombre + " " + r.apellido;
  switch (r.kind) {
    case kMetaMoment:
      return "Estos son tránsitos de " + who + " para " +
             dateText("dddd, mmmm-d-yyyy, h:nn am/pm", r.eventMoment, r) +
             ". Teniendo presente los tránsitos de este momento.";
    case kMetaWeekRx1:
    case kMetaWeekRx2: {
      // The week runs Monday to the Sunday six days later, the same span metaMoments walks.
      const double monday = mondayOf(r.date);
      return "Estos son tránsitos para " + who + " de la semana de " +
             dateText("mmmm-d-yyyy", monday, r) + " a " +
             dateText("mmmm-d-yyyy", addDays(monday, 6), r) +
             ". Teniendo presente los tránsitos para cada día.";
    }
    case kMetaMoonDay:
      return "Estos son tránsitos de la Luna de " + who + " para " +
             dateText("mmmm-d-yyyy", r.date, r) +
             ". Teniendo presente los tránsitos para este día.";
    case kMetaParts:
      return "Estos son tránsitos de Parte de Fortuna y Parte Espiritú de " + who + " para " +
             dateText("mmmm-d-yyyy", r.date, r) +
             ". Teniendo presente los tránsitos para este día.";
    default:
      return {};
  }
}

std::string buildMetaPrompt(const TMetaRequest& r,
                            const std::function<std::string(const TMetaMoment&)>& aspectsAt) {
  std::string out = metaHeader(r);
  out += kBr;
  out += kBr;
  out += metaInstruction(r.kind);
  out += kBr;
  out += kBr;
  // The callback runs once per moment, in series order, and may change the charts between calls.
  for (const TMetaMoment& m : metaMoments(r)) {
    // A moment without a label, such as the single "momento" one, goes straight to its aspect
    // text.
    if (!m.label.empty()) out += m.label + std::string(kBr);
    out += aspectsAt(m);
    out += kBr;
  }
  // Texts pasted from elsewhere may carry the line breaks spelled out; they never belong here.
  for (std::size_t at = out.find("#13#10"); at != std::string::npos; at = out.find("#13#10", at))
    out.erase(at, 6);
  return out;
}

TAspectSelection metaSelection(const TAspectSelection& shown, const TAspectSelection& moving) {
  // Keeps the keys of `keys` in their own order, duplicates included, dropping any not found in
  // `allowed`. This is a linear search per key.
  const auto keep = [](const std::vector<std::string>& keys,
                       const std::vector<std::string>& allowed) {
    std::vector<std::string> out;
    for (const std::string& k : keys)
      if (std::find(allowed.begin(), allowed.end(), k) != allowed.end()) out.push_back(k);
    return out;
  };
  TAspectSelection s;
  s.natal = keep(shown.natal, moving.natal);
  s.natalDin = keep(shown.natalDin, moving.natalDin);
  // The Rx2-to-Rx1 list of `shown` is matched against the same two-chart list of `moving` as
  // natalDin, because `moving` fills only natal and natalDin.
  s.dinNatal = keep(shown.dinNatal, moving.natalDin);
  return s;
}

}  // namespace morvelt
