/*
 * Opens a ZKD data file, filters its records, lists them in a grid and runs the record commands on
 * them. The constructor builds the widgets, connects them, copies the list's filter into the
 * controls and fills the grid, in that order. list_ holds the filter, the marks and the
 * highlighted row, and the controls only mirror it and forward to it. Nearly every change ends in
 * refreshGrid, which reloads the model and then updates the panels, the enabled buttons and the
 * notice. syncing_ is raised while code writes into the filter controls, so their change handlers
 * do not write the same values back or start a query.
 */
#include "mainwin/ui/PanelData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "mainwin/ui/FormProfileLists.h"
#include "mainwin/ui/RecordGridModel.h"
#include "records/Atlas.h"
#include "records/ExampleFiles.h"
#include "records/ui/FormRegistro.h"

namespace morvelt {
namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Auto-default is turned off so that none of these buttons becomes the default button that Enter
// presses. The tooltip is set only when one is given.
QPushButton* smallButton(QWidget* parent, const QString& text, const QString& name,
                         const QString& tip = {}) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  if (!tip.isEmpty()) b->setToolTip(tip);
  return b;
}

// Used only by the built-in QFileDialog. When chooser_ is set, the filter plays no part.
const char* const kFileFilter = "Archivos ZKD (*.zkd)";

}  // namespace

