/*
 * Builds the Whisprel tool window, where prompt templates are written and expanded against the
 * loaded charts. On the left is a template list backed by templates_; on the right the template
 * editor sits above the prompt view, with tabs of buttons that insert placeholders at the editor's
 * cursor. generate passes the editor's text, a TPromptInput from the shared TAppState and
 * TPromptOptions read from the checkboxes to expandPrompt. With "GPA" ticked, every edit and every
 * regenerating option runs it again, except while busy_ marks the form's own writes. The caller's
 * hooks supply the current time, the aspect selection, the Kestrane and main windows, and the
 * event-moment control that meta prompts use.
 */
#include "text/ui/FormWhisprel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ui/ScreenPlace.h"
#include "core/AppState.h"

namespace morvelt {

namespace {

// Height a window manager's title bar takes above a window.
constexpr int kTitleRoom = 30;

// The length is passed explicitly because a string_view need not end in a null byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string str(const QString& s) { return s.toStdString(); }

// The prompt keeps CR LF; the text views work with LF.
QString viewText(std::string_view crlf) {
  QString t = QString::fromUtf8(crlf.data(), qsizetype(crlf.size()));
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}

// Colours are stored as ints with red in the low byte, then green, then blue. valueOf packs them
// back the same way: QColor(255, 128, 0) becomes 0x0080FF.
QColor colourOf(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
int valueOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Characters of a UTF-8 text, line breaks included.
int characterCount(const std::string& s) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "año" is 4 bytes and 3
  // characters.
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The combo index becomes the degreeFormat option directly, so this order is part of the meaning.
constexpr std::array<const char*, 3> kDegreeFormats{"G M", "G M S", "#.###"};

struct TDataButton {
  const char* caption;
  const char* placeholder;  // without its closing bracket
};
// The click handler adds "]" for Rx1 or "_2]" for Rx2, so "[edad" becomes "[edad]" or "[edad_2]";
// the tooltip always shows the Rx1 form.
constexpr std::array<TDataButton, 8> kDataButtons{{{"Nombre", "[nombre"},
                                                   {"Apellido", "[apellido"},
                                                   {"Género", "[genero"},
                                                   {"Edad Años", "[edad"},
                                                   {"Edad Años Meses", "[edad_mes"},
                                                   {"Fecha nacimiento", "[fecha_nac"},
                                                   {"Lugar nacimiento", "[lugar_nac"},
                                                   {"Hora nacimiento", "[hora_nac"}}};

// Indexed by mode - 1 for modes 1..kAspectModeCount.
constexpr std::array<const char*, kAspectModeCount> kModeCaptions{
    "Rx1 simple",          "Rx1 signos",          "Rx1 detalles",      "Sin.Rx 1/2 simple",
    "Sin.Rx 1/2 signos",   "Sin.Rx 1/2 detalles", "Trá.Rx 1/2 simple", "Trá.Rx 1/2 signos",
    "Trá.Rx 1/2 detalles", "Trá.Rx 2/1 simple",   "Trá.Rx 2/1 signos", "Trá.Rx 2/1 detalles"};

constexpr std::array<const char*, 4> kCountGroups{"Signos", "Elementos", "Cualidades", "Intereses"};
constexpr std::array<const char*, 3> kCountMeasures{"Unitario", "Peso", "Dist. normal"};

}  // namespace

// The panels are built before applyLook, updateFileButtons and fillList, because those use
// editor_, the spin boxes, fileLabel_, the named buttons and filter_.
TFormWhisprel::TFormWhisprel(TAppState& state, TWhisprelHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      state_(state),
      hooks_(std::move(hooks)),
      templates_(promptTemplateFolder(state.folders), state.messages) {
  setObjectName(QStringLiteral("FormWhisprel"));
  setWindowTitle(QString::fromUtf8(kTitle));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  root->addWidget(buildHeader());
  root->addWidget(buildToolbar());
  mainSplit_ = new QSplitter(Qt::Horizontal, this);
  mainSplit_->addWidget(buildListPanel());
  mainSplit_->addWidget(buildTextPanel());
  mainSplit_->setStretchFactor(1, 1);
  mainSplit_->setSizes({230, 770});
  root->addWidget(mainSplit_, 1);
  applyLook();
  updateFileButtons();
  fillList();
  resize(1000, 680);
  // Wanted at (400, 200), but its bottom and right edge stay on the screen: at 1366x768 that
  // corner put the text boxes and tabs out of reach. The room for the title bar is kept.
  resize(size().expandedTo(minimumSizeHint()));
  QPoint at(400, 200);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - kTitleRoom - height())));
  }
  move(at);
  // Remembered so that a second "Mosaico" click can put the window back where it was created.
  createdGeometry_ = QRect(at, size());
}

// ---- building

QWidget* TFormWhisprel::buildHeader() {
  auto* header = new QLabel(this);
  // The day in Spanish as the other headers show it; the compiler's date was in English.
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  header->setObjectName(QStringLiteral("LabelHeader"));
  header->setText(
      QStringLiteral("<b>Whisprel</b>   Versión %1   %2")
          .arg(QStringLiteral(MORVELT_VERSION),
               spanish.toString(QDate::currentDate(), QStringLiteral("d 'de' MMMM 'de' yyyy"))));
  header->setStyleSheet(QStringLiteral("background:#1d2b4f; color:white; padding:3px;"));
  return header;
}

// The object name is how button() and updateFileButtons find the button again. The run function is
// copied into the click handler.
QPushButton* TFormWhisprel::makeButton(const QString& caption, const QString& hint,
                                       const QString& name, const std::function<void()>& run) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setAutoDefault(false);
  connect(b, &QPushButton::clicked, this, [run] { run(); });
  return b;
}

