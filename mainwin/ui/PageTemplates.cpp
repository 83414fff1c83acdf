/*
 * Lists template files from two folders, the examples and the user's own, on two stacked pages,
 * and applies, saves, renames and deletes them through the radix window. Each page has a filter
 * edit, a count label and a list, stored in arrays indexed by page number, and listPage rebuilds
 * one of them from listTemplates while keeping the selection. Applying reads the selected file
 * into an ini object and passes it to applyTemplate under a TBusy guard; the charts refresh only
 * after the guard is released. currentPath_ holds the file last applied or saved, and save writes
 * only when it lies in the user folder. enableCommands allows Guardar, Nombre and Borrar only
 * after a user-page template was applied.
 */
#include "mainwin/ui/PageTemplates.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "core/AppState.h"
#include "mainwin/ChartSlots.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormRadix.h"
#include "records/Pendrel.h"

namespace morvelt {

namespace {

// Qt's fromStdString reads the bytes as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// buildPages indexes these arrays by p (0 and 1) and uses the same p as the page given to setPage
// and listPage and as the stack position.
constexpr const char* kPageCaptions[] = {"Mis Plantillas", "Modelos Plantillas"};
constexpr const char* kPageNames[] = {"SBMisPlantillas", "SBModelosPlantillas"};
constexpr const char* kListNames[] = {"LBTemplatesTDU", "LBTemplatesTDD"};
constexpr const char* kFilterNames[] = {"EditFilterTDU", "EditFilterTDD"};

// The selected line black on yellow, whether the list has the focus or not.
void paintSelectionYellow(QListWidget* list) {
  QPalette pal = list->palette();
  // Both the Active and Inactive groups are set, so the yellow stays when focus leaves the list;
  // Disabled keeps the style's colours.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(g, QPalette::Highlight, QColor(255, 255, 0));
    pal.setColor(g, QPalette::HighlightedText, Qt::black);
  }
  list->setPalette(pal);
}

}  // namespace

TPageTemplates::TPageTemplates(TAppState& state, TChartSlots& charts, TPendrel& pendrel,
                               TFormRadix& radix, QWidget* parent)
    : QWidget(parent), state_(state), charts_(charts), pendrel_(pendrel), radix_(radix) {
  setObjectName(QStringLiteral("PageTemplates"));
  // Set before buildPages and buildButtons, which fetch it with a static_cast of layout() and so
  // rely on it being this QVBoxLayout.
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(4, 4, 4, 4);
  col->setSpacing(4);
  buildPages(this);
  buildButtons();

  auto* restore = new QGroupBox(QStringLiteral("Restaurar"), this);
  restore->setObjectName(QStringLiteral("GBTemplateGroups"));
  auto* grid = new QGridLayout(restore);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  // One check box per template group, all checked at first; groups() reads them back in the same
  // index order.
  for (int g = 0; g < kTemplateGroupCount; ++g) {
    const TTemplateGroupInfo& info = templateGroups()[std::size_t(g)];
    auto* box = new QCheckBox(QString::fromUtf8(info.caption), restore);
    box->setObjectName(QString::fromLatin1(info.checkBox));
    box->setChecked(true);
    groupBoxes_[std::size_t(g)] = box;
    // One per line: two columns would cut the longer captions in the narrow column.
    grid->addWidget(box, g, 0);
  }
  col->addWidget(restore);

  // The radix window holds "Guardar" and "Agregar"; closing it releases "Ver".
  connect(radix_.saveButton(), &QPushButton::clicked, this, &TPageTemplates::save);
  connect(radix_.addButton(), &QPushButton::clicked, this, &TPageTemplates::saveAsNew);
  // Follows the radix window's own visibility, so closing it from its title bar also unchecks Ver
  // and disables Agregar.
  connect(&radix_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    view_->setChecked(visible);
    radix_.addButton()->setEnabled(visible);
  });

  // Both lists are filled before the saved row is restored into the user list.
  listPage(kExamplePage);
  listPage(kUserPage);
  // The user list comes back at the template chosen last time, when it still exists.
  QListWidget* user = lists_[kUserPage];
  const int last = state_.settings.data.IdListTDU;
  // A negative or out-of-range saved index leaves the user list with no selection.
  if (last >= 0 && last < user->count()) user->setCurrentRow(last);
  // setPage also disables the commands until a template is applied.
  setPage(kUserPage);
}

