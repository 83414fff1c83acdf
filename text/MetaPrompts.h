#pragma once
// The prompts the program writes by itself over a series of moments: the transits of the
// moment, of each day of a week, of the Moon hour by hour and of the Arabic parts quarter hour
// by quarter hour. The moments, labels and texts are fixed here; the charts of each moment come
// from a callback, so the prompt window refreshes the real charts and a test hands in its own.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NotationDate.h"
#include "text/PromptExpansion.h"

namespace morvelt {

enum TMetaPrompt : int {
  kMetaMoment = 0,  // "Tránsitos del \"momento\"."
  kMetaWeekRx1,     // "Rx1 recibe. Tránsitos semanales."
  kMetaWeekRx2,     // "Rx2 contacta. Tránsitos semanales."
  kMetaMoonDay,     // "Luna tránsitos día."
  kMetaParts,       // "Tránsitos Parte Fortuna, Espiritú."
  kMetaPromptCount
};

std::string_view metaPromptCaption(int kind);

struct TMetaRequest {
  int kind = kMetaMoment;
  std::string nombre;
  std::string apellido;
  double eventMoment = 0.0;  // the event moment of the charts now
  double date = 0.0;         // the date of the time module's date control
  int hourFrom = 6;          // hourly and quarter-hour series
  int hourTo = 18;
  TDateNames names = kSpanishDateNames;
};

struct TMetaMoment {
  double moment = 0.0;
  std::string label;  // empty: no label line
};

// The moments of the series with their labels, in order.
std::vector<TMetaMoment> metaMoments(const TMetaRequest& request);
// The header line and the instruction line (with its double quotes).
std::string metaHeader(const TMetaRequest& request);
std::string_view metaInstruction(int kind);
// Aspect mode of the blocks: 8 (Radix 2 transiting Radix 1) or 11 for "Rx2 contacta".
int metaAspectMode(int kind);
// Items of Radix 2 whose transits the series is about; empty means every item.
std::vector<int> metaMovingItems(int kind);

// The aspects one moment of the series writes: those the analysis window lists (`shown`: the
// user's aspect kinds, items, cusps and strength filter) that are also about the series' moving
// items (`moving`, every aspect of the lists narrowed to them). Every aspect of every kind, 472
// for one moment, buried what the user had chosen. Both two-chart lists of `shown` are narrowed
// by the one two-chart list of `moving`; the natal list by its natal list.
TAspectSelection metaSelection(const TAspectSelection& shown, const TAspectSelection& moving);

// The whole prompt: header, instruction and one block per moment (label, aspect text, empty
// line). aspectsAt(moment) sets the charts to the moment and returns the aspect text of it.
std::string buildMetaPrompt(const TMetaRequest& request,
                            const std::function<std::string(const TMetaMoment&)>& aspectsAt);

}  // namespace morvelt