// Only options built with regenerates call optionChanged, which does anything only while GPA is
// ticked; the others are read when placeholders are inserted or when the inventory is written.
QCheckBox* TFormWhisprel::makeOption(const QString& caption, bool ticked, bool regenerates) {
  auto* c = new QCheckBox(caption, this);
  c->setChecked(ticked);
  if (regenerates) connect(c, &QCheckBox::toggled, this, [this] { optionChanged(); });
  return c;
}

QWidget* TFormWhisprel::buildToolbar() {
  auto* bar = new QWidget(this);
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  // Commands on the first line, views and options on the second, so the window fits narrow
  // screens.
  auto* row = new QHBoxLayout;
  auto* second = new QHBoxLayout;
  rows->addLayout(row);
  rows->addLayout(second);
  row->setSpacing(3);
  second->setSpacing(3);
  // Tool buttons start checked and are added to the first row. Those that belong on the second
  // line are removed from it and added there by the caller.
  auto toggle = [&](const QString& caption, const QString& hint) {
    auto* t = new QToolButton(bar);
    t->setText(caption);
    t->setToolTip(hint);
    t->setCheckable(true);
    t->setChecked(true);
    row->addWidget(t);
    return t;
  };
  // Copies only when CPM is enabled and ticked. Ticking GPA disables CPM, so "Generar" then does
  // not copy.
  row->addWidget(makeButton(
      QStringLiteral("Generar"), QStringLiteral("Generar prompt (ejecutar,correr)"),
      QStringLiteral("SBGenerar"), [this] { generate(cpm_->isEnabled() && cpm_->isChecked()); }));
  row->addWidget(makeButton(QStringLiteral("Copiar"), QStringLiteral("Copiar prompt en memoria"),
                            QStringLiteral("SBCopiar"), [this] { copyPrompt(); }));
  row->addWidget(makeButton(QStringLiteral("L.Plant."), QStringLiteral("Limpiar plantilla prompt"),
                            QStringLiteral("SBLimpiarPlantilla"), [this] { editor_->clear(); }));
  // Clears both prompt_ and the view.
  row->addWidget(makeButton(QStringLiteral("L.Prompt"), QStringLiteral("Limpiar prompt"),
                            QStringLiteral("SBLimpiarPrompt"), [this] { showPrompt({}); }));
  showTemplate_ = toggle(QStringLiteral("Plantilla"), QStringLiteral("Ver u ocultar la plantilla"));
  showPrompt_ = toggle(QStringLiteral("Prompt"), QStringLiteral("Ver u ocultar el prompt"));
  row->removeWidget(showTemplate_);
  row->removeWidget(showPrompt_);
  second->addWidget(showTemplate_);
  second->addWidget(showPrompt_);
  connect(showTemplate_, &QAbstractButton::toggled, this, [this] { updateViews(); });
  connect(showPrompt_, &QAbstractButton::toggled, this, [this] { updateViews(); });
  row->addSpacing(8);
  row->addWidget(makeButton(QStringLiteral("Nueva"), QStringLiteral("Nueva plantilla de prompt"),
                            QStringLiteral("SBNueva"), [this] { newTemplate(); }));
  row->addWidget(makeButton(QStringLiteral("Guardar"),
                            QStringLiteral("Guardar plantilla de prompt"),
                            QStringLiteral("SBGuardar"), [this] { saveTemplate(); }));
  row->addWidget(makeButton(QStringLiteral("Nombre"),
                            QStringLiteral("Editar nombre plantilla prompt"),
                            QStringLiteral("SBNombre"), [this] { renameTemplate(); }));
  row->addWidget(makeButton(QStringLiteral("Borrar"), QStringLiteral("Borrar plantilla de prompt"),
                            QStringLiteral("SBBorrar"), [this] { deleteTemplate(); }));
  row->addWidget(makeButton(QStringLiteral("Recargar"), QStringLiteral("Recargar plantilla prompt"),
                            QStringLiteral("SBRecargar"), [this] { reloadTemplate(); }));
  row->addStretch(1);
  QToolButton* showList =
      toggle(QStringLiteral("Lista"), QStringLiteral("Lista plantillas de prompts"));
  connect(showList, &QAbstractButton::toggled, this,
          [this](bool on) { listPanel_->setVisible(on); });
  row->removeWidget(showList);
  second->addWidget(showList);
  QToolButton* showConfig = toggle(QStringLiteral("Conf."), QStringLiteral("Configurar editor"));
  row->removeWidget(showConfig);
  second->addWidget(showConfig);
  // Unchecked before the connection is made, because config_ is not built until buildTextPanel;
  // this also matches config_ starting hidden.
  showConfig->setChecked(false);
  connect(showConfig, &QAbstractButton::toggled, this,
          [this](bool on) { config_->setVisible(on); });
  row->addWidget(makeButton(QStringLiteral("Mosaico"), QStringLiteral("Mosaico"),
                            QStringLiteral("SBMosaico"), [this] { tile(); }));
  second->addSpacing(12);
  gpa_ = makeOption(QStringLiteral("GPA"), false, false);
  gpa_->setToolTip(QStringLiteral("Generar prompt automáticamente"));
  // Off at start: ticked, every chart refresh replaced whatever the user had copied.
  cpm_ = makeOption(QStringLiteral("CPM"), false, false);
  cpm_->setToolTip(QStringLiteral("Copiar prompt en memoria después de generar"));
  lineBreak_ = makeOption(QStringLiteral("Salto linea"), false, true);
  roundPercent_ = makeOption(QStringLiteral("Red.porc."), true, true);
  connect(gpa_, &QCheckBox::toggled, this, [this](bool on) { cpm_->setEnabled(!on); });
  // clicked rather than toggled, so only the user's own click generates, and it copies when the
  // box has just been ticked.
  connect(cpm_, &QCheckBox::clicked, this, [this] { generate(cpm_->isChecked()); });
  for (QWidget* w : {static_cast<QWidget*>(gpa_), static_cast<QWidget*>(cpm_),
                     static_cast<QWidget*>(lineBreak_), static_cast<QWidget*>(roundPercent_)})
    second->addWidget(w);
  second->addStretch(1);
  return bar;
}

