#pragma once
// Whisprel: the user writes prompt templates with placeholders, keeps them as files, and gets the
// prompt about the two charts of the moment, ready to paste into a text generator. It also writes
// a plain inventory of the natal chart and four prompts over series of moments by itself.

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "text/ChartInventory.h"
#include "text/MetaPrompts.h"
#include "text/PromptExpansion.h"
#include "text/PromptTemplates.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace morvelt {

struct TAppState;

// What the window asks of the rest of the program.
struct TWhisprelHooks {
  // Sets the event moment of the charts and refreshes them (the meta prompts' series).
  std::function<void(double moment, bool gmt)> setEventMoment;
  // Puts the time module back on the present moment, which refreshes the charts.
  std::function<void()> backToNow;
  // The date of the time module's date control, and whether it is Greenwich time.
  std::function<double()> pickedDate;
  std::function<bool()> pickedIsGmt;
  // The present moment as a desktop day number.
  std::function<double()> now;
  // The aspects the analysis window's lists hold at the moment (natal, natal-dynamic,
  // dynamic-natal), in their order; without it every aspect takes part.
  std::function<TAspectSelection()> aspectSelection;
  // The analysis window and the main window, for "Mosaico".
  std::function<QWidget*()> kestrane;
  std::function<QWidget*()> mainWindow;
};

class TFormWhisprel : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kTitle =
      "Whisprel. Astrología potenciada con Inteligencia Artificial.";
  static constexpr int kDefaultFontSize = 12;

  TFormWhisprel(TAppState& state, TWhisprelHooks hooks, QWidget* parent = nullptr);

  // F12 and the module button: hide when shown, otherwise show and generate.
  void toggleFromMain();
  // After every chart refresh: generate again while visible, copying when "CPM" is ticked.
  void refreshAfterRecalc();
  // Ctrl+A of the main window: the whole template selected and the editor focused.
  void selectAllTemplate();

  // The expansion options the controls give.
  TPromptOptions options() const;
  // Expands the editor's text into the prompt view; copies when asked.
  void generate(bool copy);
  void copyPrompt();
  void fillList();
  void loadTemplate(const QString& name);
  void attachTemplate(const QString& name);
  void insertPlaceholder(const QString& text);
  void writeInventory();
  void runMetaPrompt();
  void tile();
  // The prompt exactly as generated (CR LF line breaks).
  const std::string& promptText() const { return prompt_; }
  TPromptTemplates& templates() { return templates_; }

  // Controls, for the tests and the keyboard.
  QTreeWidget* list() const { return list_; }
  QPlainTextEdit* editor() const { return editor_; }
  QPlainTextEdit* promptView() const { return promptView_; }
  QLabel* infoLine() const { return info_; }
  QLabel* fileLabel() const { return fileLabel_; }
  QLineEdit* filterEdit() const { return filter_; }
  QCheckBox* gpa() const { return gpa_; }
  QCheckBox* cpm() const { return cpm_; }
  QCheckBox* lineBreak() const { return lineBreak_; }
  QCheckBox* roundPercent() const { return roundPercent_; }
  QRadioButton* rx2Choice() const { return rx2_; }
  QPushButton* button(const QString& objectName) const;
  QTabWidget* tabs() const { return tabs_; }
  QRadioButton* metaChoice(int kind) const { return meta_[std::size_t(kind)]; }
  QSpinBox* hourFrom() const { return hourFrom_; }
  QSpinBox* hourTo() const { return hourTo_; }
  QSplitter* textSplitter() const { return textSplit_; }
  QAbstractButton* templateToggle() const { return showTemplate_; }
  QAbstractButton* promptToggle() const { return showPrompt_; }

 private:
  QWidget* buildHeader();
  QWidget* buildToolbar();
  QWidget* buildListPanel();
  QWidget* buildTextPanel();
  QWidget* buildConfigPanel();
  QWidget* buildInventoryTab();
  QWidget* buildDataTab();
  QWidget* buildItemsTab();
  QWidget* buildCountsTab();
  QWidget* buildAspectsTab();
  QWidget* buildMetaTab();
  QPushButton* makeButton(const QString& caption, const QString& hint, const QString& name,
                          const std::function<void()>& run);
  QCheckBox* makeOption(const QString& caption, bool ticked, bool regenerates);
  void itemClicked(int item);
  void editorChanged();
  void optionChanged();
  void updateFileButtons();
  void updateViews();
  void showPrompt(const std::string& text);
  void setListMode(int mode);
  void newTemplate();
  void saveTemplate();
  void renameTemplate();
  void deleteTemplate();
  void reloadTemplate();
  void applyLook();
  void pickColour(bool prompt);
  void resetLook(bool prompt);
  std::string aspectsAtMoment(int kind, const TMetaMoment& moment, bool gmt);
  TPromptInput input(const TAspectSelection& selection) const;
  TAspectSelection aspectSelection() const;

  TAppState& state_;
  TWhisprelHooks hooks_;
  TPromptTemplates templates_;
  std::string prompt_;
  int listMode_ = kPromptListFilter;
  bool listReversed_ = false;
  bool busy_ = false;
  bool tiled_ = false;
  QRect createdGeometry_;

  QTreeWidget* list_ = nullptr;
  QWidget* listPanel_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QPlainTextEdit* editor_ = nullptr;
  QPlainTextEdit* promptView_ = nullptr;
  QSplitter* mainSplit_ = nullptr;
  QSplitter* textSplit_ = nullptr;
  QLabel* info_ = nullptr;
  QLabel* fileLabel_ = nullptr;
  QWidget* config_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QAbstractButton* showTemplate_ = nullptr;
  QAbstractButton* showPrompt_ = nullptr;
  QCheckBox* gpa_ = nullptr;
  QCheckBox* cpm_ = nullptr;
  QCheckBox* lineBreak_ = nullptr;
  QCheckBox* roundPercent_ = nullptr;
  QCheckBox* cuspSign_ = nullptr;
  QCheckBox* itemWeight_ = nullptr;
  QCheckBox* itemPesoPond_ = nullptr;
  QCheckBox* itemPos_ = nullptr;
  QCheckBox* itemSign_ = nullptr;
  QCheckBox* itemReg_ = nullptr;
  QCheckBox* itemOcu_ = nullptr;
  QComboBox* degrees_ = nullptr;
  QCheckBox* fuerza_ = nullptr;
  QCheckBox* pesoPond_ = nullptr;
  QCheckBox* orbe_ = nullptr;
  QCheckBox* affinityBoth_ = nullptr;
  QRadioButton* rx1_ = nullptr;
  QRadioButton* rx2_ = nullptr;
  // Inventory options.
  QCheckBox* invPositions_ = nullptr;
  QCheckBox* invCusps_ = nullptr;
  QCheckBox* invAspects_ = nullptr;
  QCheckBox* invFuerza_ = nullptr;
  QCheckBox* invPesoPond_ = nullptr;
  QCheckBox* invOrbe_ = nullptr;
  QComboBox* invDegrees_ = nullptr;
  std::array<QRadioButton*, kMetaPromptCount> meta_{};
  QSpinBox* hourFrom_ = nullptr;
  QSpinBox* hourTo_ = nullptr;
  // Editor set-up: size, which colour the picker edits, per text (0 editor, 1 prompt view).
  std::array<QSpinBox*, 2> size_{};
  std::array<QRadioButton*, 2> textColour_{};
  std::array<QPushButton*, 2> colourButton_{};
};

}  // namespace morvelt
