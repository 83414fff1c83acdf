#pragma once
// The batch window's own state: its selections, group buttons and options, and how they turn
// into the requests of the transit contact search, the lunar search and the month table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/AspectSet.h"
#include "core/Casa.h"
#include "core/HouseSystems.h"
#include "core/Items.h"
#include "timeseries/DailyContacts.h"
#include "timeseries/LunarEvents.h"

namespace morvelt {

struct TAppState;

inline constexpr const char* kLudrixTitle = "Ludrix";
inline constexpr const char* kMsgNoNatalAspects =
    "Debes seleccionar al menos un aspecto del INV. NATAL en el módulo Kestrane.";

// "SEValIDNoAsp": 200 .. 10000 in steps of 50.
inline constexpr int kPseudoBaseMin = 200;
inline constexpr int kPseudoBaseMax = 10000;
inline constexpr int kPseudoBaseStep = 50;

struct TLudrixState {
  std::array<bool, kItemCount> natalItems{};
  std::array<bool, kHouseCount> natalCusps{};
  std::array<bool, kItemCount> transitItems{};
  std::array<bool, kAspectKindCount> kinds{};
  std::int64_t first = 0;  // whole day numbers
  std::int64_t last = 0;
  int hour = 12;                                         // "CBTime"
  TContactFileKind kind = TContactFileKind::kContactos;  // "CBOptionsSM"
  bool onlyNatalAspects = false;                         // "Asp. Nat."
  bool listEmptyDays = true;                             // "Ver nulo"
  bool hideDays = true;                                  // "H"
  bool adjustVpp = false;                                // "Ajustar VPP"
  int pseudoBase = kPseudoBaseMin;                       // "SEValIDNoAsp"
  bool numbers = false;                                  // "Numeros"
};

// What the window selects at first: the ten planets and the nodes, Lilith and Chiron on both
// sides, the four angles' cusps, the major aspects.
TLudrixState initialLudrixState(std::int64_t today);

// Item group buttons, in the order of the window.
inline constexpr std::array<std::string_view, 9> kItemGroups{
    "T",          "N",         "Sol, Lun, Tie", "Personales",
    "Sociales",   "Transper.", "Nod, Lil, Pri", "Nod, Lil, Pri (T)",
    "Aster. men."};
// Aspect group buttons.
inline constexpr std::array<std::string_view, 8> kAspectGroups{"T",   "N",    "May.", "M30",
                                                               "M15", "Lun.", "Exó.", "8A"};

// "T" selects all, "N" clears all; the other buttons toggle their members. Unknown names do
// nothing.
void applyItemGroup(std::array<bool, kItemCount>& items, std::string_view button);
void applyAspectGroup(std::array<bool, kAspectKindCount>& kinds, std::string_view button);
// The members of a group (items or aspect kinds).
std::vector<int> itemGroupMembers(std::string_view button);
std::vector<int> aspectGroupMembers(std::string_view button);

// The search request for the program's charts: Radix 1 as the natal chart (the caller passes a
// copy that stays untouched while the run lasts), the events chart's place and zone.
TDailyContactsRequest ludrixRequest(const TAppState& app, const TLudrixState& state,
                                    const TDataAstro& natalCopy);

// Selected names for the report header: natal items and cusps (" C%d"), angles ("90°") and
// transit items.
std::vector<std::string> selectedNatalNames(const TLudrixState& state);
std::vector<std::string> selectedAngleNames(const TLudrixState& state);
std::vector<std::string> selectedTransitNames(const TLudrixState& state);

TLunarTargets lunarTargets(const TLudrixState& state);

}  // namespace morvelt
