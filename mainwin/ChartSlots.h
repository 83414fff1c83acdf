#pragma once
// The nine chart slots, the loaded record and the event record, the radix settings and the
// refresh that turns them into Radix 1, Radix 2 and their aspects. No widgets: the main window
// forwards its commands here, and tests and benchmarks drive it directly.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Aspects.h"
#include "core/ChartCalc.h"
#include "core/Dynamic.h"
#include "core/DynamicSlots.h"
#include "core/RadixSettings.h"
#include "mainwin/RecordList.h"
#include "mainwin/RefreshModules.h"
#include "records/RecordsStore.h"

namespace morvelt {

struct TAppState;
class TPendrel;

// One entry of the dynamics list.
struct TDinamica {
  int id = 0;
  std::string_view name;
};
inline constexpr int kDynamicsListSize = 10;
// Method ids in list order: 7, 8, 1, 2, 0, 3, 4, 5, 6, 9.
const std::array<TDinamica, kDynamicsListSize>& dynamicsList();
// Position in the list of a method id (-1 for none).
int dynamicsListPosition(int methodId);
// The last position ("Divisional") is listed but cannot be chosen.
inline constexpr int kDivisionalPosition = 9;

inline constexpr const char* kMsgDivisional =
    "Dinámica de cálculo astrológico por implementar.\r\rSigue las novedades de Morvelt en su "
    "canal de noticias. ¿Deseas visitarlo?";
inline constexpr const char* kNewsChannelUrl = "https://www.morvelt.org/noticias";
inline constexpr const char* kLanguagesUrl = "https://www.morvelt.org/ayuda/idiomas";
inline constexpr const char* kBirthLabelPrefix = "Nacimiento ";
inline constexpr const char* kBirthLabel = "Nacimiento";

// Interface languages in IdLanguage order (kLanguageCount of them).
std::string_view languageName(int index);

// "A".."I"
char slotLetter(int slot);
// "[A]  Full Name", or "[A]" for an empty slot.
std::string slotCaption(int slot, const std::string& fullName);

struct TChartSlotsHooks {
  // "Oc.Nomb.": records load with their names hidden.
  std::function<bool()> namesHidden;
  // The present moment as a local desktop day number.
  std::function<double()> now;
  // Applies the template selected in either template list (twice, ending in a refresh);
  // false when none is selected.
  std::function<bool()> applySelectedTemplate;
  // Something the main window shows changed (slot captions, grid marks, record button).
  std::function<void()> changed;
};

class TChartSlots {
 public:
  TChartSlots(TAppState& state, TRecordsStore& store, TRecordList& list,
              TChartSlotsHooks hooks = {});
  TChartSlots(const TChartSlots&) = delete;
  TChartSlots& operator=(const TChartSlots&) = delete;

  TChartCalc& calc() { return calc_; }
  TDynamicCalc& dynamicCalc() { return dynamic_; }
  TRefreshModules& modules() { return modules_; }
  // The time module edits the loaded and the event record; the slots tell it about births
  // taken as the event and about releases.
  void setPendrel(TPendrel* pendrel) { pendrel_ = pendrel; }
  TPendrel* pendrel() const { return pendrel_; }
  void setHooks(TChartSlotsHooks hooks) { hooks_ = std::move(hooks); }
  TChartSlotsHooks& hooks() { return hooks_; }

  // A records file was opened (or none): empty slots, no record loaded, slot A current, the
  // event record at the present moment.
  void fileOpened();

  // --- slots -----------------------------------------------------------------------------
  int currentSlot() const { return current_; }
  void setCurrentSlot(int slot);
  void nextSlot();      // F3: after I comes A
  void previousSlot();  // Alt+F3: before A comes I
  std::int32_t slotRecord(int slot) const;
  std::int32_t currentSlotRecord() const { return slotRecord(current_); }
  std::int32_t loadedId() const { return loadedId_; }
  int eventSlot() const { return eventSlot_; }
  // Captions of the slot menu and of the "Nac.-> Eve." menu, and the record button.
  const std::string& caption(int slot) const;
  const std::string& recordButtonText() const { return recordButton_; }

  // Double click or Enter on grid row `row`: the record goes into the current slot.
  void loadRecord(int row);
  // A record given only by its id (Brisolde's grids).
  void loadRecordId(std::int32_t id);
  // Alt+A..Alt+I.
  void loadSlot(int slot);
  // Loads record `id` again (0: "[ Ahora ]") without touching any slot: what a run over the
  // slots ends with, so Radix 1 is what the user had loaded before it. Nothing for -1.
  void restoreLoaded(std::int32_t id);
  void clearAll();  // "Limpiar todos"
  // Records were deleted: the slots that held them are emptied, and one that held the loaded
  // record goes back to the present moment, which is loaded and refreshed.
  void recordsDeleted();
  // The record window saved record `id`: slots holding it take its new name, and when it is
  // the loaded record it is read again as a double click would.
  void recordSaved(std::int32_t id);
  void loadNow();  // "LR": row 0, the pseudo-entry "[ Ahora ]"
  // "Nac.-> Eve.": the birth of the slot's record becomes the event.
  void birthToEvent(int slot);
  void freeEvent();  // "LE"
  // A template that asks for it: the loaded record's birth becomes the event ("Nacimiento"),
  // read afresh so a record loaded just now gives its own birth. No refresh of its own.
  void loadedBirthToEvent();
  void swapRadix();  // "Int. Rx", Alt+T

