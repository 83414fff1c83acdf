#pragma once
// The state of the list-profiles module: the loaded profile list, its sign tables and control
// group, the main record, the contacts of the last calculation and what the last search showed.
// The window reads and changes it only through these operations.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DataRegistro.h"
#include "core/Settings.h"
#include "profiles/Affinity.h"
#include "profiles/ControlGroup.h"
#include "profiles/SignTendency.h"
#include "profiles/Synastry.h"

namespace morvelt {

inline constexpr const char* kNoListCaption = "- No hay lista de parámetros cargados -";

// "%s. %d registros"
std::string listCaption(const std::string& name, int count);
// "Registro principal: %s"
std::string mainRecordCaption(const std::string& name);
// "Calculando sinastría de %s a %d registros." / "Calculando aspectos personales de %d
// registros."
std::string synastryTitle(TSynastryMode mode, const std::string& mainName, int count);
// "Buscar en %d registros."
std::string searchButtonText(int count);

// What a control group run needs, copied out of the module so the run can go on a thread of its
// own while the window keeps drawing the module's state.
struct TControlJob {
  std::vector<TControlBirth> births;
  TFactorCells cells;
  std::vector<TFactor> factors;
  std::optional<TFactorCells> reference;
};
TControlGroup runControlJob(const TControlJob& job, const TCalcSetup& setup,
                            const TControlOptions& options, const TRunProgress& progress = {});

class TBrisolde {
 public:
  // --- the list ------------------------------------------------------------------------------
  // A calculated list: the sign tables are filled again, contacts and the control group dropped.
  // The records are copied, so the list stays whole whatever becomes of the main window's lists.
  void loadList(const std::string& name, std::vector<const TDataRegistro*> records,
                const TSettings& settings);
  // The loaded list was deleted in the main window.
  void clearList();
  // The loaded list took another name in the main window: only the caption follows.
  void renameList(const std::string& name);
  bool hasList() const { return hasList_; }
  const std::string& caption() const { return caption_; }
  const std::vector<const TDataRegistro*>& records() const { return records_; }
  int count() const { return static_cast<int>(records_.size()); }
  const TSignTendency& tendency() const { return tendency_; }
  const std::vector<int>& tendencyItems() const { return items_; }
  // Every factor the profile counts (signs with C1 and C10, houses, sectors) and its counts.
  const std::vector<TFactor>& factors() const { return factors_; }
  const std::vector<std::vector<int>>& factorCounts() const { return counts_; }

  // --- the main record -----------------------------------------------------------------------
  // Copies the natal subject as the main record (ignored while fixed).
  void setMainRecord(const TDataRegistro& subject);
  bool fixed() const { return fixed_; }
  void setFixed(bool on) { fixed_ = on; }
  std::int32_t mainId() const { return main_.data.id; }
  const TDataRegistro& main() const { return main_; }
  std::string mainCaption() const;

  // --- affinity ------------------------------------------------------------------------------
  int affinityMode() const { return affinityMode_; }
  void setAffinityMode(int mode) { affinityMode_ = mode; }
  std::vector<TAffinityRow> affinityRows() const;

  // --- synastry ------------------------------------------------------------------------------
  TSynastryMode mode = kMainToList;
  TMainRule rule = kExcluir;
  TContactFilter filter;
  TContactOrder order = kOrderAspectoAsc;
  bool weighted = true;          // "Peso ponderado"
  bool filterSelected = false;   // "Filtrar aspectos registro seleccionado"
  std::int32_t selectedId = -1;  // row last clicked in the per-record grid
  // "Calcular": the contacts of every taken record. False when there is nothing to do or it was
  // stopped.
  bool calculate(const TSettings& settings, int threads, const TRunProgress& progress = {});
  // The search over the contacts of the last calculation with the current filter.
  void search();
  void clearContacts();
  const std::vector<TContact>& contacts() const { return contacts_; }
  const TSearchResult& shown() const { return shown_; }
  bool mainInList() const { return mainInList_; }
  // The contact grid's rows: the shown contacts in the chosen order, limited to the selected
  // record when asked.
  std::vector<TContact> contactRows() const;
  // List positions of the per-record grid: all records in natal mode, all but the main record in
  // synastry.
  std::vector<int> tallyPositions() const;

  // --- control group -------------------------------------------------------------------------
  // The reference population of the factors the shuffle cannot test: charts of another list or
  // records file, counted like the list's. Dropped with the control group it served.
  void setReference(const std::string& name, const std::vector<const TDataAstro*>& charts);
  void clearReference();
  const std::string& referenceName() const { return referenceName_; }
  int referenceSize() const { return static_cast<int>(reference_.members()); }
  TControlJob controlJob() const;
  // The result of a run of controlJob(); ignored without a list.
  void setControl(TControlGroup group);
  // Both in one, on the calling thread.
  void buildControl(const TCalcSetup& setup, const TControlOptions& options,
                    const TRunProgress& progress = {});
  const std::optional<TControlGroup>& control() const { return control_; }

 private:
  bool hasList_ = false;
  std::string caption_ = kNoListCaption;
  std::vector<std::unique_ptr<TDataRegistro>> own_;
  std::vector<const TDataRegistro*> records_;
  TViewList view_{};
  TSignTendency tendency_;
  std::vector<int> items_;
  std::vector<TFactor> factors_;
  TFactorCells cells_;
  std::vector<std::vector<int>> counts_;
  std::string referenceName_;
  TFactorCells reference_;
  TDataRegistro main_;
  bool fixed_ = false;
  int affinityMode_ = kAffinityOneToOne;
  std::vector<TContact> contacts_;
  TSearchResult shown_;
  bool mainInList_ = false;
  std::optional<TControlGroup> control_;
};

}  // namespace morvelt