// list_ is constructed on store_, and members are initialised in the order they are declared. So
// store_ must be declared before list_ for list_ to receive a constructed store.
TPanelData::TPanelData(TAppState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      store_(&state.messages),
      calc_(state.ephemeris, state.messages),
      list_(store_, state.messages, state.settings.data) {
  setObjectName(QStringLiteral("PanelData"));
  // The atlas path is a plain concatenation of the data folder and the file name, with no
  // separator added between them.
  store_.setAtlasPath(state.folders.dataDir + kAtlasFileName, state.settings.data.UserCountry);
  // The widgets must exist before connectControls wires them. syncFilterControls must copy the
  // filter before refreshGrid shows its result.
  buildWindow();
  connectControls();
  syncFilterControls();
  refreshGrid();
}

TPanelData::~TPanelData() {
  // The tool window belongs to the main window but works on this panel: it must not outlive it.
  delete profiles_;
}

// --- building -----------------------------------------------------------------------------

void TPanelData::buildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);

  // File panel.
  panelFile_ = new QWidget(this);
  panelFile_->setObjectName(QStringLiteral("PanelFile"));
  auto* fileLayout = new QVBoxLayout(panelFile_);
  fileLayout->setContentsMargins(0, 0, 0, 0);
  fileLayout->setSpacing(2);
  labelFile_ = new QLabel(panelFile_);
  labelFile_->setObjectName(QStringLiteral("LabelFile"));
  QFont bold = labelFile_->font();
  bold.setBold(true);
  labelFile_->setFont(bold);
  labelFile_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  open_ = smallButton(panelFile_, QStringLiteral("Abrir"), QStringLiteral("BitBtnDlfFileDataOpen"),
                      QStringLiteral("Abrir un archivo de datos ZKD"));
  new_ = smallButton(panelFile_, QStringLiteral("&Nuevo"), QStringLiteral("BitBtnDlfFileDataNew"),
                     QStringLiteral("Crear un archivo de datos ZKD vacío"));
  copy_ = smallButton(panelFile_, QStringLiteral("Copiar"), QStringLiteral("BitBtnDlfFileDataCopy"),
                      QStringLiteral("Copiar el archivo de datos abierto con otro nombre"));
  auto* fileButtons = new QHBoxLayout;
  fileButtons->setSpacing(2);
  fileButtons->addWidget(open_);
  fileButtons->addWidget(new_);
  fileButtons->addWidget(copy_);
  fileLayout->addWidget(labelFile_);
  fileLayout->addLayout(fileButtons);
  layout->addWidget(panelFile_);

  // Filter panel.
  panelFilter_ = new QWidget(this);
  panelFilter_->setObjectName(QStringLiteral("PanelFilter"));
  auto* filter = new QGridLayout(panelFilter_);
  filter->setContentsMargins(0, 0, 0, 0);
  filter->setHorizontalSpacing(2);
  filter->setVerticalSpacing(2);
  firstName_ = new QLineEdit(panelFilter_);
  firstName_->setObjectName(QStringLiteral("EditFFn"));
  firstName_->setPlaceholderText(QStringLiteral("Nombre"));
  firstName_->setToolTip(QStringLiteral("Buscar por nombre (2 letras o más)"));
  firstName_->setClearButtonEnabled(true);
  lastName_ = new QLineEdit(panelFilter_);
  lastName_->setObjectName(QStringLiteral("EditFLn"));
  lastName_->setPlaceholderText(QStringLiteral("Apellidos"));
  lastName_->setToolTip(QStringLiteral("Buscar por apellidos (2 letras o más)"));
  lastName_->setClearButtonEnabled(true);
  filter->addWidget(firstName_, 0, 0, 1, 3);
  filter->addWidget(lastName_, 0, 3, 1, 3);

  auto* groupRow = new QHBoxLayout;
  groupRow->setSpacing(1);
  QFont pickerFont = font();
  pickerFont.setPointSize(8);
  // Index 0 of each picker is " [*]" and index g+1 is group g. The value stored in groupPickers is
  // therefore the combo index, not the group: picking "5" stores 6, and 0 means no group
  // restriction.
  for (int i = 0; i < kGroupPickerCount; ++i) {
    auto* c = new QComboBox(panelFilter_);
    c->setObjectName(QStringLiteral("CBFilterTag%1").arg(i + 1));
    c->addItem(QStringLiteral(" [*]"));
    for (int g = 0; g <= kMaxGroup; ++g) c->addItem(QString::number(g));
    c->setMaxVisibleItems(20);
    c->setMinimumContentsLength(3);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setToolTip(QStringLiteral("Grupo %1 del filtro").arg(i + 1));
    c->setFont(pickerFont);
    groups_[i] = c;
    groupRow->addWidget(c, 1);
  }
  filter->addLayout(groupRow, 1, 0, 1, 6);

  auto* sexRow = new QHBoxLayout;
  sexRow->setSpacing(4);
  groupNot_ = new QCheckBox(QStringLiteral("No grupos"), panelFilter_);
  groupNot_->setObjectName(QStringLiteral("CBFilterGrupoNot"));
  groupNot_->setToolTip(QStringLiteral("Listar los registros que NO están en los grupos"));
  sexRow->addWidget(groupNot_);
  sexRow->addStretch(1);
  // Button ids run 0 to 3 in the order of this array. Those ids are cast straight to and from
  // TSexFilter, so the order here must match that enum's values.
  sex_ = new QButtonGroup(panelFilter_);
  const std::pair<const char*, const char*> sexes[] = {
      {"[*]", "RBGen1"}, {"[-]", "RBGen2"}, {"F", "RBGen3"}, {"M", "RBGen4"}};
  int sexId = 0;
  for (const auto& [text, name] : sexes) {
    auto* r = new QRadioButton(QString::fromUtf8(text), panelFilter_);
    r->setObjectName(QString::fromLatin1(name));
    sex_->addButton(r, sexId++);
    sexRow->addWidget(r);
  }
  sex_->button(0)->setToolTip(QStringLiteral("Todos"));
  sex_->button(1)->setToolTip(QStringLiteral("Sin género"));
  sex_->button(2)->setToolTip(QStringLiteral("Femenino"));
  sex_->button(3)->setToolTip(QStringLiteral("Masculino"));
  // "[*]" (all) is checked at start, matching id 0. syncFilterControls then sets the button from
  // the list's filter.
  sex_->button(0)->setChecked(true);
  // These two boxes are parented to the panel itself, not to panelFilter_. They sit in optionsRow,
  // which stays visible when updatePanels hides the filter panel.
  hideNames_ = new QCheckBox(QStringLiteral("Oc.Nomb."), this);
  hideNames_->setObjectName(QStringLiteral("CBHideName"));
  hideNames_->setToolTip(QStringLiteral("Ocultar los nombres"));
  all_ = new QCheckBox(QStringLiteral("T"), this);
  all_->setObjectName(QStringLiteral("CBAll"));
  all_->setToolTip(
      QStringLiteral("Asignar grupo y eliminar actúan sobre todos los registros listados"));
  filter->addLayout(sexRow, 2, 0, 1, 6);

  search_ = smallButton(panelFilter_, QStringLiteral("Buscar"), QStringLiteral("BitBtnSearch"));
  showAll_ = smallButton(panelFilter_, QStringLiteral("*"), QStringLiteral("BitBtnAllData"),
                         QStringLiteral("Quitar el filtro y listar todos los registros"));
  clearSearch_ =
      smallButton(panelFilter_, QStringLiteral("Limpiar búsq."), QStringLiteral("BitBtnSearchAll"),
                  QStringLiteral("Vaciar nombre y apellidos y buscar de nuevo"));
  filter->addWidget(search_, 3, 0, 1, 2);
  filter->addWidget(showAll_, 3, 2, 1, 1);
  filter->addWidget(clearSearch_, 3, 3, 1, 3);
  layout->addWidget(panelFilter_);

  // Selection row (visible in every view: it switches between them).
  auto* selRow = new QHBoxLayout;
  selRow->setSpacing(2);
  selectAll_ = smallButton(this, QStringLiteral("ST"), QStringLiteral("BitBtnSelectAll"),
                           QStringLiteral("Marcar todos los registros listados"));
  selectNone_ = smallButton(this, QStringLiteral("SN"), QStringLiteral("BitBtnSelectNone"),
                            QStringLiteral("Desmarcar los registros que no están en un slot"));
  // Checkable: its toggled state is passed to list_.setShowSelection. That setting also hides the
  // file and filter panels (see updatePanels).
  selected_ = new QToolButton(this);
  selected_->setObjectName(QStringLiteral("SBSelected"));
  selected_->setText(QStringLiteral("[ ]"));
  selected_->setCheckable(true);
  selected_->setToolTip(QStringLiteral("Ver solo los registros marcados (Mayús+S marca)"));
  viewGroup_ = new QCheckBox(QStringLiteral("Ver ID Grupo"), this);
  viewGroup_->setObjectName(QStringLiteral("CBViewGrupo"));
  profileButton_ = new QToolButton(this);
  profileButton_->setObjectName(QStringLiteral("SBProfileLists"));
  profileButton_->setText(QStringLiteral("Listas"));
  profileButton_->setToolTip(QStringLiteral("Brisolde. Listas de registros."));
  profileButton_->setCheckable(true);
  selRow->addWidget(selectAll_);
  selRow->addWidget(selectNone_);
  selRow->addWidget(selected_);
  selRow->addStretch(1);
  selRow->addWidget(profileButton_);
  layout->addLayout(selRow);
  auto* optionsRow = new QHBoxLayout;
  optionsRow->setSpacing(6);
  optionsRow->addWidget(hideNames_);
  optionsRow->addWidget(all_);
  optionsRow->addWidget(viewGroup_);
  optionsRow->addStretch(1);
  layout->addLayout(optionsRow);

  info_ = new QLabel(this);
  info_->setObjectName(QStringLiteral("LabelInfoData"));
  layout->addWidget(info_);

  // Record grid.
  model_ = new TRecordGridModel(list_, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("SGListReg"));
  grid_->setModel(model_);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(18);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setShowGrid(false);
  grid_->setWordWrap(false);
  grid_->setTabKeyNavigation(false);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The mark and group columns are as wide as "[A]" and "50" in their fonts; the name takes
  // whatever is left, so no column ever runs past the grid (and "[A]" is never cut to "A]").
  grid_->setColumnWidth(TRecordGridModel::kColMark, 30);
  grid_->setColumnWidth(TRecordGridModel::kColGroup, 28);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setSectionResizeMode(TRecordGridModel::kColName, QHeaderView::Stretch);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Only the mark and name columns are shown by default. The group column appears when "Ver ID
  // Grupo" is checked.
  grid_->setColumnHidden(TRecordGridModel::kColId, true);
  grid_->setColumnHidden(TRecordGridModel::kColSlot, true);
  grid_->setColumnHidden(TRecordGridModel::kColGroup, true);
  grid_->setColumnHidden(TRecordGridModel::kColFirstName, true);
  grid_->horizontalHeader()->setStretchLastSection(false);
  // The same yellow highlight is used for active and inactive windows, so the highlighted row
  // stays visible when the grid loses focus.
  QPalette pal = grid_->palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, Qt::yellow);
    pal.setColor(group, QPalette::HighlightedText, Qt::black);
  }
  grid_->setPalette(pal);
  // Shift+S and Enter on the grid are caught in eventFilter before the table handles them.
  grid_->installEventFilter(this);
  layout->addWidget(grid_, 1);

  // Group menu: "0-10", "11-20", ... "41-50".
  groupMenu_ = new QMenu(this);
  groupMenu_->setObjectName(QStringLiteral("PopupMenuGrupo"));
  // The first range holds 11 groups (0-10), so the step after 0 is 11 and after that 10. With
  // kMaxGroup 50 the starts are 0, 11, 21, 31 and 41. The next start, 51, fails 51 <= 41 and ends
  // the loop.
  for (int first = 0; first <= kMaxGroup - 9; first += first == 0 ? 11 : 10) {
    const int last = first == 0 ? 10 : first + 9;
    QMenu* sub = groupMenu_->addMenu(QStringLiteral("%1-%2").arg(first).arg(last));
    for (int g = first; g <= last; ++g) {
      QAction* a = sub->addAction(QString::number(g));
      a->setData(g);
      // g is captured by value, so each action assigns its own number.
      connect(a, &QAction::triggered, this, [this, g] { assignGroup(g); });
    }
  }

  // Record commands.
  panelDataReg_ = new QWidget(this);
  panelDataReg_->setObjectName(QStringLiteral("PanelDataReg"));
  auto* regLayout = new QHBoxLayout(panelDataReg_);
  regLayout->setContentsMargins(0, 0, 0, 0);
  regLayout->setSpacing(2);
  create_ = smallButton(panelDataReg_, QStringLiteral("C&rear"), QStringLiteral("BitBtnDataNew"),
                        QStringLiteral("Crear un registro nuevo"));
  edit_ = smallButton(panelDataReg_, QStringLiteral("Editar"), QStringLiteral("BitBtnDataEdit"),
                      QStringLiteral("Editar el registro seleccionado"));
  delete_ = smallButton(panelDataReg_, QStringLiteral("E&liminar"), QStringLiteral("BitBtnDataDel"),
                        QStringLiteral("Eliminar el registro seleccionado (o todos con \"T\")"));
  regLayout->addWidget(create_);
  regLayout->addWidget(edit_);
  regLayout->addWidget(delete_);
  layout->addWidget(panelDataReg_);

  // Notice panel.
  panelNotice_ = new QWidget(this);
  panelNotice_->setObjectName(QStringLiteral("PanelAviso"));
  // Without autoFillBackground the palette's Window colour would not be painted behind the notice.
  panelNotice_->setAutoFillBackground(true);
  QPalette np = panelNotice_->palette();
  np.setColor(QPalette::Window, QColor(255, 255, 225));
  panelNotice_->setPalette(np);
  auto* noticeLayout = new QHBoxLayout(panelNotice_);
  noticeLayout->setContentsMargins(4, 2, 2, 2);
  notice_ = new QLabel(panelNotice_);
  notice_->setObjectName(QStringLiteral("LabelAviso"));
  notice_->setWordWrap(true);
  noticeClose_ = smallButton(panelNotice_, QStringLiteral("x"), QStringLiteral("BtnCloseAviso"),
                             QStringLiteral("No mostrar más este aviso"));
  noticeClose_->setFixedWidth(22);
  noticeLayout->addWidget(notice_, 1);
  noticeLayout->addWidget(noticeClose_, 0, Qt::AlignTop);
  layout->addWidget(panelNotice_);

  // window() is resolved now, so the panel must already sit under the main window when constructed
  // for the lists window to belong to it. The destructor deletes it explicitly.
  profiles_ = new TFormProfileLists(*this, window());

  // The options row sits below the selection row; the keyboard goes through it in that order.
  setTabOrder(profileButton_, hideNames_);
  setTabOrder(hideNames_, all_);
  setTabOrder(all_, viewGroup_);
  setTabOrder(viewGroup_, grid_);
  setTabOrder(grid_, create_);
}

