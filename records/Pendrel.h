#pragma once
// The time module without its window: which subject the controls act on, the picked moment with
// its scale and zone, stepping and animation, the stored events of the loaded record and the
// modified marks. The window only mirrors this state and forwards the user's commands; every
// command that changes a chart ends in exactly one refresh of the charts by the main window.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ChartCalc.h"
#include "core/DataRegistro.h"
#include "records/RecordsStore.h"
#include "records/TimeStep.h"

namespace morvelt {

struct TAppState;

enum class TPendrelMode { kNatal, kEvento };

// One entry of the event list.
struct TPendrelEntry {
  std::int32_t id = kNewEventId;
  double date = 0.0;  // DateEvento as stored
  std::string nombre;
  std::string text;  // Asked before saving a local moment whose zone differs from its place's zone.
  std::string zoneNotOfPlaceQuestion(double tz, const std::string& placeName, double placeTz);

  // "yyyy-mm-d : name"
  bool natal = false;
};

// What the time module needs from the main window.
struct TPendrelHooks {
  // Recompute both charts and bring every module up to date.
  std::function<void()> refresh;
  // Record of the main window's current chart slot; -1 when the slot is empty.
  std::function<std::int32_t()> currentSlotRecord;
  // "Oc.Nomb." of the main window.
  std::function<bool()> namesHidden;
  // "ELGD" changed the default place: the main window loads "[ Ahora ]" again.
  std::function<void()> defaultPlaceChanged;
  // The present moment as a local desktop day number.
  std::function<double()> now;
};

// Texts of the time module.
inline constexpr const char* kMsgEventNeedsRecord =
    "Solo puedes guardar Eventos para registros seleccionados.";
inline constexpr const char* kMsgEventNotNatal =
    "Solo se puede guardar datos como evento. NO como dato principal de nacimiento.";
inline constexpr const char* kMsgEventNameMissing = "Debes especificar el nombre del evento.";
inline constexpr const char* kCaptionNewEvent = "Nuevo Evento";
inline constexpr const char* kCaptionEditEvent = "Editar nombre Evento";
inline constexpr const char* kPromptEventName = "Nombre:";
inline constexpr const char* kPendrelTitle = "Pendrel";
inline constexpr const char* kNowEntryText = "Ahora";

// Asked before saving a local moment whose zone differs from its place's zone.
std::string zoneNotOfPlaceQuestion(double tz, const std::string& placeName, double placeTz);

// "yyyy-mm-d : name"
std::string eventEntryText(double date, const std::string& nombre);
// Events newest first; a search of two or more characters keeps the names that contain it
// (upper and lower case alike). Fewer characters list everything.
std::vector<TPendrelEntry> filterEvents(const std::vector<TPendrelEntry>& all,
                                        const std::string& search);

class TPendrel {
 public:
  TPendrel(TAppState& state, TRecordsStore& store, TChartCalc& calc, TPendrelHooks hooks);
  TPendrel(const TPendrel&) = delete;
  TPendrel& operator=(const TPendrel&) = delete;

  // --- called by the main window's refresh, before the charts are computed -----------------
  // Re-reads the natal event id, the selected event (unless it carries changes), the event
  // list; a record other than the last one clears the selection and both marks. The controls
  // then show the active subject.
  void reload();
  // The event record now holds another record's birth ("Nac.-> Eve."): mode "Evento", no
  // selection, the controls and the place lists follow it. No refresh of its own.
  void showEventRecord();

  // --- mode ------------------------------------------------------------------------------
  TPendrelMode mode() const { return mode_; }
  void setMode(TPendrelMode mode);
  TDataRegistro& activeSubject();

  // --- the controls ------------------------------------------------------------------------
  double picked() const { return picked_; }  // date + time of the pickers
  bool pickedIsGmt() const { return pickedIsGmt_; }
  const TZoneFields& zone() const { return zone_; }
  // The active subject's offset: the time-zone database's for its moment and place, or typed.
  double zoneOffset() const { return zoneHours_; }
  // What that offset is ("+2h CEST, horario de verano", "+1h 30m, desfase propio"); empty when
  // the place has no zone data.
  const std::string& zoneText() const { return zoneText_; }
  TMomentTexts texts() const { return momentTexts(picked_, zoneOffset(), pickedIsGmt_); }

  // Date or time picked, an hour button, or the scale radio ("Hora GMT" = true).
  void setPicked(double moment);
  void setHour(int hour);  // 0, 6, 12, 18 of the picked date
  void setScale(bool gmt);
  // The zone fields changed (normalised here: 60 minutes carry, 13 hours wrap).
  void setZone(TZoneFields fields);