QWidget* TFormWhisprel::buildListPanel() {
  listPanel_ = new QWidget(this);
  auto* col = new QVBoxLayout(listPanel_);
  col->setContentsMargins(0, 0, 0, 0);
  auto* modes = new QHBoxLayout;
  modes->addWidget(makeButton(QStringLiteral("T"), QStringLiteral("Todas las plantillas"),
                              QStringLiteral("SBListaT"), [this] {
                                // The filter box is emptied before the list is rebuilt in filter
                                // mode.
                                filter_->clear();
                                setListMode(kPromptListFilter);
                              }));
  modes->addWidget(makeButton(QStringLiteral("QZV"), QStringLiteral("Plantillas del programa"),
                              QStringLiteral("SBListaQZV"),
                              [this] { setListMode(kPromptListShipped); }));
  modes->addWidget(makeButton(QStringLiteral("MP"), QStringLiteral("Mis plantillas"),
                              QStringLiteral("SBListaMP"),
                              [this] { setListMode(kPromptListOwn); }));
  col->addLayout(modes);
  auto* filterRow = new QHBoxLayout;
  filter_ = new QLineEdit(listPanel_);
  filter_->setPlaceholderText(QStringLiteral("Filtro"));
  connect(filter_, &QLineEdit::returnPressed, this, [this] { setListMode(kPromptListFilter); });
  filterRow->addWidget(filter_, 1);
  filterRow->addWidget(makeButton(
      QStringLiteral("Act."), QStringLiteral("Actualizar lista de plantillas de prompts"),
      QStringLiteral("SBListaFiltro"), [this] { setListMode(kPromptListFilter); }));
  col->addLayout(filterRow);
  list_ = new QTreeWidget(listPanel_);
  list_->setColumnCount(1);
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({QStringLiteral("Plantillas de Prompts")});
  list_->header()->setSectionsClickable(true);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Each click on the header flips the order and rebuilds the list.
  connect(list_->header(), &QHeaderView::sectionClicked, this, [this] {
    listReversed_ = !listReversed_;
    fillList();
  });
  // A double click replaces the editor's text with the template; "Adjuntar" in the context menu
  // inserts the template at the cursor instead.
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { loadTemplate(item->text(0)); });
  connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QTreeWidgetItem* item = list_->itemAt(at);
    if (!item) return;
    QMenu menu(this);
    QAction* attach = menu.addAction(QStringLiteral("Adjuntar"));
    if (menu.exec(list_->viewport()->mapToGlobal(at)) == attach) attachTemplate(item->text(0));
  });
  col->addWidget(list_, 1);
  return listPanel_;
}

QWidget* TFormWhisprel::buildTextPanel() {
  auto* panel = new QWidget(this);
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(0, 0, 0, 0);
  fileLabel_ = new QLabel(panel);
  col->addWidget(fileLabel_);
  textSplit_ = new QSplitter(Qt::Vertical, panel);
  editor_ = new QPlainTextEdit(textSplit_);
  editor_->setObjectName(QStringLiteral("MemoTemplate"));
  promptView_ = new QPlainTextEdit(textSplit_);
  promptView_->setObjectName(QStringLiteral("MemoPrompt"));
  textSplit_->addWidget(editor_);
  textSplit_->addWidget(promptView_);
  connect(editor_, &QPlainTextEdit::textChanged, this, [this] { editorChanged(); });
  // The counts follow every change of the prompt view: words through wordCount, characters through
  // characterCount on the UTF-8 text.
  connect(promptView_, &QPlainTextEdit::textChanged, this, [this] {
    const std::string t = str(promptView_->toPlainText());
    info_->setText(
        QStringLiteral("%1 palabras, %2 caracteres.").arg(wordCount(t)).arg(characterCount(t)));
  });
  col->addWidget(textSplit_, 1);
  info_ = new QLabel(QStringLiteral("0 palabras, 0 caracteres."), panel);
  col->addWidget(info_);
  col->addWidget(buildConfigPanel());
  tabs_ = new QTabWidget(panel);
  tabs_->addTab(buildInventoryTab(), QStringLiteral("Inventario"));
  tabs_->addTab(buildDataTab(), QStringLiteral("Datos"));
  tabs_->addTab(buildItemsTab(), QStringLiteral("Items"));
  tabs_->addTab(buildCountsTab(), QStringLiteral("Conteos"));
  tabs_->addTab(buildAspectsTab(), QStringLiteral("Aspectos y tránsitos"));
  tabs_->addTab(buildMetaTab(), QStringLiteral("Meta Prompts"));
  // Opens on the "Datos" tab.
  tabs_->setCurrentIndex(1);
  col->addWidget(tabs_);
  return panel;
}

