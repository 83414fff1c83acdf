#pragma once
// Nocturel: the lunation of the moment as a large circular diagram, the options of what it
// shows, the item and aspect switches, zoom, the item list with the new/full moon search on a
// natal item, and the hexagram window.

#include <QKeySequence>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/Eclipses.h"
#include "moon/HexaSelector.h"
#include "moon/LunationTable.h"
#include "moon/ui/FormHexagrama.h"
#include "moon/ui/MoonCycleView.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QRadioButton;

namespace morvelt {

class TFormPreview;

struct TAppState;

inline constexpr const char* kNocturelTitle = "Nocturel";

struct TMoonHooks {
  // Makes a moment (day number, UT) the moment of the dynamic chart and recalculates.
  std::function<void(double)> moveEventTo;
  // Selects the lunation of that moment in Corvath.
  std::function<void(double)> selectInCorvath;
  // The moon cycle of a new moment gave the selector its pair: the selector window follows.
  std::function<void()> hexagramChanged;
};

class TFormNocturel : public QWidget {
  Q_OBJECT
 public:
  TFormNocturel(TAppState& state, TLunationTable& table, THexaSelector& selector,
                std::string pictureDir, TMoonHooks hooks, QWidget* parent = nullptr);
  ~TFormNocturel() override;

  // The refresh entry point: the charts changed.
  void refreshAfterRecalc();
  // F6: shows the window (the original size when "Tam.orig." is ticked).
  void showFromMain();
  // Shows the selector's pair in the hexagram window, when Nocturel and that window are open.
  void showHexagram();

  TMoonCycleView* view() const { return view_; }
  TFormHexagrama* hexagramWindow() const { return hexagrama_; }
  QWidget* itemsWindow() const { return itemsWindow_; }
  QWidget* aspectsWindow() const { return aspectsWindow_; }
  QWidget* zoomWindow() const { return zoomWindow_; }
  QWidget* listWindow() const { return listWindow_; }
  QWidget* searchWindow() const { return searchWindow_; }
  QListWidget* itemList() const { return itemList_; }
  QListWidget* searchResults() const { return results_; }
  QCheckBox* option(const QString& label) const;
  // Runs the "Buscar" of the search window with its current choices.
  void runSearch();
  // Lunations with an eclipse carry its name in the search results (none without a calendar).
  void setEclipses(TEclipseCalendar* eclipses) { eclipses_ = eclipses; }

  // F6 places the window this many pixels from the screen's left edge (right of the main window).
  void placeBeside(int left) { left_ = left; }
  // The main window passes on the keys that act on the active module (Ctrl+I items window,
  // Ctrl+M options panel to the other side, Shift+Ctrl+Z full zoom, Ctrl+N cusps of the other
  // radix, F10 picture to the clipboard); false when the key is not one of these.
  bool triggerKey(const QKeySequence& key);
  static constexpr int kFullZoom = 92;  // percent, Shift+Ctrl+Z
  // "Imprimir": the diagram through the preview window (output kind 3). preparePrint fills the
  // preview without showing it; false when there is no lunation to draw.
  void printDiagram();
  bool preparePrint();
  TFormPreview* preview() const { return preview_; }
  bool fullZoom() const { return fullZoom_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildOptions(QWidget* panel);
  void buildItemsWindow();
  void buildAspectsWindow();
  void buildZoomWindow();
  void buildListWindow();
  void buildSearchWindow();
  void optionsChanged();
  void storeOptions();
  void loadOptions();
  void fillItemList();
  void setItemGroup(const std::vector<int>& items, bool only);
  void setAspectGroup(const std::vector<double>& angles);
  void toggleItemsWindow();
  void movePanel();
  void toggleFullZoom();
  void switchRx();
  void copyPicture();

  TAppState& state_;
  TLunationTable& table_;
  THexaSelector& selector_;
  TEclipseCalendar* eclipses_ = nullptr;
  TMoonHooks hooks_;
  TMoonCycleView* view_ = nullptr;
  TFormHexagrama* hexagrama_ = nullptr;
  std::vector<std::pair<QCheckBox*, bool TMoonCycleOptions::*>> boxes_;
  QComboBox* scheme_ = nullptr;
  QSpinBox* pen_ = nullptr;
  QSpinBox* orb_ = nullptr;
  QRadioButton* filterRx1_ = nullptr;
  QCheckBox* originalSize_ = nullptr;
  QWidget* itemsWindow_ = nullptr;
  std::array<QCheckBox*, kItemCount> itemBoxes_{};
  QWidget* aspectsWindow_ = nullptr;
  std::array<QCheckBox*, kMoonAspectCount> aspectBoxes_{};
  QWidget* zoomWindow_ = nullptr;
  QSpinBox* zoom_ = nullptr;
  QSpinBox* offX_ = nullptr;
  QSpinBox* offY_ = nullptr;
  QWidget* listWindow_ = nullptr;
  QListWidget* itemList_ = nullptr;
  QRadioButton* listNatal_ = nullptr;
  QWidget* searchWindow_ = nullptr;
  QComboBox* searchKind_ = nullptr;
  QComboBox* searchOrb_ = nullptr;
  QSpinBox* yearFrom_ = nullptr;
  QSpinBox* yearTo_ = nullptr;
  QListWidget* results_ = nullptr;
  std::vector<TEfem> found_;
  bool busy_ = false;
  bool fullZoom_ = false;
  int left_ = 0;
  TFormPreview* preview_ = nullptr;
};

}  // namespace morvelt