void TPageTemplates::buildPages(QWidget* box) {
  // box is this widget, whose layout the constructor has just set.
  auto* col = static_cast<QVBoxLayout*>(box->layout());
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  stack_ = new QStackedWidget(box);
  // Each button, filter, count label and list built in this pass is stored at index p.
  for (int p = 0; p < 2; ++p) {
    auto* button = new QPushButton(QString::fromUtf8(kPageCaptions[p]), box);
    button->setObjectName(QString::fromLatin1(kPageNames[p]));
    button->setCheckable(true);
    // autoExclusive makes the two checkable buttons behave as a single choice within their parent.
    button->setAutoExclusive(true);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, p] { setPage(p); });
    pageButtons_[std::size_t(p)] = button;
    buttons->addWidget(button);

    auto* pageWidget = new QWidget(stack_);
    auto* pageCol = new QVBoxLayout(pageWidget);
    pageCol->setContentsMargins(0, 0, 0, 0);
    pageCol->setSpacing(2);
    auto* filter = new QLineEdit(pageWidget);
    filter->setObjectName(QString::fromLatin1(kFilterNames[p]));
    filter->setPlaceholderText(QStringLiteral("Filtrar por nombre"));
    filter->setClearButtonEnabled(true);
    // Every edit relists the page, so the filter takes effect as the user types.
    connect(filter, &QLineEdit::textChanged, this, [this, p] { listPage(p); });
    auto* count = new QLabel(pageWidget);
    count->setObjectName(p == kUserPage ? QStringLiteral("LabelCountTDU")
                                        : QStringLiteral("LabelCountTDD"));
    auto* list = new QListWidget(pageWidget);
    list->setObjectName(QString::fromLatin1(kListNames[p]));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    paintSelectionYellow(list);
    // The filter lets eventFilter catch Enter on the list.
    list->installEventFilter(this);
    // One click on an item applies that template at once.
    connect(list, &QListWidget::itemClicked, this, [this] { applySelected(); });
    filters_[std::size_t(p)] = filter;
    counts_[std::size_t(p)] = count;
    lists_[std::size_t(p)] = list;
    pageCol->addWidget(filter);
    pageCol->addWidget(count);
    pageCol->addWidget(list, 1);
    stack_->addWidget(pageWidget);
  }
  col->addLayout(buttons);
  col->addWidget(stack_, 1);
}

void TPageTemplates::buildButtons() {
  // The QVBoxLayout set in the constructor.
  auto* col = static_cast<QVBoxLayout*>(layout());
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  view_ = new QPushButton(QStringLiteral("Ver"), this);
  view_->setObjectName(QStringLiteral("SBTemplateVer"));
  view_->setToolTip(QStringLiteral("Ver u ocultar la parametrización de Radix 1 y Radix 2"));
  view_->setCheckable(true);
  rename_ = new QPushButton(QStringLiteral("Nombre"), this);
  rename_->setObjectName(QStringLiteral("SBTemplateNombre"));
  rename_->setToolTip(QStringLiteral("Cambiar el nombre de la plantilla"));
  delete_ = new QPushButton(QStringLiteral("Borrar"), this);
  delete_->setObjectName(QStringLiteral("SBTemplateBorrar"));
  delete_->setToolTip(QStringLiteral("Eliminar la plantilla"));
  for (QPushButton* b : {view_, rename_, delete_}) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  now_ = new QCheckBox(QStringLiteral("Ahora"), this);
  now_->setObjectName(QStringLiteral("CBTemplateAhora"));
  now_->setToolTip(QStringLiteral("Al aplicar una plantilla el evento pasa al momento actual"));
  now_->setChecked(true);
  row->addWidget(now_);
  col->addLayout(row);
  shiftF4_ = new QCheckBox(QStringLiteral("Shift F4"), this);
  shiftF4_->setObjectName(QStringLiteral("CBActivateF4"));
  shiftF4_->setToolTip(
      QStringLiteral("F4 lleva siempre a Plantillas y Mayús+F4 a Datos, en lugar de alternar"));
  col->addWidget(shiftF4_);
  // Both stay off until enableCommands finds a user template applied.
  rename_->setEnabled(false);
  delete_->setEnabled(false);
  connect(view_, &QPushButton::clicked, this, &TPageTemplates::toggleRadixWindow);
  connect(rename_, &QPushButton::clicked, this, &TPageTemplates::renameSelected);
  connect(delete_, &QPushButton::clicked, this, &TPageTemplates::deleteSelected);
}