QWidget* TFormWhisprel::buildConfigPanel() {
  config_ = new QWidget(this);
  auto* row = new QHBoxLayout(config_);
  row->setContentsMargins(0, 0, 0, 0);
  // which 0 is the template editor and 1 the prompt view. The same index selects the entries of
  // size_, textColour_ and colourButton_, and pickColour and resetLook receive which == 1.
  for (int which = 0; which < 2; ++which) {
    auto* box =
        new QGroupBox(which == 0 ? QStringLiteral("Plantilla") : QStringLiteral("Prompt"), config_);
    auto* line = new QHBoxLayout(box);
    QSpinBox*& size = size_[std::size_t(which)];
    size = new QSpinBox(box);
    size->setRange(8, 20);
    // The value is set before the connection, so building the box does not call applyLook.
    size->setValue(kDefaultFontSize);
    connect(size, &QSpinBox::valueChanged, this, [this] { applyLook(); });
    auto* text = new QRadioButton(QStringLiteral("Texto"), box);
    auto* back = new QRadioButton(QStringLiteral("Fondo"), box);
    // Only the "Texto" radio is stored; "Fondo" counts as chosen whenever "Texto" is not, since
    // the two radios share a box and exclude each other.
    text->setChecked(true);
    textColour_[std::size_t(which)] = text;
    auto* pick = new QPushButton(QStringLiteral("Color..."), box);
    pick->setAutoDefault(false);
    colourButton_[std::size_t(which)] = pick;
    connect(pick, &QPushButton::clicked, this, [this, which] { pickColour(which == 1); });
    auto* reset = new QPushButton(QStringLiteral("Valores por defecto"), box);
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, [this, which] { resetLook(which == 1); });
    for (QWidget* w :
         {static_cast<QWidget*>(size), static_cast<QWidget*>(text), static_cast<QWidget*>(back),
          static_cast<QWidget*>(pick), static_cast<QWidget*>(reset)})
      line->addWidget(w);
    row->addWidget(box);
  }
  config_->setVisible(false);
  return config_;
}

QWidget* TFormWhisprel::buildInventoryTab() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  invPositions_ = makeOption(QStringLiteral("Posición grados"), true, false);
  invCusps_ = makeOption(QStringLiteral("Cúspides"), true, false);
  invAspects_ = makeOption(QStringLiteral("Aspectos Items"), true, false);
  invFuerza_ = makeOption(QStringLiteral("Fuerza"), true, false);
  invPesoPond_ = makeOption(QStringLiteral("Peso pond."), false, false);
  invOrbe_ = makeOption(QStringLiteral("Orbe"), true, false);
  // Fuerza, Peso pond. and Orbe apply to the inventory's aspects, so they are greyed out while
  // "Aspectos Items" is unticked.
  connect(invAspects_, &QCheckBox::toggled, this, [this](bool on) {
    for (QCheckBox* c : {invFuerza_, invPesoPond_, invOrbe_}) c->setEnabled(on);
  });
  invDegrees_ = new QComboBox(page);
  for (const char* f : kDegreeFormats) invDegrees_->addItem(QString::fromUtf8(f));
  grid->addWidget(invPositions_, 0, 0);
  grid->addWidget(invCusps_, 0, 1);
  grid->addWidget(invDegrees_, 0, 2);
  grid->addWidget(invAspects_, 1, 0);
  grid->addWidget(invFuerza_, 1, 1);
  grid->addWidget(invPesoPond_, 1, 2);
  grid->addWidget(invOrbe_, 1, 3);
  // The button spans both option rows in column 4.
  grid->addWidget(
      makeButton(QStringLiteral("Inventario"), QStringLiteral("Inventario de la carta natal"),
                 QStringLiteral("SBInventario"), [this] { writeInventory(); }),
      0, 4, 2, 1);
  grid->setColumnStretch(5, 1);
  return page;
}

QWidget* TFormWhisprel::buildDataTab() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  rx1_ = new QRadioButton(QStringLiteral("Rx1"), page);
  rx2_ = new QRadioButton(QStringLiteral("Rx2"), page);
  rx1_->setChecked(true);
  grid->addWidget(rx1_, 0, 0);
  grid->addWidget(rx2_, 1, 0);
  // Row i / 4 and column 1 + i % 4 give two rows of four beside the Rx radios: i = 5 ("Fecha
  // nacimiento") lands at row 1, column 2.
  for (std::size_t i = 0; i < kDataButtons.size(); ++i) {
    const TDataButton b = kDataButtons[i];
    grid->addWidget(makeButton(QString::fromUtf8(b.caption), QString::fromUtf8(b.placeholder) + "]",
                               QStringLiteral("SBDato%1").arg(i),
                               [this, b] {
                                 insertPlaceholder(QString::fromUtf8(b.placeholder) +
                                                   (rx2_->isChecked() ? "_2]" : "]"));
                               }),
                    int(i / 4), int(1 + i % 4));
  }
  grid->setColumnStretch(5, 1);
  return page;
}

QWidget* TFormWhisprel::buildItemsTab() {
  auto* page = new QWidget(this);
  auto* col = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  // Items 0..25: Priapo V has no button of its own.
  for (int i = 0; i < kItemCount - 1; ++i) {
    QPushButton* b = makeButton(qs(promptStem(i)), QString(), QStringLiteral("SBItem%1").arg(i),
                                [this, i] { itemClicked(i); });
    b->setMinimumWidth(30);
    // 13 buttons per row: item 14 lands at row 1, column 1.
    grid->addWidget(b, i / 13, i % 13);
  }
  col->addLayout(grid);
  auto* opts = new QHBoxLayout;
  itemPos_ = makeOption(QStringLiteral("Pos."), false, false);
  itemSign_ = makeOption(QStringLiteral("Signo"), true, false);
  itemPesoPond_ = makeOption(QStringLiteral("Peso pond."), false, false);
  itemReg_ = makeOption(QStringLiteral("Reg."), false, false);
  itemOcu_ = makeOption(QStringLiteral("Ocup."), false, false);
  cuspSign_ = makeOption(QStringLiteral("Signo cúspide casa"), false, true);
  itemWeight_ = makeOption(QStringLiteral("Al correr ver Peso Item"), false, true);
  degrees_ = new QComboBox(page);
  for (const char* f : kDegreeFormats) degrees_->addItem(QString::fromUtf8(f));
  // A new degree format regenerates under GPA, like the regenerating checkboxes.
  connect(degrees_, &QComboBox::currentIndexChanged, this, [this] { optionChanged(); });
  for (QWidget* w : {static_cast<QWidget*>(itemPos_), static_cast<QWidget*>(itemSign_),
                     static_cast<QWidget*>(itemPesoPond_), static_cast<QWidget*>(itemReg_),
                     static_cast<QWidget*>(itemOcu_)})
    opts->addWidget(w);
  opts->addWidget(makeButton(QStringLiteral("Cúspides"), QStringLiteral("Lista de cúspides"),
                             QStringLiteral("SBCuspides"), [this] {
                               insertPlaceholder(rx2_->isChecked() ? "[valor_cuspides_Rx2]"
                                                                   : "[valor_cuspides_Rx1]");
                             }));
  opts->addWidget(cuspSign_);
  opts->addWidget(itemWeight_);
  opts->addWidget(degrees_);
  opts->addStretch(1);
  col->addLayout(opts);
  return page;
}

