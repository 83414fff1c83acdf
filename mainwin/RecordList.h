#pragma once
// The record list of the main window as a model without widgets: the open records file, the
// filter, the lists it yields, the user's selection set and the commands that change records.
// The grid of the window only draws row() and forwards the user's commands here.
//
// A file may hold 100 000 people, so the list keeps only ids in grid order: the filter query
// reads ids alone, and a row's names are read from the file, a page of rows at a time, when
// something asks for that row (the grid, for the rows scrolled into view).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "mainwin/ProfileLists.h"

namespace morvelt {

class IMessages;
class TRecordsStore;
struct TSettingsData;

// One record of a list.
struct TId {
  std::int32_t id = -1;    // idpersona; 0 for "[ Ahora ]"
  std::int32_t slot = -1;  // chart slot 0..8 it occupies; kept only in the selection set
  std::int32_t group = 0;  // ismain; -1 for "[ Ahora ]"
  std::string fullName;
  std::string nombre;
  std::string apellido;
  std::string sexo;  // "m" or "f"
};

// One row of the record grid, as the grid shows it.
struct TGridRow {
  std::int32_t id = -1;
  bool marked = false;     // in the selection set (column 1)
  std::int32_t slot = -1;  // column 2
  std::int32_t group = 0;  // column 3
  std::string fullName;    // column 4
  std::string nombre;      // column 5
};

inline constexpr int kGroupPickerCount = 5;
inline constexpr int kMaxGroup = 50;
inline constexpr int kChartSlotCount = 9;

// Position 0 of a picker is " [*]" (any group); position k stands for group k - 1.
enum class TSexFilter { kAll, kNone, kFemale, kMale };

struct TRecordFilter {
  std::string nombre;
  std::string apellido;
  std::array<int, kGroupPickerCount> groupPickers{};
  bool groupNot = false;
  TSexFilter sex = TSexFilter::kAll;

  // Group numbers of the pickers not on " [*]", in picker order, duplicates kept.
  std::vector<std::int32_t> groups() const;
};

// What the grid shows.
enum class TGridSource { kQuery, kSelection, kProfileList };

enum class TResetKind { kLight, kFull };

// "Registro " + row number counted from 1, shown instead of names while they are hidden.
std::string hiddenNameText(int row);
// The file-name line: longer than 33 characters, the first 33 and "....zkd".
std::string fileLabelText(const std::string& path);
// "%d : %d  (%.2f%%)", or "0:0 0%" when there are no records at all.
std::string infoLineText(int shown, int total);
// True for the example records file shipped with the program, which cannot be edited.
bool isExamplesFile(const std::string& path);

inline constexpr const char* kExamplesRefusal =
    "No es posible agregar/editar datos del archivo de EJEMPLOS.\r\rPara agregar datos y tus "
    "propias cartas debes creear tu PROPIO ARCHIVO de DATOS !\r\r¿Deseas aprender como CREAR TU "
    "PROPIO archivo de datos?";
inline constexpr const char* kDataFilesHelpUrl = "https://www.morvelt.org/ayuda/archivos-de-datos";

class TRecordList {
 public:
  TRecordList(TRecordsStore& store, IMessages& messages, TSettingsData& settings);

  // --- the file -------------------------------------------------------------------------------
  // Opens path as the records file (the settings keep it as FileZKD). A path that does not exist
  // leaves the list closed without a message; any other failure is told to the user.
  bool openFile(const std::string& path, TResetKind reset);
  bool isOpen() const { return open_; }
  const std::string& path() const { return path_; }
  std::string fileLabel() const { return open_ ? fileLabelText(path_) : std::string(); }
  // Both check the examples file and tell the user why nothing can be entered there.
  bool mayEditRecords();

  // --- the filter -----------------------------------------------------------------------------
  TRecordFilter& filter() { return filter_; }
  const TRecordFilter& filter() const { return filter_; }
  // Builds and runs the filter query; refills the rows and the information line.
  void runQuery();
  // A name field changed: the query runs once it holds two or more characters.
  void nameChanged();
  // "*": every filter control back to its start and the whole list shown.
  void resetFilter();
  // "Limpiar búsq.": both name fields emptied, then the query.
  void clearNames();

  // --- what the grid shows --------------------------------------------------------------------
  int rowCount() const { return static_cast<int>(rowIds_.size()); }
  // Grid row `row` (0 <= row < rowCount()), its names read from the file on first use.
  TGridRow row(int row) const;
  std::int32_t rowId(int row) const;
  // Every row at once, read whole: for small lists and checks, never for the grid.
  std::vector<TGridRow> rows() const;
  // The open file cannot be written: "Crear", "Editar" and "Eliminar" stay off.
  bool readOnly() const;
  // True when the grid holds no record: one row of id -1.
  bool gridIsEmpty() const { return rowIds_.size() == 1 && rowIds_.front() == -1; }
  // The grid lists at least one real record (not only "[ Ahora ]" or the empty row).
  bool gridHasRecords() const;
  TGridSource source() const;
  void setShowSelection(bool on);  // "[ ]"
  bool showSelection() const { return showSelection_; }
  // "Ver Listas" released: the grid shows the loaded profile list.
  void setShowProfileList(bool on);
  bool showProfileList() const { return showProfile_; }
  const std::string& infoLine() const { return infoLine_; }
  void fillGrid();