void TPanelData::connectControls() {
  connect(open_, &QPushButton::clicked, this, &TPanelData::openFileCommand);
  connect(new_, &QPushButton::clicked, this, &TPanelData::newFileCommand);
  connect(copy_, &QPushButton::clicked, this, &TPanelData::copyFileCommand);

  // The name edits call nameChanged and refreshGrid directly. Unlike the other filter controls
  // they do not go through runQuery and its busy check.
  connect(firstName_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (syncing_) return;
    list_.filter().nombre = t.toStdString();
    list_.nameChanged();
    refreshGrid();
  });
  connect(lastName_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (syncing_) return;
    list_.filter().apellido = t.toStdString();
    list_.nameChanged();
    refreshGrid();
  });
  for (int i = 0; i < kGroupPickerCount; ++i) {
    connect(groups_[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
      if (syncing_) return;
      // currentIndexChanged can report -1 when a combo has no current item. That value is clamped
      // to 0, meaning " [*]".
      list_.filter().groupPickers[static_cast<std::size_t>(i)] = std::max(index, 0);
      runQuery();
    });
  }
  connect(groupNot_, &QCheckBox::toggled, this, [this](bool on) {
    if (syncing_) return;
    list_.filter().groupNot = on;
    runQuery();
  });
  // A change of radio button emits idToggled twice, once for the button turned off and once for
  // the one turned on. Only the second passes, so the query runs once.
  connect(sex_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (syncing_ || !on) return;
    list_.filter().sex = static_cast<TSexFilter>(id);
    runQuery();
  });
  connect(hideNames_, &QCheckBox::toggled, this, [this](bool on) { model_->setHideNames(on); });
  // Toggling "T" clears justLoaded_, so "Eliminar" can be enabled again right after a record was
  // loaded.
  connect(all_, &QCheckBox::toggled, this, [this](bool on) {
    list_.setActOnAll(on);
    justLoaded_ = false;
    updateEnabling();
  });
  connect(search_, &QPushButton::clicked, this, &TPanelData::runQuery);
  // syncFilterControls writes the reset values under syncing_, so no handler starts a query per
  // control. The grid is then refreshed once.
  connect(showAll_, &QPushButton::clicked, this, [this] {
    list_.resetFilter();
    syncFilterControls();
    refreshGrid();
  });
  connect(clearSearch_, &QPushButton::clicked, this, [this] {
    list_.clearNames();
    syncFilterControls();
    refreshGrid();
  });
  connect(selectAll_, &QPushButton::clicked, this, [this] {
    list_.selectAll();
    refreshGrid();
  });
  connect(selectNone_, &QPushButton::clicked, this, [this] {
    list_.selectNone();
    refreshGrid();
  });
  connect(selected_, &QToolButton::toggled, this, [this](bool on) {
    list_.setShowSelection(on);
    refreshGrid();
  });
  // The width of 28 is set again each time the column is shown or hidden, so it does not keep
  // another width.
  connect(viewGroup_, &QCheckBox::toggled, this, [this](bool on) {
    grid_->setColumnHidden(TRecordGridModel::kColGroup, !on);
    grid_->setColumnWidth(TRecordGridModel::kColGroup, 28);
  });
  connect(profileButton_, &QToolButton::toggled, this, [this](bool on) {
    if (on) {
      profiles_->showBesideMainWindow();
    } else {
      profiles_->hide();
    }
  });
  // Keeps the button in step when the lists window is shown or closed by itself. setChecked emits
  // toggled only on a real change, so the two connections do not loop.
  connect(profiles_, &TFormProfileLists::visibilityChanged, profileButton_,
          &QToolButton::setChecked);

  // Must follow setModel, because the grid creates its selection model there. A later setModel
  // would replace the selection model and drop this connection.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TPanelData::onRowSelected);
  connect(grid_, &QTableView::doubleClicked, this, &TPanelData::activateCurrentRow);
  connect(grid_, &QTableView::customContextMenuRequested, this, &TPanelData::showGroupMenu);

  connect(create_, &QPushButton::clicked, this, &TPanelData::createRecord);
  connect(edit_, &QPushButton::clicked, this, &TPanelData::editRecord);
  connect(delete_, &QPushButton::clicked, this, &TPanelData::deleteRecords);
  connect(noticeClose_, &QPushButton::clicked, this, [this] {
    // The setting is changed here, and updateNotice hides the panel because it reads the same
    // setting.
    state_.settings.data.ShowAvisoMain = false;
    updateNotice();
  });
}