QWidget* TFormWhisprel::buildCountsTab() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  // Returns a handler that reads the Rx2 radio at click time, not when the button is built.
  auto affinity = [this](const char* stem) {
    return [this, stem] {
      insertPlaceholder(QString::fromUtf8(stem) + (rx2_->isChecked() ? "_2]" : "]"));
    };
  };
  grid->addWidget(makeButton(QStringLiteral("Int.Afinidad"), QStringLiteral("[afinidad]"),
                             QStringLiteral("SBAfinidad"), affinity("[afinidad")),
                  0, 0);
  grid->addWidget(makeButton(QStringLiteral("% Afinidad"), QStringLiteral("[afinidad_dist]"),
                             QStringLiteral("SBAfinidadDist"), affinity("[afinidad_dist")),
                  1, 0);
  affinityBoth_ = makeOption(QStringLiteral("Afinidad Rx 1/2"), false, true);
  affinityBoth_->setToolTip(
      QStringLiteral("Interacciones entre Radix 1 y Radix 2 en lugar de dentro de Radix 1"));
  grid->addWidget(affinityBoth_, 2, 0);
  for (int g = 0; g < 4; ++g) {
    grid->addWidget(new QLabel(QString::fromUtf8(kCountGroups[std::size_t(g)]), page), 0, g + 1);
    for (int m = 0; m < 3; ++m) {
      // kind = g * 3 + m + 1 runs from 1 to 12: "Elementos" (g = 1) with "Peso" (m = 1) gives 5.
      const int kind = g * 3 + m + 1;
      grid->addWidget(makeButton(QString::fromUtf8(kCountMeasures[std::size_t(m)]),
                                 qs(countPlaceholder(kind)), QStringLiteral("SBConteo%1").arg(kind),
                                 [this, kind] { insertPlaceholder(qs(countPlaceholder(kind))); }),
                      m + 1, g + 1);
    }
  }
  grid->setColumnStretch(5, 1);
  return page;
}

QWidget* TFormWhisprel::buildAspectsTab() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  for (int mode = 1; mode <= kAspectModeCount; ++mode) {
    QPushButton* b =
        makeButton(QString::fromUtf8(kModeCaptions[std::size_t(mode - 1)]),
                   qs(aspectModePlaceholder(mode)), QStringLiteral("SBAspectos%1").arg(mode),
                   [this, mode] { insertPlaceholder(qs(aspectModePlaceholder(mode))); });
    // The detailed two-chart forms are typed by hand only.
    b->setEnabled(!(mode == 6 || mode == 9 || mode == 12));
    // Three modes per column: mode 4 lands at row 0, column 1, and mode 12 at row 2, column 3.
    grid->addWidget(b, (mode - 1) % 3, (mode - 1) / 3);
  }
  fuerza_ = makeOption(QStringLiteral("Fuerza"), false, true);
  pesoPond_ = makeOption(QStringLiteral("Peso pond."), false, true);
  orbe_ = makeOption(QStringLiteral("Orbe"), false, true);
  grid->addWidget(fuerza_, 0, 4);
  grid->addWidget(pesoPond_, 1, 4);
  grid->addWidget(orbe_, 2, 4);
  grid->setColumnStretch(5, 1);
  return page;
}

QWidget* TFormWhisprel::buildMetaTab() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  auto* group = new QButtonGroup(page);
  // The button group keeps at most one meta prompt checked; three per column.
  for (int k = 0; k < kMetaPromptCount; ++k) {
    meta_[std::size_t(k)] = new QRadioButton(qs(metaPromptCaption(k)), page);
    group->addButton(meta_[std::size_t(k)], k);
    grid->addWidget(meta_[std::size_t(k)], k % 3, k / 3);
  }
  hourFrom_ = new QSpinBox(page);
  hourTo_ = new QSpinBox(page);
  hourFrom_->setRange(0, 23);
  hourTo_->setRange(0, 23);
  hourFrom_->setValue(6);
  hourTo_->setValue(18);
  hourFrom_->setToolTip(QStringLiteral("Primera hora"));
  hourTo_->setToolTip(QStringLiteral("Última hora"));
  grid->addWidget(new QLabel(QStringLiteral("Horas:"), page), 2, 1);
  auto* hours = new QHBoxLayout;
  hours->addWidget(hourFrom_);
  hours->addWidget(hourTo_);
  grid->addLayout(hours, 2, 2);
  grid->addWidget(
      makeButton(QStringLiteral("Ejecutar"), QStringLiteral("Construir el meta prompt elegido"),
                 QStringLiteral("SBEjecutar"), [this] { runMetaPrompt(); }),
      0, 3, 3, 1);
  grid->setColumnStretch(4, 1);
  return page;
}

QPushButton* TFormWhisprel::button(const QString& objectName) const {
  return findChild<QPushButton*>(objectName);
}

