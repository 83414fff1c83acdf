#pragma once
// "Brisolde. Listas de registros.": the floating tool window with the profile lists of the main
// window (up to five lists of records kept in memory) and their commands.

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace morvelt {

class TPanelData;

class TFormProfileLists : public QDialog {
  Q_OBJECT
 public:
  TFormProfileLists(TPanelData& panel, QWidget* parent = nullptr);

  // Shows the window 30 pixels left of the main window's right edge.
  void showBesideMainWindow();
  // The box shows the lists again.
  void refresh();
  int selectedIndex() const;
  // Worker threads of "Calcular" (0: every core).
  void setThreads(int threads) { threads_ = threads; }

  void addList();     // SBProfileAdd
  void renameList();  // SBProfileEdit
  void calculate();   // SBProfileCalc
  void deleteList();  // SBProfileDel
  void loadList();    // SBProfileLoad

 signals:
  void visibilityChanged(bool visible);
  // The list handed to the profiles module changed (-1: none is loaded any more).
  void profileListLoaded(int index);
  // The loaded list took another name.
  void profileListRenamed(const QString& name);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void updateButtons();
  void onToggleView(bool down);

  TPanelData& panel_;
  QListWidget* box_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* rename_ = nullptr;
  QPushButton* calc_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* load_ = nullptr;
  QPushButton* view_ = nullptr;
  QCheckBox* viewInfo_ = nullptr;
  int threads_ = 0;
};

}  // namespace morvelt