bool TPanelData::namesHidden() const { return hideNames_->isChecked(); }

// --- the file -----------------------------------------------------------------------------

void TPanelData::openDataFile(TResetKind reset) {
  // After the file opens, the "[ ]" view is switched off. The filter controls are then copied from
  // whatever filter the list holds after the open.
  list_.openFile(state_.settings.data.FileZKD, reset);
  syncing_ = true;
  selected_->setChecked(false);
  syncing_ = false;
  syncFilterControls();
  profiles_->refresh();
  refreshGrid();
  // Emitted whether or not the open succeeded. isOpen tells the receiver which.
  emit dataFileOpened(list_.isOpen());
}

QString TPanelData::currentFolder() const {
  const QFileInfo info(QString::fromStdString(state_.settings.data.FileZKD));
  return info.absolutePath();
}

// When chooser_ is set it replaces the dialog and gets the kind, the folder of the current file
// and the proposed name. In both branches an empty result means cancelled, and every caller
// returns on empty.
QString TPanelData::askFile(TFileAsk ask, const QString& proposed) {
  const QString folder = currentFolder();
  if (chooser_) return chooser_(ask, folder, proposed);
  QFileDialog dialog(window());
  dialog.setNameFilter(QString::fromLatin1(kFileFilter));
  // In save mode a name typed without an extension, such as "casa", is saved as "casa.zkd".
  dialog.setDefaultSuffix(QStringLiteral("zkd"));
  dialog.setDirectory(folder);
  switch (ask) {
    case TFileAsk::kOpen:
      dialog.setWindowTitle(QStringLiteral("Abrir archivo de datos ZKD"));
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case TFileAsk::kNew:
      dialog.setWindowTitle(QStringLiteral("Crear archivo de datos ZKD"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      break;
    case TFileAsk::kCopy:
      dialog.setWindowTitle(QStringLiteral("Crear copia del archivo de datos ZKD"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.selectFile(proposed);
      break;
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

// The new path is written to the settings first, because openDataFile reads FileZKD from them.
// nowRequested is emitted only when the open succeeded.
void TPanelData::afterFileCommand(const QString& path) {
  state_.settings.data.FileZKD = path.toStdString();
  openDataFile(TResetKind::kFull);
  // The chart of the moment goes into the current slot, as "LR" does.
  if (list_.isOpen()) emit nowRequested();
}

void TPanelData::openFileCommand() {
  const QString path = askFile(TFileAsk::kOpen, {});
  if (path.isEmpty()) return;
  afterFileCommand(path);
}

void TPanelData::newFileCommand() {
  const QString path = askFile(TFileAsk::kNew, {});
  if (path.isEmpty()) return;
  // The template records file is handed to createNew only if it exists. Otherwise an empty path is
  // passed. If createNew fails, the settings and the open file are left as they were.
  const std::string templ = templateRecordsPath(state_.folders.dataDir);
  if (!store_.createNew(path.toStdString(), QFileInfo::exists(qs(templ)) ? templ : std::string()))
    return;
  afterFileCommand(path);
}

void TPanelData::copyFileCommand() {
  if (!list_.isOpen()) return;
  const QString name = QFileInfo(QString::fromStdString(list_.path())).fileName();
  // The proposed name is "Copia_" followed by the open file's name, for example "Copia_mis.zkd"
  // for "mis.zkd".
  const QString path = askFile(TFileAsk::kCopy, QStringLiteral("Copia_") + name);
  if (path.isEmpty()) return;
  if (QFileInfo(path).absoluteFilePath() ==
      QFileInfo(QString::fromStdString(list_.path())).absoluteFilePath())
    return;  // a file copied onto itself would be emptied
  // On a failed copy the original file stays open.
  if (!store_.copyTo(path.toStdString())) return;
  afterFileCommand(path);
}

// --- filter and grid ----------------------------------------------------------------------

void TPanelData::syncFilterControls() {
  // Each text is compared before it is set. An edit that already holds the filter's text, such as
  // the one the user is typing in, is left alone, so its cursor and undo history are kept.
  syncing_ = true;
  const TRecordFilter& f = list_.filter();
  if (firstName_->text().toStdString() != f.nombre) firstName_->setText(qs(f.nombre));
  if (lastName_->text().toStdString() != f.apellido) lastName_->setText(qs(f.apellido));
  for (int i = 0; i < kGroupPickerCount; ++i)
    groups_[i]->setCurrentIndex(f.groupPickers[static_cast<std::size_t>(i)]);
  groupNot_->setChecked(f.groupNot);
  // The enum value doubles as the button id given in buildWindow.
  sex_->button(static_cast<int>(f.sex))->setChecked(true);
  selected_->setChecked(list_.showSelection());
  syncing_ = false;
}

void TPanelData::runQuery() {
  // runQuery is skipped while the controls are being synced or while list_ reports busy. In that
  // case the grid is not refreshed either.
  if (syncing_ || list_.busy()) return;
  list_.runQuery();
  refreshGrid();
}

void TPanelData::refreshGrid() {
  // The selection and the current index are cleared after every reload. Leaving a valid current
  // row emits currentRowChanged, so onRowSelected highlights row -1, and Editar stays disabled
  // until a row is picked again.
  model_->reload();
  grid_->clearSelection();
  grid_->setCurrentIndex({});
  info_->setText(list_.isOpen() ? qs(list_.infoLine()) : QString());
  labelFile_->setText(qs(fileLabelText(state_.settings.data.FileZKD)));
  labelFile_->setToolTip(qs(state_.settings.data.FileZKD));
  updatePanels();
  updateEnabling();
  updateNotice();
}

void TPanelData::updatePanels() {
  // There are three views. The lists view hides the record commands and the file and filter
  // panels. The marked-only view hides only the file and filter panels. The normal view shows all
  // three.
  const bool listsShown = list_.showProfileList();
  panelDataReg_->setVisible(!listsShown);
  const bool filtersShown = !listsShown && !list_.showSelection();
  panelFile_->setVisible(filtersShown);
  panelFilter_->setVisible(filtersShown);
}

void TPanelData::updateEnabling() {
  const bool open = list_.isOpen();
  // The loop enables everything on "open". create_ is in the loop but is set again right after, so
  // the stricter writable rule wins for it; the order of the two steps matters.
  for (QWidget* w : std::initializer_list<QWidget*>{grid_, panelFilter_, create_, copy_, selectAll_,
                                                    selectNone_, selected_, viewGroup_})
    w->setEnabled(open);
  const bool writable = open && !list_.readOnly();
  create_->setEnabled(writable);
  // Only a highlighted id above 0 counts as a record to edit.
  const bool record = writable && list_.highlightedId() > 0;
  edit_->setEnabled(record);
  // Eliminar needs a writable file and no record loaded since the last row pick or "T" toggle.
  // With "T" checked the grid also needs records; without it a record must be highlighted. For
  // example, with "T" off and no row highlighted, Eliminar is disabled.
  delete_->setEnabled(writable && !justLoaded_ &&
                      (list_.actOnAll() ? list_.gridHasRecords() : record));
}

void TPanelData::updateNotice() {
  // The text is always updated. Whether the panel shows depends only on ShowAvisoMain, so closing
  // the notice hides all three messages.
  const bool examples = list_.isOpen() && isExamplesFile(list_.path());
  QString text;
  if (!list_.isOpen())
    text = QStringLiteral("No hay archivo de datos abierto. Usa «Abrir» o «Nuevo».");
  else if (examples)
    text = QStringLiteral(
        "Archivo de EJEMPLOS: solo para consulta. Crea tu propio archivo con «Nuevo» para "
        "guardar tus registros.");
  else
    text = QStringLiteral(
        "Doble clic o Intro carga el registro. Mayús+S lo marca. Clic derecho asigna grupo.");
  notice_->setText(text);
  panelNotice_->setVisible(state_.settings.data.ShowAvisoMain);
}

// A missing current index is passed as row -1. justLoaded_ is cleared only when a real row becomes
// current.
void TPanelData::onRowSelected() {
  const QModelIndex current = grid_->currentIndex();
  list_.highlight(current.isValid() ? current.row() : -1);
  if (current.isValid()) justLoaded_ = false;
  updateEnabling();
}

// The flag keeps Eliminar disabled until the user picks a row or toggles "T".
void TPanelData::recordLoaded() {
  justLoaded_ = true;
  updateEnabling();
}

void TPanelData::activateCurrentRow() {
  // The signal carries the grid row, not the record id.
  if (list_.isOpen() && list_.highlightedId() >= 0) emit recordActivated(list_.highlightedRow());
}

bool TPanelData::eventFilter(QObject* watched, QEvent* event) {
  // The Ctrl or Alt state is not checked, so Shift+S matches with them too. Only the mark cell of
  // that row is reported changed, so the grid is not reloaded. Returning true consumes the key, so
  // the table does not also act on it.
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_S && (key->modifiers() & Qt::ShiftModifier)) {
      const int row = list_.highlightedRow();
      list_.toggleSelection(row);
      const QModelIndex mark = model_->index(row, TRecordGridModel::kColMark);
      emit model_->dataChanged(mark, mark);
      return true;
    }
    // Enter loads the highlighted row, the same as a double click, and is consumed so the grid
    // does not move.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      activateCurrentRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The position comes in viewport coordinates, so it is mapped from the viewport, not from the
// grid. A click on empty space leaves the current selection as it was.
void TPanelData::showGroupMenu(const QPoint& pos) {
  if (!list_.isOpen()) return;
  const QModelIndex at = grid_->indexAt(pos);
  if (at.isValid()) grid_->selectRow(at.row());
  groupMenu_->popup(grid_->viewport()->mapToGlobal(pos));
}

// refreshGrid afterwards clears the highlighted row.
void TPanelData::assignGroup(int group) {
  list_.assignGroup(group);
  refreshGrid();
}

// --- record commands ----------------------------------------------------------------------

void TPanelData::createRecord() {
  // Passes -1 where editRecord passes the highlighted id. The result is used only when the dialog
  // was accepted and reports a save. The filter controls are re-read after recordCreated, before
  // the refresh, so they show the filter the list holds at that point.
  if (!list_.isOpen() || !list_.mayEditRecords()) return;
  TFormRegistro w(store_, state_.messages, calc_, -1, window());
  if (w.exec() != QDialog::Accepted || !w.saved()) return;
  list_.recordCreated(w.savedId());
  syncFilterControls();
  refreshGrid();
  emit recordSaved(w.savedId());
}

void TPanelData::editRecord() {
  // The id is read before the refresh. refreshGrid clears the highlight, and this id is still
  // needed for the signal afterwards.
  const std::int32_t id = list_.highlightedId();
  if (!list_.isOpen() || id <= 0 || !list_.mayEditRecords()) return;
  TFormRegistro w(store_, state_.messages, calc_, id, window());
  if (w.exec() != QDialog::Accepted || !w.saved()) return;
  list_.recordEdited();
  refreshGrid();
  emit recordSaved(id);
}

void TPanelData::deleteRecords() {
  // The grid and the profile lists are both refreshed before listeners hear of the deletion.
  list_.deleteRecords();
  refreshGrid();
  profiles_->refresh();
  emit recordsDeleted();
}

// updatePanels, run by refreshGrid, hides or shows the panels for the chosen view.
void TPanelData::setProfileView(bool showLoadedList) {
  list_.setShowProfileList(showLoadedList);
  refreshGrid();
}

}  // namespace morvelt