void TPageTemplates::install(TFormMain& main) {
  QTabWidget* book = main.nbData();
  book->addTab(this, QStringLiteral("Plantillas"));
  // Application-wide shortcuts owned by the main window, like TMainCharts::addAction, but not
  // recorded in its actions_ list.
  auto add = [&main, this](const char* name, const QKeySequence& key, auto run) {
    auto* a = new QAction(QString::fromLatin1(name), &main);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::ApplicationShortcut);
    connect(a, &QAction::triggered, this, run);
    main.addAction(a);
    return a;
  };
  auto showMain = [&main] {
    main.placeOnScreen();
    main.show();
    main.raise();
    main.activateWindow();
  };
  // Without "Shift F4" checked, F4 toggles between this page and tab 0. For example, if this page
  // is shown, toTemplates is false and tab 0 comes up. With the box checked it always goes to this
  // page.
  QAction* f4 = add("ActionShowMorvelt", QKeySequence(Qt::Key_F4), [this, book, showMain] {
    const bool toTemplates = shiftF4_->isChecked() || book->currentWidget() != this;
    book->setCurrentWidget(toTemplates ? static_cast<QWidget*>(this) : book->widget(0));
    showMain();
  });
  add("ActionShowMorveltF4", QKeySequence(Qt::SHIFT | Qt::Key_F4), [this, book, showMain] {
    // Tab 0 is chosen only with the box checked; otherwise Shift+F4 only brings the window
    // forward.
    if (shiftF4_->isChecked()) book->setCurrentIndex(0);
    showMain();
  });
  add("ActionLoadTemplate", QKeySequence(Qt::Key_F11), [this] { applySelected(); });
  // The module button of the main window itself: the page switch of F4.
  auto* button = new QPushButton(QStringLiteral("Morvelt"), &main);
  button->setObjectName(QStringLiteral("SBShowMorvelt"));
  button->setToolTip(QStringLiteral("Páginas Data y Templates (F4)"));
  main.addModuleButton(button);
  // The button triggers the F4 action, so it shares its page toggle.
  connect(button, &QPushButton::clicked, f4, &QAction::trigger);
}

// --- listing -------------------------------------------------------------------------------

std::string TPageTemplates::folderOf(int page) const {
  // Any page other than kUserPage reads the examples folder.
  return page == kUserPage ? state_.folders.userTemplatesDir : state_.folders.templatesDir;
}

std::string TPageTemplates::extensionOf(int page) const {
  return page == kUserPage ? kUserTemplateExtension : kExampleTemplateExtension;
}