// ---- generation

TPromptOptions TFormWhisprel::options() const {
  // Read fresh from the widgets and settings on every generation, so nothing needs to stay in
  // step.
  TPromptOptions o;
  o.degreeFormat = degrees_->currentIndex();
  o.fuerza = fuerza_->isChecked();
  o.pesoPond = pesoPond_->isChecked();
  o.orbe = orbe_->isChecked();
  o.roundPercent = roundPercent_->isChecked();
  o.itemWeight = itemWeight_->isChecked();
  o.lineBreak = lineBreak_->isChecked();
  o.cuspSign = cuspSign_->isChecked();
  o.affinityBoth = affinityBoth_->isChecked();
  o.desviacion = state_.settings.kestrane.Desviacion;
  o.decimalMark = state_.decimalMark;
  // The hook's time is used when one is given; otherwise the event record's date.
  o.now = hooks_.now ? hooks_.now() : state_.eventRecord.evento.dateEvento;
  return o;
}

TPromptInput TFormWhisprel::input(const TAspectSelection& selection) const {
  return TPromptInput{state_.rx1,           state_.rx2, state_.aspects.natal,
                      state_.aspects.cross, selection,  state_.settings.viewNat};
}

void TFormWhisprel::showPrompt(const std::string& text) {
  // prompt_ keeps the text as given; the view gets the LF form.
  prompt_ = text;
  promptView_->setPlainText(viewText(text));
}

TAspectSelection TFormWhisprel::aspectSelection() const {
  // Without a hook, every aspect in state_.aspects is selected.
  return hooks_.aspectSelection ? hooks_.aspectSelection() : selectEverything(state_.aspects);
}

void TFormWhisprel::generate(bool copy) {
  // The view follows the expansion: each step's text is shown, and painted, as soon as it is
  // made. A text of some hundred kilobytes (every aspect of two full charts) takes a tenth of a
  // second to lay out, so such steps are passed over and only the prompt itself is shown: typing
  // with "GPA" stays quick. The last step's text is the prompt, so it is not set a second time.
  constexpr std::size_t kFollowedSize = 256 * 1024;
  bool shown = false;
  prompt_ = expandPrompt(str(editor_->toPlainText()), input(aspectSelection()), options(),
                         [this, &shown](int, std::string_view partial) {
                           // shown ends up describing only the last step. Example: a last step of
                           // 300 KB leaves it false, so the finished prompt is set once below.
                           shown = partial.size() <= kFollowedSize;
                           if (!shown) return;
                           promptView_->setPlainText(viewText(partial));
                           promptView_->repaint();
                         });
  if (!shown) promptView_->setPlainText(viewText(prompt_));
  // The view's text, in LF form, is what goes to the clipboard.
  if (copy) copyPrompt();
}

void TFormWhisprel::copyPrompt() {
  QGuiApplication::clipboard()->setText(promptView_->toPlainText());
}

void TFormWhisprel::editorChanged() {
  // busy_ marks the form's own writes into the editor, which must not regenerate.
  if (busy_) return;
  if (gpa_->isChecked()) generate(false);
}

void TFormWhisprel::optionChanged() {
  if (busy_) return;
  if (gpa_->isChecked()) generate(false);
}

void TFormWhisprel::insertPlaceholder(const QString& text) {
  // busy_ keeps the insertion from generating; one generation runs at the end instead.
  busy_ = true;
  editor_->insertPlainText(text);
  // The line break goes at the end of the document, not after the inserted text.
  if (lineBreak_->isChecked()) {
    QTextCursor end = editor_->textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\n"));
  }
  busy_ = false;
  if (gpa_->isChecked()) generate(false);
}

// Example with stem S, Rx2, Pos. and Signo ticked: "[S] [S_pos2] [S_sig2]". Item suffixes add "2"
// without an underscore, and Peso pond. changes "_sig" to "_sig_pp".
void TFormWhisprel::itemClicked(int item) {
  const QString stem = qs(promptStem(item));
  const QString two = rx2_->isChecked() ? QStringLiteral("2") : QString();
  QString text = "[" + stem + "]";
  if (itemPos_->isChecked()) text += " [" + stem + "_pos" + two + "]";
  if (itemSign_->isChecked())
    text += " [" + stem + (itemPesoPond_->isChecked() ? "_sig_pp" : "_sig") + two + "]";
  if (itemReg_->isChecked()) text += " [" + stem + "_reg" + two + "]";
  if (itemOcu_->isChecked()) text += " [" + stem + "_ocu" + two + "]";
  insertPlaceholder(text);
}

void TFormWhisprel::toggleFromMain() {
  // A minimised window counts as hidden, so it is brought forward instead.
  if (isVisible() && !isMinimized()) {
    hide();
    return;
  }
  bringForward(this);
  generate(cpm_->isEnabled() && cpm_->isChecked());
}

void TFormWhisprel::refreshAfterRecalc() {
  // Does nothing while busy_ is set, as during runMetaPrompt, or while the window is hidden.
  if (busy_ || !isVisible()) return;
  generate(cpm_->isChecked());
}

void TFormWhisprel::selectAllTemplate() {
  // Focus is moved to the editor so the selection can be typed over or copied at once.
  editor_->selectAll();
  editor_->setFocus();
}

// ---- template files

void TFormWhisprel::setListMode(int mode) {
  listMode_ = mode;
  fillList();
}

void TFormWhisprel::fillList() {
  // The template folder is made ready before it is listed.
  ensurePromptTemplates(state_.folders);
  std::vector<std::string> names =
      listPromptTemplates(templates_.folder(), listMode_, str(filter_->text()));
  if (listReversed_) std::reverse(names.begin(), names.end());
  list_->clear();
  for (const std::string& n : names) new QTreeWidgetItem(list_, {QString::fromStdString(n)});
  // The header shows the count, for example "12 Plantillas", so clicking it toggles the order.
  list_->setHeaderLabels({QStringLiteral("%1 Plantillas").arg(names.size())});
}

