#pragma once
// "Búsqueda": the floating tool window of Brisolde's synastry page. It holds the choice of the
// main record and of the calculation, the three point lists that select which contacts are
// shown, with their quick-select buttons, and the order of the contact grid. Closing it releases
// the page's "Buscar" button.

#include <QDockWidget>
#include <array>
#include <vector>

#include "profiles/Synastry.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace morvelt {

class TFormBusqueda : public QDockWidget {
  Q_OBJECT
 public:
  enum TList : int { kListMain = 0, kListAspects = 1, kListRecords = 2 };

  explicit TFormBusqueda(QWidget* parent = nullptr);

  // The point lists from the settings' weighted-points item list ("Act. Parám." and start-up);
  // selections made before are kept where the entry still exists.
  void setEntries(const std::vector<TPointEntry>& points, const std::vector<int>& kinds);
  // The selection of the three lists as the search reads it.
  TContactFilter filter() const;
  // Quick-select buttons: "T", "N", "TP", "C", "PP".
  void quickSelect(TList list, const QString& which);
  void selectAll();

  // Controls the page and the tests reach.
  QCheckBox* fixMain() const { return fixMain_; }
  QRadioButton* modeButton(int mode) const { return modes_[static_cast<std::size_t>(mode)]; }
  QRadioButton* ruleButton(int rule) const { return rules_[static_cast<std::size_t>(rule)]; }
  QRadioButton* orderButton(int order) const { return orders_[static_cast<std::size_t>(order)]; }
  QPushButton* calculateButton() const { return calc_; }
  QPushButton* searchButton() const { return search_; }
  QCheckBox* autoSearch() const { return auto_; }
  QPushButton* refreshButton() const { return refresh_; }
  QPushButton* selectAllButton() const { return all_; }
  QListWidget* list(TList which) const { return lists_[static_cast<std::size_t>(which)]; }
  QPushButton* quickButton(TList list, const QString& which) const;
  int mode() const;
  int rule() const;
  int order() const;
  // "Calcular", the two mode and three rule buttons and the lists follow the natal subject.
  void setCalculationEnabled(bool on);

 signals:
  void calculateRequested();
  // The selection changed by the user: the search runs when "Buscar automáticamente" is ticked.
  void selectionChanged();
  void searchRequested();
  void refreshRequested();
  void orderChanged();
  void fixedChanged(bool fixed);
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* buildListColumn(TList which, const QString& caption, const QStringList& quick);
  void selectWhere(QListWidget* list, const std::function<bool(int row)>& take);

  QCheckBox* fixMain_ = nullptr;
  std::array<QRadioButton*, 2> modes_{};
  std::array<QRadioButton*, 3> rules_{};
  std::array<QRadioButton*, kContactOrderCount> orders_{};
  QPushButton* calc_ = nullptr;
  QPushButton* search_ = nullptr;
  QCheckBox* auto_ = nullptr;
  QPushButton* refresh_ = nullptr;
  QPushButton* all_ = nullptr;
  std::array<QListWidget*, 3> lists_{};
  std::vector<std::pair<QString, QPushButton*>> quick_;
  std::vector<TPointEntry> points_;
  std::vector<int> kinds_;
  bool busy_ = false;  // own changes of the selections do not count as the user's
};

}  // namespace morvelt
