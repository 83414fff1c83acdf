#pragma once
// Kestrane, the analysis window: the wheel of Radix 1 and Radix 2 fills it; tool bars hold the
// item groups, the aspect switches and one button per floating tool window (visual settings,
// contextual information, item tables, archetype texts, item weights, zoom and the parameters of
// the dynamic methods).

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analysis/ContextPanel.h"
#include "analysis/Kestrane.h"
#include "analysis/Reports.h"
#include "analysis/ui/CsvSave.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QShortcut;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTextBrowser;
class QToolBar;
class QToolButton;

namespace morvelt {

struct TAppState;
class TDM_Terms;
class TWheelWidget;
class TToolDock;
class THintWindow;
class TContextPanelWidget;
class TColourButton;
class TFormFiltrarAspectos;
class TFormDetallesAspectos;
class TFormValoresPlantillas;
class TFormAspectario;
class TFormTendencias;
class TFormArmonicos;
class TFormHeptaCatalogo;
class TFormHeptaCustom;
class TFormReportes;
class TFormDiagramas;
class TFormDistNormal;
class TFormAfinidad;
struct TDiagramPage;
class TFormPreview;

struct TKestraneHooks {
  // The charts must be computed again (a parameter of the dynamic methods changed).
  std::function<void()> recompute;
  // "Glossane" in the archetype window.
  std::function<void()> showGlossane;
  // The item filters changed (other modules list the same items).
  std::function<void()> itemsChanged;
  // The aspect search must run again with these options (strength filter, "[180°]") and every
  // module brought up to date.
  std::function<void(const TAspectOptions&)> searchAspects;
  // A drag on the wheel while Pendrel steps by hand: this many of its steps (+ forward).
  std::function<void(int)> stepChart;
};

class TFormKestrane : public QMainWindow {
  Q_OBJECT
 public:
  enum TTool : int {
    kToolConfig = 0,     // "Configuración parámetros visuales"
    kToolContextDetail,  // "Información contextual detallada"
    kToolContext,        // "Información contextual"
    kToolDetalles,       // "Detalles / Speculum"
    kToolArquetipos,     // " Arquetipos"
    kToolItems,          // "Items Radix1"
    kToolZoom,           // " Zoom %"
    kToolSimbolica,      // "Dirección/Progresión Simbólica"
    kToolVelocidades,    // "Velocidades progresión"
    kToolAyanamsa,       // "Ayanamsa"
    kToolDivisional,     // "Paso Divisional"
    kToolFiltrar,        // "Filtrar aspectos"
    kToolDetAspectos,    // "Detalles Aspectos"
    kToolPlantillas,     // "Valores Plantillas. Orbes y pesos ponderados."
    kToolAspectario,     // "Aspectario"
    kToolTendencias,     // "Tendencias ocurrencias aspectos"
    kToolArmonicos,      // "Armónicos y Figuras"
    kToolHeptaCatalogo,  // "Heptagramas: Las 54 posibilidades" (heptagram mode)
    kToolHeptaCustom,    // "Customizar Heptagramas" (heptagram mode)
    kToolReportes,       // " Reportes"
    kToolDiagramas,      // "Diagramas"
    kToolDistNormal,     // "Dist. Normal Signos"
    kToolAfinidad,       // "Afinidad astrológica - Interacciones"
    kToolCount
  };
  static const char* toolCaption(TTool tool);

  // The menus of the menu bar. Every tool and command of the window is in one of them, with its
  // key, so none depends on the room the tool bars have.
  enum class TMenu : int { kHerramientas = 0, kVer, kInformes, kAyuda, kCount };
  static const char* menuCaption(TMenu menu);

  TFormKestrane(TAppState& app, TDM_Terms& terms, TKestraneHooks hooks = {},
                QWidget* parent = nullptr);
  ~TFormKestrane() override;

  void setHooks(TKestraneHooks hooks) { hooks_ = std::move(hooks); }