  // The row the user highlighted (-1 none) and whether any row was ever highlighted since the
  // last refill (the grid paints the selected row yellow only then).
  void highlight(int row);
  int highlightedRow() const { return highlighted_; }
  std::int32_t highlightedId() const;
  bool rowHighlighted() const { return highlighted_ >= 0; }

  // --- lists ----------------------------------------------------------------------------------
  // Ids of the query result in list order, "[ Ahora ]" (0) first.
  const std::vector<std::int32_t>& shownIds() const { return shownIds_; }
  const std::vector<TId>& selection() const { return selection_; }
  int shownCount() const { return static_cast<int>(shownIds_.size()) - 1; }
  int totalCount() const { return total_; }
  // The record with this id as the file holds it (read on first use), or null.
  const TId* findRecord(std::int32_t id) const;
  bool isSelected(std::int32_t id) const;

  // --- selection set --------------------------------------------------------------------------
  void toggleSelection(int row);  // Shift+S
  void selectAll();               // "ST"
  void selectNone();              // "SN"

  // --- chart slots (filled by the slot logic; read here for "SN" and the grid marks) ---------
  std::array<std::int32_t, kChartSlotCount>& chartSlots() { return slots_; }
  const std::array<std::int32_t, kChartSlotCount>& chartSlots() const { return slots_; }
  // First slot (0..8) whose record is id, or -1.
  int slotOf(std::int32_t id) const;
  // "[A]".."[I]" for the first slot holding the row's record, else "[ ]".
  std::string markText(std::int32_t id) const;
  // The record of grid row `row` went into chart slot `slot`: column 2 moves to that row, the
  // row is marked when the grid shows the query result, and in the selection set only the
  // member with that record keeps the slot.
  void recordIntoSlot(int row, int slot);
  // The records the last deletion took out of chart slots, by slot (-1 where none was); asked
  // once by the slot logic, which empties or resets those slots.
  std::array<std::int32_t, kChartSlotCount> takeVacatedSlots();
  // "Limpiar todos": every slot empty, the selection set emptied, the filter query run again.
  void clearChartSlots();

  // --- commands on records --------------------------------------------------------------------
  // "T" ticked: group and deletion act on every row of the grid.
  void setActOnAll(bool on) { actOnAll_ = on; }
  bool actOnAll() const { return actOnAll_; }
  void assignGroup(int group);
  void deleteRecords();
  // After the record window saved a new record: the filter is set so that it shows.
  void recordCreated(std::int32_t id);
  // After the record window saved an existing record.
  void recordEdited();

  // --- busy flag: filter changes arriving while a command rebuilds the list do nothing --------
  bool busy() const { return busy_ > 0; }
  class TBusy {
   public:
    explicit TBusy(TRecordList& l) : l_(l) { ++l_.busy_; }
    ~TBusy() { --l_.busy_; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

   private:
    TRecordList& l_;
  };

  TProfileLists& profiles() { return profiles_; }
  // Keeps the profile lists beside the open records file (they come back at its next opening);
  // a failure is told to the user. False when nothing was written.
  bool saveProfiles();
  const TProfileLists& profiles() const { return profiles_; }
  TRecordsStore& store() { return store_; }

 private:
  // The records changed in the file: what was read of them is read again when asked for.
  void loadAllRecords();
  void storePickerSettings();
  std::vector<std::int32_t> gridIds() const;
  void deleteIds(const std::vector<std::int32_t>& ids);
  void addToSelection(const TGridRow& row);
  void selectionChanged();
  void sortSelection();
  // Reads the records of these ids that were not read yet, in one statement.
  void readRecords(const std::vector<std::int32_t>& ids) const;
  void readPageOf(int row) const;
  int rowSlot(int row) const;

  TRecordsStore& store_;
  IMessages& messages_;
  TSettingsData& settings_;

  std::string path_;
  bool open_ = false;
  TRecordFilter filter_;
  int total_ = 0;
  std::vector<std::int32_t> shownIds_;
  std::vector<TId> selection_;
  std::unordered_set<std::int32_t> selectedIds_;
  // The grid's rows by id ({-1}: the empty grid), and the row that shows each slot's number.
  std::vector<std::int32_t> rowIds_;
  std::array<int, kChartSlotCount> slotRows_;
  // Records read from the file so far, and ids asked for that the file no longer holds.
  mutable std::unordered_map<std::int32_t, TId> records_;
  mutable std::unordered_set<std::int32_t> missing_;
  std::string infoLine_;
  int highlighted_ = -1;
  bool showSelection_ = false;
  bool showProfile_ = false;
  bool actOnAll_ = false;
  int busy_ = 0;
  std::array<std::int32_t, kChartSlotCount> slots_;
  std::array<std::int32_t, kChartSlotCount> vacated_{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  TProfileLists profiles_;
};

}  // namespace morvelt
