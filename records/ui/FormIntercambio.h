#pragma once
// "Intercambio AAF / CSV": births from another program's file (AAF or a simple CSV) shown as
// they will be added, with the lines that cannot be (and why), and added only on request; and
// the records of the file written as AAF for other programs.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "records/BirthImport.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace morvelt {

class IMessages;
class TRecordsStore;

inline constexpr const char* kIntercambioTitle = "Intercambio AAF / CSV";

class TFormIntercambio : public QWidget {
  Q_OBJECT
 public:
  // A file dialog's answer: the path chosen, or empty. open is true to read, false to write;
  // filter is the dialog's filter ("Archivos AAF (*.aaf)").
  using TChooseFile = std::function<QString(bool open, const QString& filter)>;
  // added: the ids of new records (the main window's list reloads).
  TFormIntercambio(TRecordsStore& store, IMessages& messages,
                   std::function<void(const std::vector<std::int32_t>&)> added,
                   QWidget* parent = nullptr);
  void setChooseFile(TChooseFile choose) { choose_ = std::move(choose); }

  // "Abrir AAF..." / "Abrir CSV...": the plan of the file, shown; nothing is written.
  bool openAaf(const QString& path);
  bool openCsv(const QString& path);
  // "Añadir": the births shown are written; the plan is emptied.
  bool addPlanned();
  // "Exportar AAF...": every record with a birth into an AAF file.
  bool exportAaf(const QString& path);

  const TImportPlan& plan() const { return plan_; }
  QTableWidget* toAdd() const { return toAdd_; }
  QTableWidget* unresolved() const { return unresolved_; }
  QPushButton* addButton() const { return add_; }
  QLabel* summary() const { return summary_; }

 private:
  bool openFile(const QString& path, bool aaf);
  void showPlan();

  TRecordsStore& store_;
  IMessages& messages_;
  std::function<void(const std::vector<std::int32_t>&)> added_;
  TChooseFile choose_;
  TImportPlan plan_;
  QTableWidget* toAdd_ = nullptr;
  QTableWidget* unresolved_ = nullptr;
  QPushButton* add_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace morvelt