void TFormWhisprel::updateFileButtons() {
  // The four file buttons need a current template.
  for (const char* name : {"SBGuardar", "SBNombre", "SBBorrar", "SBRecargar"})
    if (QPushButton* b = button(QString::fromLatin1(name))) b->setEnabled(templates_.hasCurrent());
  // The label shows the current template's file name as the templates manager reports it.
  fileLabel_->setText(QString::fromStdString(templates_.currentFileName()));
}

void TFormWhisprel::loadTemplate(const QString& name) {
  std::string text;
  // A failed load leaves the editor untouched.
  if (!templates_.load(str(name), text)) return;
  busy_ = true;
  // busy_ keeps the new text from generating through editorChanged; one generation runs below.
  editor_->setPlainText(QString::fromStdString(text));
  busy_ = false;
  updateFileButtons();
  generate(cpm_->isEnabled() && cpm_->isChecked());
}

void TFormWhisprel::attachTemplate(const QString& name) {
  std::string text;
  if (!templates_.read(str(name), text)) return;
  busy_ = true;
  // The text is inserted at the cursor, unlike loadTemplate, and the current template is left as
  // it was.
  editor_->insertPlainText(QString::fromStdString(text));
  busy_ = false;
  generate(cpm_->isEnabled() && cpm_->isChecked());
}

void TFormWhisprel::newTemplate() {
  // create receives the editor's text; the list and buttons are refreshed only when it succeeds.
  if (!templates_.create(str(editor_->toPlainText()))) return;
  fillList();
  updateFileButtons();
}

void TFormWhisprel::saveTemplate() {
  // Saving does not change which file is current, so only the list is refreshed.
  if (templates_.save(str(editor_->toPlainText()))) fillList();
}

void TFormWhisprel::renameTemplate() {
  if (!templates_.rename()) return;
  fillList();
  updateFileButtons();
}

void TFormWhisprel::deleteTemplate() {
  // Once the file is removed, the buttons are updated before the list is rebuilt.
  if (!templates_.remove()) return;
  updateFileButtons();
  fillList();
}

void TFormWhisprel::reloadTemplate() {
  std::string text;
  // Set without busy_, so with GPA ticked the reloaded text regenerates the prompt.
  if (templates_.reload(text)) editor_->setPlainText(QString::fromStdString(text));
}

// ---- look

void TFormWhisprel::applyLook() {
  const TSettingsData& d = state_.settings.data;
  // Builds a QPlainTextEdit style from two packed colours and a point size.
  auto style = [](int fg, int bg, int size) {
    return QStringLiteral(
               "QPlainTextEdit { color:%1; background:%2; font-family:Tahoma,'DejaVu Sans'; "
               "font-size:%3pt; }")
        .arg(colourOf(fg).name(), colourOf(bg).name())
        .arg(size);
  };
  // The size falls back to 12 when the spin box does not exist.
  editor_->setStyleSheet(style(d.TemplateFC, d.TemplateBC, size_[0] ? size_[0]->value() : 12));
  promptView_->setStyleSheet(style(d.PromptFC, d.PromptBC, size_[1] ? size_[1]->value() : 12));
}

void TFormWhisprel::pickColour(bool prompt) {
  TSettingsData& d = state_.settings.data;
  const bool text = textColour_[prompt ? 1 : 0]->isChecked();
  // target refers to one of the four colour ints in the settings, chosen by the box and by its
  // Texto/Fondo radio: the prompt box with "Fondo" gives PromptBC.
  int& target = prompt ? (text ? d.PromptFC : d.PromptBC) : (text ? d.TemplateFC : d.TemplateBC);
  // Not modal to the program: the window keeps working while the picker is open.
  auto* dialog = new QColorDialog(colourOf(target), this);
  // open() shows the dialog without blocking, and the dialog is deleted when closed; colorSelected
  // writes the packed value and restyles both views.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QColorDialog::colorSelected, this, [this, &target](const QColor& c) {
    target = valueOf(c);
    applyLook();
  });
  dialog->open();
}

void TFormWhisprel::resetLook(bool prompt) {
  TSettingsData& d = state_.settings.data;
  // The template goes back to black on white and the prompt view to white on black.
  const int black = 0, white = 0xFFFFFF;
  if (prompt) {
    d.PromptFC = white;
    d.PromptBC = black;
  } else {
    d.TemplateFC = black;
    d.TemplateBC = white;
  }
  // setValue calls applyLook through its connection only when the size changes, so applyLook also
  // runs below.
  size_[prompt ? 1 : 0]->setValue(kDefaultFontSize);
  applyLook();
}

void TFormWhisprel::updateViews() {
  const bool t = showTemplate_->isChecked(), p = showPrompt_->isChecked();
  editor_->setVisible(t);
  promptView_->setVisible(p);
  // With both views shown the split is 47/53: a 400-pixel splitter gives 188 and 212.
  if (t && p) {
    const int total = textSplit_->height();
    const int top = total * 47 / 100;
    textSplit_->setSizes({top, total - top});
  }
}

