#pragma once
// "Aspectos Sinastría": the aspects between a main record and every record of a list (or each
// record's own natal aspects), the selection of points and kinds that decides which are shown,
// the per-record tally by kind and the orders and cell texts of the two grids.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Aspects.h"
#include "core/DataRegistro.h"
#include "core/ViewList.h"
#include "profiles/ParallelRun.h"

namespace morvelt {

enum TSynastryMode : int { kMainToList = 0, kEachOfList = 1 };  // "Ppal. a lista", "C/U lista"
enum TMainRule : int { kIncluir = 0, kExcluir = 1, kUnicamente = 2 };

// One found aspect of a record of the list.
struct TContact {
  TDataAspecto aspect;
  std::int32_t idA = 0;  // main record in synastry, the record itself in natal mode
  std::int32_t idB = 0;  // the record of the list
  int position = 0;      // of the record in the list
};

struct TKindTally {
  int count = 0;
  double pp = 0.0;
};
using TRecordTally = std::array<TKindTally, kAspectKindCount>;  // by kind index

struct TSynastryInput {
  TSynastryMode mode = kMainToList;
  TMainRule rule = kExcluir;
  std::int32_t mainId = -1;
  const TDataAstro* main = nullptr;  // needed in synastry
  std::vector<const TDataRegistro*> records;
  TAspectSet natalSet = makeAspectSet();  // natal mode
  TAspectSet crossSet = makeAspectSet();  // synastry
  TAspectOptions options;
  int threads = 0;
};

struct TSynastryResult {
  std::vector<TContact> contacts;  // list order, then generation order
  bool mainInList = false;
  bool complete = false;
};

// Computes the contacts record by record on worker threads; stops between records when
// progress says so.
TSynastryResult computeSynastry(const TSynastryInput& in, const TRunProgress& progress = {});

// --- selection --------------------------------------------------------------------------------

// An entry of a point list: an item or a cusp.
struct TPointEntry {
  bool cusp = false;
  int index = 0;
  std::string text;
};
// The shown items of the list by name, then, with cusps, "C1".."C12".
std::vector<TPointEntry> pointEntries(const TViewList& view, bool withCusps);
// The kinds the lists and the per-record grid show: the aspect-kind list ("%d°" of each angle).
std::vector<int> listedKinds();
std::string kindHeader(int kind);

struct TPointSelection {
  std::array<bool, kItemCount> items{};
  std::array<bool, 12> cusps{};
  bool has(bool cusp, int index) const;
};

struct TContactFilter {
  TPointSelection main;
  TPointSelection records;
  std::array<bool, kAspectKindCount> kinds{};
};

// The sides of a contact by pair type: item-item (main = first, record = second), cusp of the
// main chart (main = cusp second, record = item first), cusp of the record's chart (main =
// item first, record = cusp second).
struct TContactSides {
  bool mainCusp = false;
  int mainIndex = 0;
  bool recordCusp = false;
  int recordIndex = 0;
};
TContactSides contactSides(const TDataAspecto& a);

bool contactShown(const TContact& c, const TContactFilter& filter);

// The shown contacts, and the tally per list position (one entry per record of the list).
struct TSearchResult {
  std::vector<TContact> shown;
  std::vector<TRecordTally> tallies;
};
TSearchResult searchContacts(const std::vector<TContact>& all, const TContactFilter& filter,
                             int recordCount);

// --- the grids --------------------------------------------------------------------------------

enum TContactOrder : int {
  kOrderRegistros = 0,
  kOrderAspectoAsc,
  kOrderAnguloDesc,
  kOrderOrbeAsc,
  kOrderFuerzaDesc,
  kOrderFuerzaAsc,
  kOrderPesoDesc,
  kOrderPesoAsc,
  kContactOrderCount
};
// "Registros", "Aspecto Asc.", ...
const std::array<const char*, kContactOrderCount>& contactOrderNames();
void sortContacts(std::vector<TContact>& contacts, TContactOrder order);

inline constexpr int kContactColumns = 11;
struct TContactTextOptions {
  bool namesHidden = false;  // "Oc.Nomb."
  bool cuspRoman = true;     // ViewCuspRom
};
// "No.", "Registros", "I.Ppal.", "Asp.", "I.Reg.", "Ángulo", "Orbe", "Orbe Max.", "Fuerza", "PP",
// and the record id.
const std::array<const char*, kContactColumns>& contactHeaders();
std::array<std::string, kContactColumns> contactRow(const TContact& c, int number,
                                                    const std::string& recordName,
                                                    const TContactTextOptions& options);
std::string pointText(bool cusp, int index, bool cuspRoman);

// A tally cell: "%d (%.2f)" with weighted points, "%d" without; empty for no contact.
std::string tallyText(const TKindTally& t, bool weighted);

}  // namespace morvelt