void TPageTemplates::listPage(int page) {
  QListWidget* list = lists_[std::size_t(page)];
  // Saved before clear(), which deletes the current item.
  const QString selected = list->currentItem() ? list->currentItem()->text() : QString();
  const auto entries =
      listTemplates(folderOf(page), extensionOf(page),
                    filters_[std::size_t(page)]->text().toStdString(), page == kExamplePage);
  list->clear();
  for (const TTemplateEntry& e : entries) list->addItem(qs(e.text));
  // The selection stays on the same template when it is still listed.
  if (!selected.isEmpty()) {
    const auto found = list->findItems(selected, Qt::MatchExactly);
    if (!found.isEmpty()) list->setCurrentItem(found.front());
  }
  // The count is of the entries left after filtering.
  counts_[std::size_t(page)]->setText(QStringLiteral("%1 plantillas").arg(entries.size()));
}

void TPageTemplates::setPage(int page) {
  // Any value other than kExamplePage becomes the user page.
  page_ = page == kExamplePage ? kExamplePage : kUserPage;
  pageButtons_[std::size_t(page_)]->setChecked(true);
  stack_->setCurrentIndex(page_);
  radix_.addButton()->setEnabled(radix_.isVisible());
  // Switching pages always disables Guardar, Nombre and Borrar until a template is applied again.
  enableCommands(false);
}

void TPageTemplates::selectByName(int page, const std::string& name) {
  QListWidget* list = lists_[std::size_t(page)];
  for (int i = 0; i < list->count(); ++i) {
    // Entries are compared by the name templateNameOf extracts. The first match is selected, and
    // on the user page its row is saved. With no match the selection is left as it was.
    if (templateNameOf(list->item(i)->text().toStdString()) == name) {
      list->setCurrentRow(i);
      if (page == kUserPage) state_.settings.data.IdListTDU = i;
      return;
    }
  }
}

QString TPageTemplates::selectedText() const {
  // The current item of the page shown; an empty string when there is none.
  const QListWidgetItem* item = lists_[std::size_t(page_)]->currentItem();
  return item ? item->text() : QString();
}

void TPageTemplates::enableCommands(bool templateApplied) {
  const bool user = templateApplied && page_ == kUserPage && !selectedText().isEmpty();
  radix_.saveButton()->setEnabled(user);
  rename_->setEnabled(user);
  delete_->setEnabled(user);
}

TTemplateGroups TPageTemplates::groups() const {
  TTemplateGroups g{};
  for (int i = 0; i < kTemplateGroupCount; ++i)
    g[std::size_t(i)] = groupBoxes_[std::size_t(i)]->isChecked();
  return g;
}

bool TPageTemplates::anySelected() const {
  return lists_[kUserPage]->currentItem() || lists_[kExamplePage]->currentItem();
}

// --- applying ------------------------------------------------------------------------------

bool TPageTemplates::applySelected() {
  // Returns false without doing anything while the slots are busy, for example while a TBusy guard
  // like the one in applyOnce is alive.
  if (charts_.busy()) return false;
  applyOnce();
  return true;
}

bool TPageTemplates::applySelectedTwice() {
  // Returns false only when neither list has a current item; the results of the two applySelected
  // calls are not checked.
  if (!anySelected()) return false;
  applySelected();
  applySelected();
  return true;
}