  // --- stepping and animation ----------------------------------------------------------------
  TStepUnit unit() const { return unit_; }
  void setUnit(TStepUnit unit) { unit_ = unit; }
  void stepUnitBy(int direction) { unit_ = nextStepUnit(unit_, direction); }
  double multiplier() const { return multiplier_; }
  void setMultiplier(double m) { multiplier_ = m; }
  // -1 back, 0 now, +1 forward.
  void step(int direction);
  // "Ahora": the event record is named "[ - ]" and the active subject goes to now.
  void stepNow();
  bool animating() const { return animating_; }
  void setAnimating(bool on) { animating_ = on; }  // "Animar" (on) / "Manual" (off)
  int animationDirection() const { return animationDirection_; }
  void setAnimationDirection(int d) { animationDirection_ = d >= 0 ? 1 : -1; }
  int intervalIndex() const { return intervalIndex_; }
  void setIntervalIndex(int i);
  int intervalMs() const;
  // One tick of the animation timer: a step in the animation's direction (nothing when the
  // animation is off).
  void tick();

  // --- events ----------------------------------------------------------------------------
  const std::vector<TPendrelEntry>& allEvents() const { return events_; }
  const std::vector<TPendrelEntry>& shownEvents() const { return shown_; }
  const std::string& search() const { return search_; }
  void setSearch(const std::string& text);
  std::string countText() const;  // "%d de %d"
  std::int32_t selectedEvent() const { return selected_; }
  std::int32_t natalEvent() const { return natalEventId_; }
  // A click on an event of the list.
  void selectEvent(std::int32_t id);
  // "Ir a fecha nacimiento".
  void goToBirth();
  // Space on an event: ask for its new name and store it.
  void renameEvent(std::int32_t id);
  void newEvent();      // "Nuevo evento"
  void saveChanges();   // "Guardar cambios de evento"
  void undoChanges();   // "Deshacer cambios de evento"
  void deleteEvent();   // "Eliminar evento"
  void releaseEvent();  // "LE"

  bool natalModified() const { return natalModified_; }
  bool eventModified() const { return eventModified_; }
  bool hasRecord() const;
  bool canNew() const;
  bool canSave() const;
  bool canUndo() const { return canSave(); }
  bool canDelete() const;
  std::string title() const;

  // --- places ----------------------------------------------------------------------------
  // The place chosen on page "Lugares" (-1: none), made the active subject's place.
  void selectPlace(std::int32_t placeId);
  std::int32_t selectedPlace() const { return selectedPlace_; }
  void useDefaultPlace();        // "LGD"
  void makeEventPlaceDefault();  // "ELGD"
  // Country and place of the active subject (for the place lists).
  std::int32_t activeCountry() const;
  std::int32_t activePlace() const;

  // "CN": apparent (ticked) or mean sidereal time.
  void setCorrectionNutation(bool apparent);
  bool correctionNutation() const;

  // Bumped on every change the window has to mirror.
  std::uint64_t revision() const { return revision_; }

 private:
  double now() const;
  TNewEventDefaults newEventDefaults() const;
  void showActiveSubject();
  void writeMomentToActive(bool markModified);
  // The active subject's zone from the database for the picked moment and its place, unless the
  // user typed one. Interactive: a local time the clocks skipped or showed twice is asked
  // about; stepping keeps whichever reading continues the offset in use.
  void fillZone(bool interactive);
  // The zone text of a subject as read from the file.
  void describeZone();
  void loadEventFromFile(std::int32_t id);
  void readEventList();
  void refresh();
  void changed() { ++revision_; }
  bool ask(const std::string& text) const;
  std::string recordName() const;
  std::string selectedEntryText() const;
  bool storeMoment(TEvento& row, const TEvento& edit) const;

  TAppState& state_;
  TRecordsStore& store_;
  TChartCalc& calc_;
  TPendrelHooks hooks_;

  TPendrelMode mode_ = TPendrelMode::kEvento;
  double picked_ = 0.0;
  bool pickedIsGmt_ = false;
  TZoneFields zone_;
  double zoneHours_ = 0.0;
  bool zoneTyped_ = false;
  std::string zoneText_;
  TStepUnit unit_ = kDefaultStepUnit;
  double multiplier_ = 1.0;
  bool animating_ = false;
  int animationDirection_ = 1;
  int intervalIndex_ = kDefaultAnimationInterval;

  std::int32_t lastRecord_ = -2;
  std::int32_t natalEventId_ = -1;
  std::int32_t selected_ = -1;
  std::int32_t selectedPlace_ = -1;
  bool natalModified_ = false;
  bool eventModified_ = false;
  // The loaded record's event and place while they carry unsaved changes: the refresh reads
  // the record from the file, and these go back over it.
  TEvento natalEdit_;
  TLugarGeo natalPlaceEdit_;
  std::vector<TPendrelEntry> events_;
  std::vector<TPendrelEntry> shown_;
  std::string search_;
  std::uint64_t revision_ = 0;
  // Which person's events the list holds and the file's stamp when they were read.
  std::int32_t eventsPerson_ = -2;
  std::uint64_t eventsStamp_ = 0;
  std::uint64_t selectedStamp_ = 0;
};

}  // namespace morvelt