  // F5 from the main window: the controls from the settings, the lists of both charts, the
  // wheel; with "Tam.orig." the size it had when created.
  void showFromMain();
  // After every chart calculation: title, lists, tables, open panels, wheel.
  void refreshAfterRecalc();
  // The two mechanical passes between the view controls and the settings.
  void settingsToControls();
  void controlsToSettings();
  // Wheel, contextual panel and open tables drawn again from the current state.
  void repaintAll();

  QString titleText() const;
  TKestraneState& state() { return state_; }
  TWheelWidget* wheel() const { return wheel_; }
  QAbstractButton* toolButton(TTool tool) const;
  TToolDock* toolWindow(TTool tool) const;
  QAbstractButton* modeButton(int mode) const;
  QAbstractButton* groupButton(int group) const;
  QRadioButton* rxButton(int rx) const;
  QAbstractButton* presetButton(int preset) const;
  QCheckBox* itemCheck(int item) const;
  QSpinBox* itemWeight(int item) const;
  QRadioButton* hintButton(int type) const;
  QAbstractButton* contextKindButton(int kind) const;  // 0 Signo, 1 Item, 2 Casa, 3 Aspecto
  QAbstractButton* aspectsButton() const;              // "A": "Ver Aspectos"
  QCheckBox* cuspsBox() const { return cbCusps_; }
  QCheckBox* axesBox() const { return cbAxes_; }
  QTableWidget* detallesTable() const { return sgDetalles_; }
  QTableWidget* speculumTable() const { return sgSpeculum_; }
  QTabWidget* detallesPages() const { return detallesPages_; }
  QComboBox* archetypeChoice() const { return cbArchetype_; }
  QTextBrowser* archetypeTexts() const { return archetypeView_; }
  QSpinBox* zoomBox() const { return seZoom_; }
  QScrollBar* zoomScroll(int vertical) const { return vertical ? sbZoomV_ : sbZoomH_; }
  // The control bound to a stored setting of the view ("SignoPorIni", "ColorS0"...).
  QWidget* settingControl(const std::string& key) const;
  // What the hint window shows now (empty while hidden).
  QString hintText() const;
  bool hintShown() const;
  const std::vector<TContextLine>& contextPanelLines() const;
  TContextPanelWidget* contextPanel() const { return contextPanel_; }
  QLabel* aspectCountLabel() const { return aspectCount_; }
  TFormFiltrarAspectos* filtrarAspectos() const { return filtrar_; }
  TFormDetallesAspectos* detallesAspectos() const { return detAspectos_; }
  TFormValoresPlantillas* valoresPlantillas() const { return plantillas_; }
  TFormAspectario* aspectario() const { return aspectario_; }
  TFormTendencias* tendencias() const { return tendencias_; }
  TFormArmonicos* armonicos() const { return armonicos_; }
  TFormHeptaCustom* heptaCustom() const { return heptaCustom_; }
  TFormHeptaCatalogo* heptaCatalogo() const { return heptaCatalogo_; }
  TFormReportes* reportes() const { return reportes_; }
  TFormDiagramas* diagramas() const { return diagramas_; }
  TFormDistNormal* distNormal() const { return distNormal_; }
  TFormAfinidad* afinidad() const { return afinidad_; }
  TFormPreview* preview() const { return preview_; }
  // The chart slots the reports go over; the program fills in its functions.
  TReportRecordsFunctions& reportRecords() { return reportRecords_; }
  // Fenwary's loaded contacts, for the reports over them.
  TFenwaryContactsFunction& reportFenwary() { return reportFenwary_; }
  // "Imprimir": the wheel through the preview window (output kind 5).
  void printWheel();
  // The wheel, the aspect lists, the grid and the counters from the one aspect selection.
  void refreshAspectViews();
  // The aspects searched again with the filter window's options, then everything refreshed.
  void searchAspects();