void TPageTemplates::applyOnce() {
  {
    // Held through reading and applying; charts_.refresh below runs only after the guard is
    // released.
    TChartSlots::TBusy busy(charts_);
    const QString text = selectedText();
    // With no selection the file steps are skipped, but Agregar, the commands and the event moment
    // are still set.
    if (!text.isEmpty()) {
      // The user row is saved before the file is read, so it is kept even if reading reports
      // problems.
      if (page_ == kUserPage) state_.settings.data.IdListTDU = lists_[kUserPage]->currentRow();
      const std::string path =
          templatePath(folderOf(page_), text.toStdString(), extensionOf(page_));
      TIniFile ini;
      ini.load(path);  // missing or unreadable: every key takes its read default
      // The hook's target is used when set; otherwise the target is built from the app state.
      TTemplateTarget target = hooks_.target ? hooks_.target() : templateTarget(state_);
      const TTemplateReadResult read =
          applyTemplate(ini, target, groups(), state_.folders.templatesDir);
      // Problems only become warnings; the template is still applied and recorded in currentPath_.
      for (const std::string& problem : read.problems) state_.messages.warning(problem);
      currentPath_ = path;
      radix_.sync();
      radix_.birthEventBox()->setChecked(state_.FechaDinaIsNac);
      radix_.swapBox()->setChecked(state_.IntercambiarRx);
      if (hooks_.pushToWindows) hooks_.pushToWindows();
      // The analysis window rebuilt its lists; the selections are read over them once more.
      if (groups()[kTemplateAspectosSel]) readTemplateSelections(ini, target);
      radix_.setTemplateName(qs(templateNameOf(text.toStdString())));
      radix_.setTemplateVersion(qs(read.version));
    }
    // Agregar is enabled even when the radix window is hidden.
    radix_.addButton()->setEnabled(true);
    // This still enables the commands only on the user page with a selection.
    enableCommands(true);
    // The event moment: the loaded record's birth, or now.
    if (state_.FechaDinaIsNac)
      charts_.loadedBirthToEvent();
    else if (now_->isChecked() && !charts_.loadDataInRx2())
      pendrel_.stepNow();
  }
  // Runs outside the guard, so the refresh sees busy() false.
  charts_.refresh();
}

// --- saving --------------------------------------------------------------------------------

bool TPageTemplates::writeTemplate(const std::string& path) {
  radix_.showSavingNotice(true);
  // Lets the saving notice paint before the write blocks.
  QApplication::processEvents();
  const TTemplateTarget target = hooks_.target ? hooks_.target() : templateTarget(state_);
  std::string error;
  const bool ok = saveTemplateFile(path, target, state_.decimalMark, &error);
  radix_.showSavingNotice(false);
  if (!ok) {
    state_.messages.error("No se pudo guardar la plantilla \"" + path + "\".\r" + error);
    return false;
  }
  // After a successful write the version shown becomes kTemplateVersion.
  radix_.setTemplateVersion(QString::fromLatin1(kTemplateVersion));
  return true;
}

void TPageTemplates::save() {
  // Only user templates are written; the examples are read-only.
  const std::string& userDir = state_.folders.userTemplatesDir;
  // currentPath_ must begin with userTemplatesDir. An empty path or a path in the examples folder
  // writes nothing.
  if (currentPath_.empty() || currentPath_.compare(0, userDir.size(), userDir) != 0) return;
  writeTemplate(currentPath_);
}

void TPageTemplates::saveAsNew() {
  const std::string current =
      currentPath_.empty() ? std::string() : std::filesystem::path(currentPath_).stem().string();
  // On the user page the proposal is "Copia " plus the name; on the example page it is the bare
  // name; with nothing applied yet it is empty.
  const std::string proposed =
      page_ == kUserPage && !current.empty() ? "Copia " + current : current;
  const auto answer = state_.messages.inputText("Copiar/agregar Plantilla",
                                                "Nombre de la nueva plantilla", proposed);
  // Cancel or an empty answer ends here.
  if (!answer || answer->empty()) return;
  if (!validTemplateName(*answer)) {
    state_.messages.tell(kMsgInvalidTemplateName);
    return;
  }
  // The folder is joined by plain concatenation, so userTemplatesDir must already end in a
  // separator.
  const std::string path = state_.folders.userTemplatesDir + *answer + kUserTemplateExtension;
  std::error_code ec;
  // If exists reports an error through ec, it returns false and the file is treated as absent.
  if (std::filesystem::exists(path, ec) &&
      !state_.messages.askYesNo("Ya existe la plantilla \"" + *answer +
                                " \". Deseas sobre escribirla ?"))
    return;
  // On a failed write currentPath_ and the lists are left unchanged.
  if (!writeTemplate(path)) return;
  currentPath_ = path;
  setPage(kUserPage);
  listPage(kUserPage);
  selectByName(kUserPage, *answer);
  radix_.setTemplateName(qs(*answer));
  radix_.saveButton()->setEnabled(false);
}

