/*
 * Tool dialog over the saved record lists kept in panel_.recordList().profiles(): it adds, renames
 * and deletes lists, computes the charts of a list and loads a computed one. Every change is saved
 * through saveProfiles, then refresh rebuilds the box and updateButtons enables only the actions
 * the selected list allows. A list must be calculated before it can be loaded. Loading, renaming
 * the loaded list and deleting it are announced through signals, while the panel's grid is
 * refreshed directly.
 */
#include "mainwin/ui/FormProfileLists.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <chrono>

#include "common/ui/FormStepCount.h"
#include "common/ui/ScreenPlace.h"
#include "core/AppState.h"
#include "mainwin/ui/PanelData.h"
#include "profiles/ListCalc.h"
#include "records/ui/Clock.h"

namespace morvelt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QPushButton* toolButton(QWidget* parent, const QString& text, const QString& name,
                        const QString& tip) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setToolTip(tip);
  // A push button in a dialog is an auto-default button unless told otherwise; turning that off
  // keeps Enter from pressing one of these buttons.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TFormProfileLists::TFormProfileLists(TPanelData& panel, QWidget* parent)
    : QDialog(parent, Qt::Tool), panel_(panel) {
  setObjectName(QStringLiteral("FormProfileLists"));
  setWindowTitle(QStringLiteral("Brisolde. Listas de registros."));

  box_ = new QListWidget(this);
  box_->setObjectName(QStringLiteral("LBProfile"));
  QPalette pal = box_->palette();
  // Set for both colour groups so the selection stays yellow on navy while the dialog is not
  // focused.
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, Qt::yellow);
    pal.setColor(group, QPalette::HighlightedText, QColor(0, 0, 128));
  }
  box_->setPalette(pal);

  add_ = toolButton(this, QStringLiteral("Agregar"), QStringLiteral("SBProfileAdd"),
                    QStringLiteral("Nueva lista con los registros listados o marcados"));
  rename_ = toolButton(this, QStringLiteral("Renombrar"), QStringLiteral("SBProfileEdit"),
                       QStringLiteral("Cambiar el nombre de la lista"));
  calc_ = toolButton(this, QStringLiteral("Calcular"), QStringLiteral("SBProfileCalc"),
                     QStringLiteral("Calcular las cartas de los registros de la lista"));
  delete_ = toolButton(this, QStringLiteral("Eliminar"), QStringLiteral("SBProfileDel"),
                       QStringLiteral("Eliminar la lista"));
  load_ = toolButton(this, QStringLiteral("Cargar"), QStringLiteral("SBProfileLoad"),
                     QStringLiteral("Cargar la lista calculada en Brisolde"));
  view_ = toolButton(this, QStringLiteral("Ver Listas"), QStringLiteral("SBViewLists"),
                     QStringLiteral("Mostrar en la lista de registros la lista cargada"));
  // Checked means the grid shows no list; onToggleView passes the inverse to the panel.
  view_->setCheckable(true);
  view_->setChecked(true);
  viewInfo_ = new QCheckBox(QStringLiteral("Ver Info de tiempo de cálculo"), this);
  viewInfo_->setObjectName(QStringLiteral("CBViewInfoCalc"));

  auto* buttons = new QGridLayout;
  buttons->setSpacing(2);
  buttons->addWidget(add_, 0, 0);
  buttons->addWidget(rename_, 0, 1);
  buttons->addWidget(delete_, 0, 2);
  buttons->addWidget(calc_, 1, 0);
  buttons->addWidget(load_, 1, 1);
  buttons->addWidget(view_, 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box_, 1);
  layout->addLayout(buttons);
  layout->addWidget(viewInfo_);
  setFixedSize(300, 260);

  connect(add_, &QPushButton::clicked, this, &TFormProfileLists::addList);
  connect(rename_, &QPushButton::clicked, this, &TFormProfileLists::renameList);
  connect(calc_, &QPushButton::clicked, this, &TFormProfileLists::calculate);
  connect(delete_, &QPushButton::clicked, this, &TFormProfileLists::deleteList);
  connect(load_, &QPushButton::clicked, this, &TFormProfileLists::loadList);
  connect(view_, &QPushButton::toggled, this, &TFormProfileLists::onToggleView);
  // A new selection can change which actions apply and what the grid shows.
  connect(box_, &QListWidget::currentRowChanged, this, [this] {
    updateButtons();
    panel_.refreshGrid();
  });
  connect(box_, &QListWidget::itemDoubleClicked, this, [this] {
    const int i = selectedIndex();
    // Only a calculated list loads on double-click; valid() guards the at() call.
    if (panel_.recordList().profiles().valid(i) && panel_.recordList().profiles().at(i).calculated)
      loadList();
  });
  refresh();
}