  // Window shortcuts of the main window's actions while Kestrane is active.
  void nextHintType();            // Ctrl+O
  void toggleItemsPanel();        // Ctrl+M: the tool bars at the bottom or back at the top
  void switchRx();                // Ctrl+N
  void copyContext();             // Ctrl+F10
  void freehandToggled(bool on);  // "Lapiz", Ctrl+L: the free-hand pen on the wheel
  void exportNatalCsv();          // "Natal CSV" of page "Detalles"
  void copyNatalData();           // Ctrl+0: moment, place and main items to the clipboard
  void copyHouseCusps();          // Ctrl+1: the twelve cusps to the clipboard
  void setCsvChooser(TCsvPathChooser chooser) { csvChooser_ = std::move(chooser); }
  // The main window passes on the keys of the actions that act on the active module; false
  // when the key is not one of this window's.
  bool triggerKey(const QKeySequence& key);
  // Adds one entry to a menu: a command, or the twin of a tool-bar button (it clicks the button
  // and shows its checked and enabled state). A key already known to the window is only shown;
  // a new one becomes the entry's own shortcut.
  QAction* addMenuEntry(TMenu menu, const QString& caption, std::function<void()> run,
                        const QKeySequence& key = {});
  QAction* addMenuEntry(TMenu menu, const QString& caption, QAbstractButton* button,
                        const QKeySequence& key = {});
  QMenu* menu(TMenu which) const { return menus_[static_cast<int>(which)]; }
  // Double click on the zoom box: 125 % and the wheel in the middle.
  void resetZoom();
  // "Guardar imagen": the wheel as a PNG, SVG or PDF file of the size the user picks.
  void saveImage();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QShortcut*> keys_;

  struct TBinding {
    std::string key;
    QWidget* widget = nullptr;
  };

  void buildToolBars();
  void buildMenus();
  // Checked and enabled states of the button entries from their buttons.
  void syncMenuEntries();
  bool knowsKey(const QKeySequence& key) const;
  void buildDocks();
  void buildAspectTools();
  void buildDiagramTools();
  void refreshDiagrams();
  void printDiagram(const TDiagramPage& page, const QString& title);
  QWidget* buildConfigPanel();
  QWidget* buildContextDetailPanel();
  QWidget* buildContextPanel();
  QWidget* buildDetallesPanel();
  QWidget* buildArchetypePanel();
  QWidget* buildItemsPanel();
  QWidget* buildZoomPanel();
  QWidget* buildSimbolicaPanel();
  QWidget* buildVelocidadesPanel();
  QWidget* buildAyanamsaPanel();
  QWidget* buildDivisionalPanel();
  TToolDock* addTool(TTool tool, QAbstractButton* button, QWidget* content);
  QToolButton* toolBarButton(QToolBar* bar, const QString& caption, const QString& hint,
                             bool checkable);

  void bind(const std::string& key, QWidget* widget);
  // The pass limited to one control (and what it holds); all controls for nullptr.
  void controlsToSettings(const QObject* only);
  void viewControlChanged();
  void groupClicked(int group);
  void presetClicked(int preset);
  void itemShownChanged(int item, bool shown);
  void itemWeightChanged(int item, int weight);
  void rxChosen(int rx);
  void modeChosen(int mode);
  void hovered(const TInfoRectDraw* region);
  void pressed(const TInfoRectDraw* region, Qt::MouseButton button, Qt::KeyboardModifiers mods);
  void painted(int aspectCount);
  void zoomToolToggled(bool on);
  void zoomChanged();
  void archetypeChosen(int index);

  void refreshWheel();
  void refreshItemsPanel();
  void refreshGroupButtons();
  void refreshTables();
  void refreshContextPanel();
  void refreshArchetypePanel();
  void refreshDynamicTools();
  void refreshToolVisibility();
  void refreshDynamicValues();
  void fillArchetypeChoice();
  void itemsChanged();
  void dynamicChanged();
  THoverKinds hoverKinds() const;
  TContextInput contextInput() const;

  TAppState& app_;
  TDM_Terms& terms_;
  TKestraneHooks hooks_;
  TKestraneState state_;
  int busy_ = 0;
  QRect originalGeometry_;
  QString savePath_;