  // --- charts made from records: a Davison chart, a return, a composite --------------------
  // A moment and place worked out elsewhere (a Davison chart, a solar or lunar return) becomes
  // the event, named by the subject's display name; then the refresh.
  void subjectToEvent(const TDataRegistro& subject);
  // The midpoint composite of two records becomes Radix 2: the event record's chart is replaced
  // by it at every refresh until the event is released or another event is taken.
  void compositeToEvent(std::int32_t recordA, std::int32_t recordB);
  bool compositeActive() const { return composite_.has_value(); }
  // "Intercambiar<>[A]": ticking it takes slot A's birth as the event at once; afterwards every
  // record load ends with a swap.
  void setLoadDataInRx2(bool on);
  bool loadDataInRx2() const { return loadDataInRx2_; }
  // Language menu: the index is stored and the current grid row loaded again.
  void setLanguage(int index);

  // --- radix settings ----------------------------------------------------------------------
  int editedRadix() const { return edited_; }
  void setEditedRadix(int radix);
  const TRadixSettings& radix(int r) const;
  // "Tránsito (fecha)"/"-> Dinámica", zodiac type, house system: the edited radix takes the
  // four values, the house systems go to the settings, then the refresh.
  void setRadixValues(int idData, int idDataItem, int idDataCusp, int dirDina);
  // "Conversa" can be chosen only while the edited radix holds method 8.
  bool conversaEnabled() const;
  // An entry of the dynamics list with "Conversa" (true) or "Directa" selected. The last entry
  // is refused with its message; false then, and the list goes back to the current method.
  bool chooseDynamic(int listPosition, bool conversa);
  void setSwap(bool on);  // "Interc."
  // Kestrane's tool windows follow these: some radix is dynamic with this method.
  bool someRadixUses(int method) const;

  // --- the refresh -------------------------------------------------------------------------
  // Reads the loaded record, lets the step-1 modules (the time module) re-read, and unless
  // busy computes both subjects, Radix 1 and Radix 2 with their dynamic methods and swap, the
  // three aspect lists, then runs the modules in their order.
  void refresh();
  // Step 2 alone: the two charts, the dynamic step and the aspects.
  void computeCharts();
  std::int64_t refreshCount() const { return refreshCount_; }
  std::int64_t computeCount() const { return computeCount_; }

  bool busy() const { return busy_ > 0; }
  class TBusy {
   public:
    explicit TBusy(TChartSlots& s) : s_(s) { ++s_.busy_; }
    ~TBusy() { --s_.busy_; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

   private:
    TChartSlots& s_;
  };

  // The options of the aspect search that the analysis window owns (filter, structural
  // oppositions); the settings give the rest.
  void setAspectOptionsBase(const TAspectOptions& base) { aspectBase_ = base; }

 private:
  TNewEventDefaults newEventDefaults() const;
  bool namesHidden() const { return hooks_.namesHidden && hooks_.namesHidden(); }
  void templateOrRefresh();
  void changed();
  void copyHouseSystems();
  void readLoadedRecord();
  // Reads record id as the refresh will; false, after telling the user why, when it cannot be
  // charted.
  bool readable(std::int32_t id);

  TAppState& state_;
  TRecordsStore& store_;
  TRecordList& list_;
  TChartSlotsHooks hooks_;
  TChartCalc calc_;
  TDynamicCalc dynamic_;
  TDynamicSlots dynamicSlots_;
  TRefreshModules modules_;
  TPendrel* pendrel_ = nullptr;
  TDataRegistro swapTemp_;
  TAspectOptions aspectBase_;

  int current_ = 0;
  std::int32_t loadedId_ = -1;
  int eventSlot_ = 0;
  std::array<std::string, kChartSlotCount> captions_;
  std::string recordButton_;
  bool loadDataInRx2_ = false;
  int edited_ = 0;
  int busy_ = 0;
  std::int64_t refreshCount_ = 0;
  std::int64_t computeCount_ = 0;
  // The loaded record as step 1 last read it, kept while the file and the record stay the same:
  // animation refreshes many times a second and the rows do not change in between.
  std::int32_t cachedId_ = -2;
  std::uint64_t cachedStamp_ = 0;
  bool cachedAnonymous_ = false;
  TData cachedData_;
  TEvento cachedEvento_;
  TLugarGeo cachedLugar_;
  // The inputs the loaded record's chart was last computed from. A time step changes only the
  // event record, so the natal chart is recomputed only when one of these changes.
  struct TNatalInputs {
    double dateEvento = 0.0;
    double tz = 0.0;
    int isGMT = 0;
    int isUT = 0;
    double lat = 0.0;
    double lon = 0.0;
    int houseSystem = -1;
    TSiderealTimeMode sidereal = TSiderealTimeMode::kApparent;
    bool operator==(const TNatalInputs&) const = default;
  };
  TNatalInputs natalInputs_;
  // The two records of the composite that stands in for the event's chart, when one does.
  std::optional<std::pair<std::int32_t, std::int32_t>> composite_;
  TDataRegistro compositeA_;
  TDataRegistro compositeB_;
  void applyComposite(int houseSystem);
  bool natalValid_ = false;
  std::optional<THousePlacement> natalPlacement_;  // the placement the natal chart was placed by
  double natalJd_ = 0.0;
  void computeLoadedRecord(int houseSystem);
};

}  // namespace morvelt