void TFormProfileLists::showBesideMainWindow() {
  // Right of the main window and whole on the screen: it used to overlap the main window's
  // module buttons.
  if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
    showBeside(this, main->frameGeometry());
    return;
  }
  show();
  raise();
}

void TFormProfileLists::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  emit visibilityChanged(true);
}

void TFormProfileLists::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Out of sight, the grid goes back to the records it shows without lists.
  if (!view_->isChecked()) view_->setChecked(true);
  emit visibilityChanged(false);
}

int TFormProfileLists::selectedIndex() const { return box_->currentRow(); }

void TFormProfileLists::refresh() {
  const TProfileLists& p = panel_.recordList().profiles();
  const int keep = box_->currentRow();
  // Signals are blocked while the box is rebuilt, so clearing and refilling do not run the
  // currentRowChanged handler and refresh the grid once per row; updateButtons is therefore called
  // by hand afterwards.
  box_->blockSignals(true);
  box_->clear();
  for (int i = 0; i < p.size(); ++i) {
    auto* item = new QListWidgetItem(QStringLiteral(" ") + qs(p.at(i).text), box_);
    QFont f = item->font();
    // The loaded list is the bold one.
    f.setBold(i == p.loaded());
    item->setFont(f);
  }
  // Keeps the row when it still exists, else takes the last: with 3 lists and a kept row of 5 it
  // selects row 2, and with no lists -1.
  box_->setCurrentRow(keep < p.size() ? keep : p.size() - 1);
  box_->blockSignals(false);
  updateButtons();
}

void TFormProfileLists::updateButtons() {
  const TProfileLists& p = panel_.recordList().profiles();
  const int i = selectedIndex();
  const bool any = p.valid(i);
  // Adding needs only an open records file, whatever the selection.
  add_->setEnabled(panel_.recordList().isOpen());
  // The && stops at any, so at() is reached only for a valid index; Calcular applies only to an
  // uncalculated list and Cargar only to a calculated one.
  calc_->setEnabled(any && !p.at(i).calculated);
  delete_->setEnabled(any);
  rename_->setEnabled(any);
  load_->setEnabled(any && p.at(i).calculated);
}

void TFormProfileLists::onToggleView(bool down) {
  // Checked: the grid shows no list and the caption offers "Ver Listas" in grey; unchecked: the
  // grid shows the loaded list and the caption reads "Ocultar Listas" in navy.
  view_->setText(down ? QStringLiteral("Ver Listas") : QStringLiteral("Ocultar Listas"));
  QPalette pal = view_->palette();
  pal.setColor(QPalette::ButtonText, down ? QColor(Qt::gray) : QColor(0, 0, 128));
  view_->setPalette(pal);
  panel_.setProfileView(!down);
}

void TFormProfileLists::addList() {
  TRecordList& list = panel_.recordList();
  TProfileLists& p = list.profiles();
  IMessages& messages = panel_.state().messages;
  if (p.full()) {
    messages.info(TProfileLists::fullText());
    return;
  }
  const auto name =
      messages.inputText(windowTitle().toStdString(), "Nombre para nueva lista de parámetros", "");
  // Cancelling, or giving an empty name, adds nothing.
  if (!name || name->empty()) return;
  std::vector<std::int32_t> ids;
  // The new list takes the marked records while the selection is shown, otherwise every record the
  // grid lists.
  if (list.showSelection())
    for (const TId& e : list.selection()) ids.push_back(e.id);
  else
    ids = list.shownIds();
  // The index returned by add is selected once refresh has rebuilt the box.
  const int index = p.add(*name, ids);
  list.saveProfiles();
  refresh();
  box_->setCurrentRow(index);
}