// --- renaming and deleting -----------------------------------------------------------------

void TPageTemplates::renameSelected() {
  const QString text = selectedText();
  // Works only on the user page with a selection.
  if (page_ != kUserPage || text.isEmpty()) return;
  const std::string oldName = templateNameOf(text.toStdString());
  const auto answer =
      state_.messages.inputText("Nombre Plantilla", "Especifica nuevo nombre", oldName);
  // Guardar goes off even when the dialog is cancelled.
  radix_.saveButton()->setEnabled(false);
  if (!answer) return;
  if (!validTemplateName(*answer)) {
    state_.messages.tell(kMsgInvalidTemplateName);
    return;
  }
  const std::string& dir = state_.folders.userTemplatesDir;
  const std::string target = dir + *answer + kUserTemplateExtension;
  std::error_code ec;
  // Unlike saveAsNew, an existing name is refused rather than overwritten.
  if (std::filesystem::exists(target, ec)) {
    state_.messages.tell("Ya existe la plantilla \"" + *answer +
                         "\".\r\rEspecifica otro nombre de plantilla.");
    return;
  }
  // The source is rebuilt from the extracted name and the user extension, not through templatePath
  // as deleteSelected does.
  const std::string source = dir + oldName + kUserTemplateExtension;
  std::filesystem::rename(source, target, ec);
  if (ec) {
    state_.messages.error("No se pudo cambiar el nombre de la plantilla \"" + oldName + "\".\r" +
                          ec.message());
    return;
  }
  // Keeps Guardar writing to the renamed file when it was the current one.
  if (currentPath_ == source) currentPath_ = target;
  listPage(kUserPage);
  selectByName(kUserPage, *answer);
  enableCommands(false);
}

void TPageTemplates::deleteSelected() {
  const QString text = selectedText();
  if (page_ != kUserPage || text.isEmpty()) return;
  const std::string entry = text.toStdString();
  // Two separate confirmations are needed before anything is removed.
  if (!state_.messages.askYesNo("Deseas eliminar la plantilla \r\r" + entry + " ?")) return;
  if (!state_.messages.askYesNo("Confirmar. Deseas eliminar la plantilla \r\r" + entry + " ?"))
    return;
  const std::string path = templatePath(folderOf(page_), entry, extensionOf(page_));
  std::error_code ec;
  // remove returns false with ec clear when the file is already gone, so ec chooses which message
  // is shown.
  if (!std::filesystem::remove(path, ec)) {
    state_.messages.error("No se pudo eliminar la plantilla \"" + templateNameOf(entry) + "\".\r" +
                          (ec ? ec.message() : std::string("El archivo ya no existe.")));
  }
  // The path, list and commands are reset even when the removal failed.
  if (currentPath_ == path) currentPath_.clear();
  // Clearing the row first leaves listPage no text to reselect, even if the file is still there.
  lists_[kUserPage]->setCurrentRow(-1);
  listPage(kUserPage);
  enableCommands(false);
}

void TPageTemplates::toggleRadixWindow() {
  if (radix_.isVisible()) {
    radix_.hide();
  } else {
    // Beside the main window, 100 pixels to its right, as its own button places it.
    if (QWidget* main = radix_.parentWidget()) {
      const QRect g = main->frameGeometry();
      radix_.move(g.right() + 100, g.top());
    }
    radix_.sync();
    radix_.show();
    radix_.raise();
  }
  // Ver and Agregar follow the window's actual visibility after the call.
  view_->setChecked(radix_.isVisible());
  radix_.addButton()->setEnabled(radix_.isVisible());
}

bool TPageTemplates::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a list applies its template, as a click does.
  if (event->type() == QEvent::KeyPress) {
    // Only Return and Enter on the two template lists are consumed; every other event goes to the
    // base class.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (watched == lists_[kUserPage] || watched == lists_[kExamplePage])) {
      applySelected();
      // Returning true keeps the list from handling the key itself.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace morvelt
