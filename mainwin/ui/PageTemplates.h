#pragma once
// Page "Templates" of the main window: the user's templates ("Mis Plantillas") and the shipped
// examples ("Modelos Plantillas"), each with its filter and count; applying, saving, copying,
// renaming and deleting; the eight restore boxes. The files and the settings are Templates.h's;
// this page lists, asks and hands over.

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "mainwin/Templates.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace morvelt {

struct TAppState;
class TChartSlots;
class TFormMain;
class TFormRadix;
class TPendrel;

struct TTemplatePageHooks {
  // The state a template reads and writes, with the analysis window's parts when it exists.
  std::function<TTemplateTarget()> target;
  // After a template was read: the windows that show settings take the new values (option
  // controls, item lists, the dignity grid). The chart refresh comes after.
  std::function<void()> pushToWindows;
};

class TPageTemplates : public QWidget {
  Q_OBJECT
 public:
  enum TPage : int { kUserPage = 0, kExamplePage = 1 };

  TPageTemplates(TAppState& state, TChartSlots& charts, TPendrel& pendrel, TFormRadix& radix,
                 QWidget* parent = nullptr);

  void setHooks(TTemplatePageHooks hooks) { hooks_ = std::move(hooks); }
  // F4, Shift+F4 and F11 on the main window, and the page as its tab "Templates".
  void install(TFormMain& main);

  // Lists a page's folder again with its filter.
  void listPage(int page);
  void setPage(int page);  // "Mis Plantillas" / "Modelos Plantillas"
  int page() const { return page_; }

  // Applies the template selected on the visible page (a click, Enter, F11): read, shown in the
  // windows, the event moment rule, the refresh. False when the main window was busy.
  bool applySelected();
  // Loading a record or slot: with a template selected in either list it is applied twice in a
  // row (the second pass reads it over the state the first left) and true comes back; false
  // when none is selected, and nothing is done.
  bool applySelectedTwice();
  bool anySelected() const;

  void save();               // "Guardar"
  void saveAsNew();          // "Agregar"
  void renameSelected();     // "Nombre"
  void deleteSelected();     // "Borrar"
  void toggleRadixWindow();  // "Ver"

  const std::string& currentPath() const { return currentPath_; }
  TTemplateGroups groups() const;

  QPushButton* pageButton(int page) const { return pageButtons_[std::size_t(page)]; }
  QListWidget* list(int page) const { return lists_[std::size_t(page)]; }
  QLineEdit* filter(int page) const { return filters_[std::size_t(page)]; }
  QLabel* countLabel(int page) const { return counts_[std::size_t(page)]; }
  QPushButton* viewButton() const { return view_; }
  QPushButton* renameButton() const { return rename_; }
  QPushButton* deleteButton() const { return delete_; }
  QCheckBox* nowBox() const { return now_; }
  QCheckBox* shiftF4Box() const { return shiftF4_; }
  QCheckBox* groupBox(int group) const { return groupBoxes_[std::size_t(group)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPages(QWidget* box);
  void buildButtons();
  void applyOnce();
  void enableCommands(bool templateApplied);
  std::string folderOf(int page) const;
  std::string extensionOf(int page) const;
  QString selectedText() const;
  bool writeTemplate(const std::string& path);
  void selectByName(int page, const std::string& name);

  TAppState& state_;
  TChartSlots& charts_;
  TPendrel& pendrel_;
  TFormRadix& radix_;
  TTemplatePageHooks hooks_;
  int page_ = kUserPage;
  std::string currentPath_;
  std::array<QPushButton*, 2> pageButtons_{};
  std::array<QListWidget*, 2> lists_{};
  std::array<QLineEdit*, 2> filters_{};
  std::array<QLabel*, 2> counts_{};
  QStackedWidget* stack_ = nullptr;
  QPushButton* view_ = nullptr;
  QPushButton* rename_ = nullptr;
  QPushButton* delete_ = nullptr;
  QCheckBox* now_ = nullptr;
  QCheckBox* shiftF4_ = nullptr;
  std::array<QCheckBox*, kTemplateGroupCount> groupBoxes_{};
};

}  // namespace morvelt