  TWheelWidget* wheel_ = nullptr;
  THintWindow* hint_ = nullptr;
  QToolBar* barItems_ = nullptr;
  QToolBar* barView_ = nullptr;
  QToolBar* barTools_ = nullptr;
  std::vector<TBinding> bindings_;
  std::array<QMenu*, static_cast<int>(TMenu::kCount)> menus_{};
  std::vector<std::pair<QAction*, QAbstractButton*>> buttonEntries_;
  std::map<QAbstractButton*, QAction*> barActions_;
  std::array<QAbstractButton*, kToolCount> toolButtons_{};
  std::array<TToolDock*, kToolCount> docks_{};
  std::array<QAbstractButton*, 2> modeButtons_{};
  std::vector<QAbstractButton*> groupButtons_;
  std::array<QRadioButton*, 2> rxButtons_{};
  std::vector<QAbstractButton*> presetButtons_;
  std::vector<QCheckBox*> itemChecks_;
  std::vector<QSpinBox*> itemWeights_;
  QLabel* itemsChartLabel_ = nullptr;
  std::vector<QRadioButton*> hintButtons_;
  std::array<QAbstractButton*, 4> kindButtons_{};
  QCheckBox* cbArquetipo_ = nullptr;
  QCheckBox* cbFondo_ = nullptr;
  TContextPanelWidget* contextPanel_ = nullptr;
  QWidget* contextOptions_ = nullptr;
  TInfoRectDraw lastRegionCopy_;
  bool haveRegion_ = false;
  QAbstractButton* aspectsButton_ = nullptr;
  QAbstractButton* pintar_ = nullptr;
  QAbstractButton* grey_ = nullptr;
  QCheckBox* onlySelected_ = nullptr;
  QCheckBox* horizon_ = nullptr;
  QCheckBox* cbCusps_ = nullptr;
  QCheckBox* cbAxes_ = nullptr;
  QCheckBox* tamOrig_ = nullptr;
  QToolButton* freehand_ = nullptr;  // "Lapiz", Ctrl+L
  TCsvPathChooser csvChooser_ = csvSaveDialog(this);
  QLabel* aspectCount_ = nullptr;
  QTabWidget* detallesPages_ = nullptr;
  QTableWidget* sgDetalles_ = nullptr;
  QTableWidget* sgSpeculum_ = nullptr;
  QRadioButton* rb360_ = nullptr;
  QComboBox* cbFormat_ = nullptr;
  QComboBox* cbArchetype_ = nullptr;
  QLabel* archetypeInfo_ = nullptr;
  QTextBrowser* archetypeView_ = nullptr;
  QSpinBox* seZoom_ = nullptr;
  QScrollBar* sbZoomH_ = nullptr;
  QScrollBar* sbZoomV_ = nullptr;
  QDoubleSpinBox* seKey_ = nullptr;
  QCheckBox* cbByHouses_ = nullptr;
  QDoubleSpinBox* seAyanamsa_ = nullptr;
  QSpinBox* seDivisional_ = nullptr;
  TFormFiltrarAspectos* filtrar_ = nullptr;
  TFormDetallesAspectos* detAspectos_ = nullptr;
  TFormValoresPlantillas* plantillas_ = nullptr;
  TFormAspectario* aspectario_ = nullptr;
  TFormTendencias* tendencias_ = nullptr;
  TFormArmonicos* armonicos_ = nullptr;
  TFormHeptaCatalogo* heptaCatalogo_ = nullptr;
  TFormHeptaCustom* heptaCustom_ = nullptr;
  TFormReportes* reportes_ = nullptr;
  TFormDiagramas* diagramas_ = nullptr;
  TFormDistNormal* distNormal_ = nullptr;
  TFormAfinidad* afinidad_ = nullptr;
  TFormPreview* preview_ = nullptr;
  TReportRecordsFunctions reportRecords_;
  TFenwaryContactsFunction reportFenwary_;
  THarmonicsOptions harmonics_;
  THeptagramView heptagramView_;
};

}  // namespace morvelt