void TFormProfileLists::renameList() {
  TProfileLists& p = panel_.recordList().profiles();
  const int i = selectedIndex();
  if (!p.valid(i)) return;
  const auto name = panel_.state().messages.inputText(
      windowTitle().toStdString(), "Editar nombre para lista de parámetros", p.at(i).name);
  if (!name || name->empty()) return;
  p.rename(i, *name);
  panel_.recordList().saveProfiles();
  refresh();
  // Only a rename of the loaded list is announced, with the name as stored.
  if (p.loaded() == i) emit profileListRenamed(QString::fromStdString(p.at(i).name));
}

void TFormProfileLists::calculate() {
  TProfileLists& p = panel_.recordList().profiles();
  const int i = selectedIndex();
  if (!p.valid(i) || p.at(i).calculated) return;
  TAppState& state = panel_.state();
  TListCalcOptions options;
  options.defaults.lugarGeoId = state.settings.data.LugarGeoIdDefault;
  options.defaults.tz = state.settings.data.TZ;
  options.defaults.now = nowDayNumber();
  options.anonymous = panel_.namesHidden();
  options.houseSystem = state.settings.data.IdSysHousesNat;
  options.threads = threads_;
  const TCalcSetup setup{state.settings, state.ephemeris.dataPath(),
                         panel_.calc().siderealTimeMode()};
  std::vector<TDataRegistro*> subjects;
  for (const auto& r : p.at(i).records) subjects.push_back(r.get());
  const int count = p.at(i).count();

  // The charts are computed on worker threads; this thread keeps the window alive and the bar
  // moving, and "Parar" stops between two records.
  TFormStepCount progress(qs(TProfileLists::calcTitle(count)), window());
  progress.buttonCancel()->setText(QStringLiteral("Parar"));
  progress.start();
  // The clock measures calculateList alone, not the progress window around it.
  const auto start = std::chrono::steady_clock::now();
  const TListCalcResult result =
      calculateList(panel_.store(), setup, subjects, options, progress.callback());
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  progress.close();
  // A stopped or incomplete run leaves the list uncalculated, so Calcular stays enabled to run it
  // again.
  if (result.complete) p.markCalculated(i);
  // Only the first refusal is shown, and the first problem only when nothing was refused.
  if (!result.refused.empty())
    state.messages.error(result.refused.front().text);
  else if (!result.problems.empty())
    state.messages.error(result.problems.front());
  // The timing appears only for a run that left the list calculated, and only with the box
  // checked.
  if (p.at(i).calculated && viewInfo_->isChecked())
    state.messages.info(TProfileLists::timingText(count, elapsed));
  refresh();
}

void TFormProfileLists::deleteList() {
  TProfileLists& p = panel_.recordList().profiles();
  const int i = selectedIndex();
  if (!p.valid(i)) return;
  IMessages& messages = panel_.state().messages;
  const std::string q = TProfileLists::deleteQuestion(p.at(i));
  // Two yes/no questions, the second prefixed with "CONFIRMA !"; a No to either keeps the list.
  if (!messages.askYesNo(q) || !messages.askYesNo("CONFIRMA !\r" + q)) return;
  // Read before remove, because removing shifts the indexes.
  const bool wasLoaded = p.loaded() == i;
  p.remove(i);
  panel_.recordList().saveProfiles();
  refresh();
  panel_.refreshGrid();
  // -1 announces that no list is loaded any more.
  if (wasLoaded) emit profileListLoaded(-1);
}

void TFormProfileLists::loadList() {
  TProfileLists& p = panel_.recordList().profiles();
  const int i = selectedIndex();
  // The button and the double-click already check this; the guard also covers direct calls.
  if (!p.valid(i) || !p.at(i).calculated) return;
  // setLoaded marks the list, refresh makes it bold and refreshGrid shows its records.
  p.setLoaded(i);
  refresh();
  panel_.refreshGrid();
  emit profileListLoaded(i);
}

}  // namespace morvelt