void TFormWhisprel::tile() {
  // Each click switches between tiled and restored. Tiling needs both hook windows and a screen;
  // without them the restore branch runs.
  QWidget* kestrane = hooks_.kestrane ? hooks_.kestrane() : nullptr;
  QWidget* main = hooks_.mainWindow ? hooks_.mainWindow() : nullptr;
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!tiled_ && kestrane && main && screen) {
    // Right of the main window: Kestrane takes 60 % of the rest and this window what is left,
    // each at least its minimum width and the pair inside the screen (with a fixed share this
    // window's minimum width pushed it, and its own "Mosaico" button, off the screen).
    const QRect s = screen->availableGeometry();
    const int left = main->frameGeometry().right() + 1;
    const int room = s.right() + 1 - left;
    const auto frameWidth = [](const QWidget* w) {
      return w->frameGeometry().width() - w->width();
    };
    const auto least = [&](const QWidget* w) {
      return std::max(w->minimumWidth(), w->minimumSizeHint().width()) + frameWidth(w);
    };
    const int mine = std::min(least(this), s.width());
    // Both fit side by side: Kestrane gives up width down to its minimum. They do not (this
    // window's minimum is wider than a 1366-pixel screen leaves): Kestrane keeps its share and
    // this window lies over its right part, still whole on the screen.
    const int share = int(0.6 * room);
    // Example: left 400 on a 1366-pixel screen gives room 966 and share 579. If this window needs
    // 700 and Kestrane 300, then room - mine = 266 < 300, so kWidth = 579 and myLeft is clamped
    // from 979 to 666, overlapping Kestrane. If this window needs 400, then kWidth = min(579, 566)
    // = 566 and myLeft = 966.
    const int kWidth = room - mine >= least(kestrane)
                           ? std::max(least(kestrane), std::min(share, room - mine))
                           : std::max(least(kestrane), share);
    const int myLeft = std::clamp(left + kWidth, s.left(), s.right() + 1 - mine);
    const int myWidth = std::max(mine, s.right() + 1 - myLeft);
    // Both windows take Kestrane's current height, capped at the screen's height.
    const int height = std::min(kestrane->frameGeometry().height(), s.height());
    const int frameHeight = frameGeometry().height() - this->height();
    kestrane->move(left, s.top());
    // Frame widths and heights are subtracted, because move places the frame while resize sets the
    // client area.
    kestrane->resize(kWidth - frameWidth(kestrane), height - frameHeight);
    move(myLeft, s.top());
    resize(myWidth - frameWidth(this), height - frameHeight);
    tiled_ = true;
    return;
  }
  // Kestrane is shown and this window returns to the geometry set at construction.
  if (kestrane) kestrane->show();
  setGeometry(createdGeometry_);
  tiled_ = false;
}

// ---- inventory and meta prompts

void TFormWhisprel::writeInventory() {
  // The inventory has its own options, apart from the generation options, and always goes to the
  // clipboard whatever CPM says.
  TInventoryOptions o;
  o.positions = invPositions_->isChecked();
  o.cusps = invCusps_->isChecked();
  o.aspects = invAspects_->isChecked();
  o.fuerza = invFuerza_->isChecked();
  o.pesoPond = invPesoPond_->isChecked();
  o.orbe = invOrbe_->isChecked();
  o.degreeFormat = invDegrees_->currentIndex();
  o.decimalMark = state_.decimalMark;
  const TAspectSelection selection = aspectSelection();
  // The view is emptied before the inventory text is set.
  showPrompt({});
  showPrompt(chartInventory(input(selection), o));
  copyPrompt();
}

std::string TFormWhisprel::aspectsAtMoment(int kind, const TMetaMoment& moment, bool gmt) {
  // The hook moves the event moment first, so the aspects read below belong to that moment.
  if (hooks_.setEventMoment) hooks_.setEventMoment(moment.moment, gmt);
  // Kestrane's lists of this moment, narrowed to the items the series is about.
  const TAspectSelection selection =
      metaSelection(aspectSelection(), selectEverything(state_.aspects, metaMovingItems(kind)));
  TPromptOptions o = options();
  o.lineBreak = false;
  o.cuspSign = false;
  // Line breaks and cusp signs are turned off for these texts, whatever the checkboxes say.
  return aspectText(input(selection), metaAspectMode(kind), o);
}

void TFormWhisprel::runMetaPrompt() {
  int kind = -1;
  // The button group allows one checked radio at most. With none checked nothing happens.
  for (int k = 0; k < kMetaPromptCount; ++k)
    if (meta_[std::size_t(k)]->isChecked()) kind = k;
  if (kind < 0) return;
  // busy_ covers the whole run, so clearing the editor and moving the event moment generate
  // nothing and refreshAfterRecalc returns early.
  busy_ = true;
  editor_->clear();
  showPrompt({});
  TMetaRequest r;
  r.kind = kind;
  r.nombre = state_.loadedRecord.data.nombre;
  r.apellido = state_.loadedRecord.data.apellido;
  r.eventMoment = state_.eventRecord.evento.dateEvento;
  r.date = hooks_.pickedDate ? hooks_.pickedDate() : r.eventMoment;
  r.hourFrom = hourFrom_->value();
  r.hourTo = hourTo_->value();
  // The hourly series follow the time module's scale; the others keep the event's own.
  const bool hourly = kind == kMetaMoonDay || kind == kMetaParts;
  // Example: the hourly kinds with a picked time marked GMT use GMT; the other kinds use the event
  // record's isGMT flag.
  const bool gmt =
      hourly ? (hooks_.pickedIsGmt && hooks_.pickedIsGmt()) : state_.eventRecord.evento.isGMT != 0;
  const std::string text =
      buildMetaPrompt(r, [&](const TMetaMoment& m) { return aspectsAtMoment(kind, m, gmt); });
  QGuiApplication::clipboard()->setText(viewText(text));
  // After all moments are built, the hook is asked to return to the present.
  if (hooks_.backToNow) hooks_.backToNow();
  showPrompt(text);
  if (cpm_->isEnabled() && cpm_->isChecked()) copyPrompt();
  // Scrolled to the top so the meta prompt is read from its start.
  promptView_->verticalScrollBar()->setValue(0);
  busy_ = false;
}

}  // namespace morvelt
