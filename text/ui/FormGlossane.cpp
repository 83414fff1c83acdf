/*
 * Builds a three-column window over a TGlossane object. Class radio buttons and a files list pick
 * an archetype file, whose header fields and status fill the left column, its tables and rows fill
 * the middle lists, and the chosen row's text fills the right-hand editor, with the family view
 * below it. Every change of selection first goes through settleEdit, so an unsaved text is saved,
 * discarded or kept; when the user keeps it, showCurrentChoice puts the lists back. busy_ is
 * raised while the form itself refills lists or text boxes, so the change signals this fires do
 * nothing. Import, undo import and export run through the logic object and report back through
 * IMessages.
 */
#include "text/ui/FormGlossane.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

#include "common/ChoiceQuestion.h"
#include "common/Messages.h"
#include "common/ui/ShortText.h"
#include "core/Folders.h"
#include "core/Settings.h"
#include "text/ArchetypeExchange.h"
#include "text/ArchetypeRules.h"

namespace morvelt {

namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Shared look of the four header value labels: bold, word-wrapped and selectable with the mouse so
// the user can copy a value. They also go through keepLabelNarrow, like the URL and status labels.
QLabel* valueLabel(QWidget* parent) {
  auto* l = new QLabel(parent);
  keepLabelNarrow(l);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

// logic_ is built with the user taken from the settings at construction; rescan hands it the user
// again, so changes to AboutUser made later are picked up there.
TFormGlossane::TFormGlossane(TDM_Terms& terms, const TSettings& settings, const TFolders& folders,
                             IMessages& messages, QWidget* parent)
    : QWidget(parent, Qt::Window),
      terms_(terms),
      settings_(settings),
      folders_(folders),
      messages_(messages),
      logic_(terms, currentArchetypeUser(settings.data.AboutUser)) {
  setObjectName(QStringLiteral("FormGlossane"));
  resize(1000, 620);

  auto* root = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  root->addLayout(columns, 1);

  // Left: class, files and the header of the open file.
  auto* left = new QVBoxLayout;
  auto* classBox = new QGroupBox(QStringLiteral("Clase"), this);
  auto* classLayout = new QHBoxLayout(classBox);
  // The group ids 0 and 1 given below are the values classChosen passes to chooseClass, and the
  // ones showCurrentChoice looks up again through logic_.clase().
  rbMaster_ =
      new QRadioButton(QString::fromUtf8(kClaseNames[0].data(), kClaseNames[0].size()), classBox);
  rbClass1_ =
      new QRadioButton(QString::fromUtf8(kClaseNames[1].data(), kClaseNames[1].size()), classBox);
  classLayout->addWidget(rbMaster_);
  classLayout->addWidget(rbClass1_);
  classGroup_ = new QButtonGroup(this);
  classGroup_->addButton(rbMaster_, 0);
  classGroup_->addButton(rbClass1_, 1);
  left->addWidget(classBox);
  lbFiles_ = new QListWidget(this);
  lbFiles_->setObjectName(QStringLiteral("LBFiles"));
  left->addWidget(lbFiles_, 1);

  auto* headerBox = new QGroupBox(QStringLiteral("Plantilla"), this);
  auto* grid = new QGridLayout(headerBox);
  nombre_ = valueLabel(headerBox);
  autor_ = valueLabel(headerBox);
  archivo_ = valueLabel(headerBox);
  version_ = valueLabel(headerBox);
  url_ = new QLabel(headerBox);
  url_->setTextFormat(Qt::RichText);
  keepLabelNarrow(url_);
  url_->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // Links are not opened by the label itself; the linkActivated connection below opens them
  // through QDesktopServices.
  url_->setOpenExternalLinks(false);
  url_->setWordWrap(true);
  // r ends one past the last field (5), so the status label takes the next grid row and spans both
  // columns.
  int r = 0;
  for (auto [caption, value] :
       {std::pair{"Nombre plantilla:", nombre_}, std::pair{"Autor:", autor_},
        std::pair{"Archivo:", archivo_}, std::pair{"Versión:", version_},
        std::pair{"Enlace (url):", url_}}) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), headerBox), r, 0, Qt::AlignTop);
    grid->addWidget(value, r++, 1);
  }
  status_ = new QLabel(headerBox);
  status_->setObjectName(QStringLiteral("LabelStatus"));
  status_->setWordWrap(true);
  keepLabelNarrow(status_);
  status_->setStyleSheet(QStringLiteral("color: #800000;"));
  grid->addWidget(status_, r, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  left->addWidget(headerBox);
  // The stretch factors 3, 2 and 4 share the width between the left, middle and right columns.
  columns->addLayout(left, 3);

  // Middle: tables and rows.
  auto* middle = new QVBoxLayout;
  middle->addWidget(new QLabel(QStringLiteral("Tablas"), this));
  lbTables_ = new QListWidget(this);
  lbTables_->setObjectName(QStringLiteral("LBTablas"));
  middle->addWidget(lbTables_, 2);
  middle->addWidget(new QLabel(QStringLiteral("Registros"), this));
  lbRows_ = new QListWidget(this);
  lbRows_->setObjectName(QStringLiteral("LBRegistros"));
  middle->addWidget(lbRows_, 3);
  columns->addLayout(middle, 2);

  // Right: the editor and the family view.
  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Texto del registro"), this));
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName(QStringLiteral("MemoTexto"));
  // Read-only until rowChosen; showRows sets it back to read-only each time it refills the lists.
  editor_->setReadOnly(true);
  right->addWidget(editor_, 2);
  save_ = new QPushButton(QStringLiteral("Guardar registro"), this);
  // Enabled only by updateSave, when the editor is writable and the logic accepts the text; an
  // enabled button is also the "unsaved changes" mark that settleEdit tests.
  save_->setEnabled(false);
  auto* saveRow = new QHBoxLayout;
  saveRow->addStretch(1);
  saveRow->addWidget(save_);
  right->addLayout(saveRow);
  right->addWidget(new QLabel(QStringLiteral("Tablas familia"), this));
  family_ = new QPlainTextEdit(this);
  family_->setObjectName(QStringLiteral("MemoFamilia"));
  family_->setReadOnly(true);
  right->addWidget(family_, 3);
  columns->addLayout(right, 4);

  auto* bottom = new QHBoxLayout;
  import_ = new QPushButton(QStringLiteral("Cargar Txt"), this);
  export_ = new QPushButton(QStringLiteral("Export CSV"), this);
  import_->setToolTip(
      QStringLiteral("Reemplaza los textos del archivo abierto por los de un archivo de texto"));
  export_->setToolTip(QStringLiteral("Escribe todos los textos del archivo abierto en \"%1\"")
                          .arg(QString::fromUtf8(kArqExportFileName)));
  undoImport_ = new QPushButton(QStringLiteral("Deshacer carga"), this);
  undoImport_->setToolTip(
      QStringLiteral("Devuelve al archivo abierto los textos que tenía antes de la última carga"));
  bottom->addWidget(import_);
  bottom->addWidget(undoImport_);
  bottom->addWidget(export_);
  bottom->addStretch(1);
  root->addLayout(bottom);

  // Default chooser: a file dialog limited to .txt files. setChooseFile can put another function
  // in its place.
  chooseFile_ = [this](const QString& start) {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Cargar Txt"), start,
                                        QStringLiteral("Archivos Texto (*.txt)"));
  };

  connect(classGroup_, &QButtonGroup::idClicked, this, &TFormGlossane::classChosen);
  connect(lbFiles_, &QListWidget::currentRowChanged, this, &TFormGlossane::fileChosen);
  connect(lbTables_, &QListWidget::currentRowChanged, this, &TFormGlossane::tableChosen);
  connect(lbRows_, &QListWidget::currentRowChanged, this, &TFormGlossane::rowChosen);
  connect(editor_, &QPlainTextEdit::textChanged, this, &TFormGlossane::editorChanged);
  connect(save_, &QPushButton::clicked, this, &TFormGlossane::saveClicked);
  connect(export_, &QPushButton::clicked, this, &TFormGlossane::exportClicked);
  connect(import_, &QPushButton::clicked, this, &TFormGlossane::importClicked);
  connect(undoImport_, &QPushButton::clicked, this, &TFormGlossane::undoImportClicked);
  connect(url_, &QLabel::linkActivated, this,
          [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });

  // Fills the header and the empty lists for the no-class state. settleEdit passes here because
  // save_ starts disabled.
  rescan();
}

QString TFormGlossane::titleText() const {
  const QLocale spanish(QLocale::Spanish, QLocale::Spain);
  const QString head =
      QStringLiteral("%1. %2, %3")
          .arg(QString::fromUtf8(kGlossaneModuleName),
               QStringLiteral("Versión ") + QStringLiteral(MORVELT_VERSION),
               spanish.toString(QDate::currentDate(), QStringLiteral("d 'de' MMMM 'de' yyyy")));
  // Example: "<module>. Versión <v>, 3 de marzo de 2025 [ -seleccione archivo ARQ- ]" while
  // nothing is open, and the open file's name in the brackets afterwards.
  if (!logic_.isOpen()) return head + QStringLiteral(" [ -seleccione archivo ARQ- ]");
  return head + QStringLiteral(" [%1]").arg(qs(logic_.fileName()));
}

QString TFormGlossane::exportPath() const {
  return qs(folders_.documentsDir) + QString::fromUtf8(kArqExportFileName);
}

void TFormGlossane::rescan() {
  // Shown again from the main window with a text still being edited.
  if (!settleEdit()) return;
  // busy_ keeps the list and radio changes below from reaching classChosen and fileChosen.
  busy_ = true;
  logic_.setUser(currentArchetypeUser(settings_.data.AboutUser));
  logic_.rescan();
  logic_.chooseClass(-1);
  // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
  // off while both radios are cleared, then switched back on.
  classGroup_->setExclusive(false);
  rbMaster_->setChecked(false);
  rbClass1_->setChecked(false);
  classGroup_->setExclusive(true);
  lbFiles_->clear();
  busy_ = false;
  showHeader();
  showTables();
}

// Lists the chosen class's files by their header names. No file is opened until the user picks a
// row, and fileRow_ is reset so showCurrentChoice will not select a stale row.
void TFormGlossane::classChosen(int clase) {
  if (busy_) return;
  if (!settleEdit()) {
    showCurrentChoice();
    return;
  }
  busy_ = true;
  logic_.chooseClass(clase);
  lbFiles_->clear();
  fileRow_ = -1;
  for (int i = 0; i < static_cast<int>(logic_.classFiles().size()); ++i)
    lbFiles_->addItem(shortText(qs(logic_.header(i).Nombre)));
  // Signals fired by clear, addItem and setCurrentRow arrive while busy_ is set, so fileChosen
  // ignores them.
  lbFiles_->setCurrentRow(-1);
  busy_ = false;
}

void TFormGlossane::fileChosen(int row) {
  // A row of -1 comes from a list being cleared or reset and is ignored.
  if (busy_ || row < 0) return;
  if (!settleEdit()) {
    showCurrentChoice();
    return;
  }
  fileRow_ = row;
  // The header and tables are refreshed even when opening fails, so they show whatever state the
  // logic is in after the failure.
  if (!logic_.openFile(row)) messages_.warning(logic_.lastError());
  showHeader();
  showTables();
}

void TFormGlossane::showHeader() {
  setWindowTitle(titleText());
  const bool open = logic_.isOpen();
  const TInfoPlantillaArq& h = logic_.info();
  // With no open file every field is emptied, whatever info() still holds.
  nombre_->setText(open ? shortText(qs(h.Nombre)) : QString());
  autor_->setText(open ? shortText(qs(h.Autor)) : QString());
  archivo_->setText(open ? shortText(qs(logic_.fileName())) : QString());
  version_->setText(open ? shortText(qs(h.Version)) : QString());
  // The href carries the full URL and the visible text a shortened one; both are HTML-escaped
  // because the label shows rich text.
  if (open && !h.Url.empty())
    url_->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(qs(h.Url).toHtmlEscaped(), shortText(qs(h.Url)).toHtmlEscaped()));
  else
    url_->clear();
  if (open)
    status_->setText(qs(logic_.statusText()));
  else if (!terms_.unreadable().empty())
    status_->setText(
        QStringLiteral("%1 archivo(s) ARQ no se pudieron leer.").arg(terms_.unreadable().size()));
  else
    status_->clear();
  // Import and export need an open file. Undo follows the logic, so it can stay enabled after
  // other changes.
  import_->setEnabled(open);
  undoImport_->setEnabled(logic_.canUndoImport());
  export_->setEnabled(open);
}

// Reselects the logic's current table, then always refills the rows through showRows.
void TFormGlossane::showTables() {
  busy_ = true;
  lbTables_->clear();
  for (const std::string& t : logic_.tables()) lbTables_->addItem(qs(t));
  lbTables_->setCurrentRow(logic_.table());
  busy_ = false;
  showRows();
}

void TFormGlossane::showRows() {
  busy_ = true;
  lbRows_->clear();
  for (const std::string& title : logic_.rowTitles()) lbRows_->addItem(qs(title));
  // The logic's current row is reselected while busy_ is set, so rowChosen is not called and the
  // editor stays read-only, as noted below.
  lbRows_->setCurrentRow(logic_.row());
  // The editor stays read-only until the user picks a row himself.
  editor_->setReadOnly(true);
  editor_->setPlainText(qs(logic_.rowText()));
  family_->setPlainText(qs(logic_.familyView()));
  busy_ = false;
  // setPlainText fired textChanged while busy_ was set, so updateSave did not run. The button is
  // cleared here so the freshly loaded text does not count as changed.
  save_->setEnabled(false);
}

void TFormGlossane::tableChosen(int row) {
  if (busy_ || row < 0) return;
  if (!settleEdit()) {
    showCurrentChoice();
    return;
  }
  // Choosing a table leaves the editor read-only, because showRows does, until a row is clicked.
  logic_.chooseTable(row);
  showRows();
}

void TFormGlossane::rowChosen(int row) {
  if (busy_ || row < 0) return;
  if (!settleEdit()) {
    showCurrentChoice();
    return;
  }
  logic_.chooseRow(row);
  // busy_ keeps setPlainText from reaching editorChanged. The editor only becomes writable after
  // its text has been replaced.
  busy_ = true;
  editor_->setPlainText(qs(logic_.rowText()));
  editor_->setReadOnly(false);
  family_->setPlainText(qs(logic_.familyView()));
  busy_ = false;
  save_->setEnabled(false);
}

// Example: if a paste leaves the text 10 characters over kArqEditorMaxLength, it is cut to the
// limit and set again. setPlainText puts the cursor at the start, so it is moved to the end. busy_
// stops this second change from coming back here.
void TFormGlossane::editorChanged() {
  if (busy_) return;
  QString text = editor_->toPlainText();
  if (text.size() > kArqEditorMaxLength) {
    busy_ = true;
    text.truncate(kArqEditorMaxLength);
    editor_->setPlainText(text);
    editor_->moveCursor(QTextCursor::End);
    busy_ = false;
  }
  updateSave();
}

bool TFormGlossane::settleEdit() {
  // A disabled save button means there is nothing to settle.
  if (!save_->isEnabled()) return true;
  const std::vector<std::string> titles = logic_.rowTitles();
  // The row title is used only when the logic's row is inside the list; otherwise the question
  // names an empty title.
  const std::string title = logic_.row() >= 0 && logic_.row() < static_cast<int>(titles.size())
                                ? titles[logic_.row()]
                                : std::string();
  // Answer index 0 saves, 1 discards, and anything else (Cancelar, or the question closed) keeps
  // the user where he is.
  switch (askChoice(messages_, "El texto de \"" + title + "\" tiene cambios sin guardar.",
                    {"Guardar", "Descartar", "Cancelar"})) {
    case 0:
      saveClicked();
      // A save that failed keeps the text (and the reason was shown).
      return !save_->isEnabled();
    case 1:
      // Discarding only clears the mark. The caller's next refresh replaces the edited text.
      save_->setEnabled(false);
      return true;
    default:
      return false;
  }
}

void TFormGlossane::showCurrentChoice() {
  // The lists go back to the entry whose text is still in the editor.
  busy_ = true;
  // button() gives null for an id other than 0 or 1, for example -1 after rescan, and then the
  // radios are left alone.
  if (QAbstractButton* b = classGroup_->button(logic_.clase())) b->setChecked(true);
  lbFiles_->setCurrentRow(fileRow_);
  lbTables_->setCurrentRow(logic_.table());
  lbRows_->setCurrentRow(logic_.row());
  busy_ = false;
}

void TFormGlossane::updateSave() {
  // The logic compares the editor's text to decide whether saving is allowed; a read-only editor
  // never enables the button.
  save_->setEnabled(!editor_->isReadOnly() &&
                    logic_.saveEnabled(editor_->toPlainText().toStdString()));
}

void TFormGlossane::saveClicked() {
  // A failed save leaves the button enabled, so settleEdit reports false. The error box appears
  // only when the logic gave a reason.
  if (!logic_.save(editor_->toPlainText().toStdString())) {
    if (!logic_.lastError().empty()) messages_.error(logic_.lastError());
    return;
  }
  const int row = logic_.row();
  busy_ = true;
  // Only the saved row's list entry is renamed. The null check covers a row outside the list.
  if (QListWidgetItem* item = lbRows_->item(row)) item->setText(qs(logic_.rowTitles()[row]));
  // The editor and family view are reloaded from the logic after the save.
  editor_->setPlainText(qs(logic_.rowText()));
  family_->setPlainText(qs(logic_.familyView()));
  busy_ = false;
  save_->setEnabled(false);
}

void TFormGlossane::exportClicked() {
  // The path is built again for the message. It is the same, because exportPath depends only on
  // the documents folder and a constant name.
  if (!logic_.exportTo(exportPath().toStdString())) {
    messages_.error(logic_.lastError());
    return;
  }
  messages_.info("Textos exportados a \"" + exportPath().toStdString() + "\".");
}

void TFormGlossane::importClicked() {
  // The button is disabled without an open file; this guard covers direct calls.
  if (!logic_.isOpen()) return;
  // The dialog starts in the folder of the records file, or in Tundrel/ while there is none.
  const QString start = settings_.data.FileZKD.empty()
                            ? qs(folders_.tundrelDir)
                            : QFileInfo(qs(settings_.data.FileZKD)).absolutePath();
  // Without a chooser function, or when the user cancels, the import stops before anything is
  // read.
  const QString source = chooseFile_ ? chooseFile_(start) : QString();
  if (source.isEmpty()) return;
  // Order: prepareImport reads the source, the user confirms the logic's question, and applyImport
  // writes. A failure or a "no" at any step stops there.
  if (!logic_.prepareImport(source.toStdString())) {
    messages_.error(logic_.lastError());
    return;
  }
  if (!messages_.askYesNo(logic_.importQuestion())) return;
  if (!logic_.applyImport()) {
    messages_.error(logic_.lastError());
    return;
  }
  // showTables reloads the lists and the read-only editor with the imported texts.
  undoImport_->setEnabled(logic_.canUndoImport());
  showTables();
  // The count shown is the one the logic reports for the last import.
  messages_.info(std::to_string(logic_.lastImportCount()) + " textos cargados en \"" +
                 logic_.fileName() + "\".");
}

void TFormGlossane::undoImportClicked() {
  // Same guard as the button's enabled state.
  if (!logic_.canUndoImport()) return;
  if (!messages_.askYesNo("¿Deseas devolver a \"" + logic_.fileName() +
                          "\" los textos que tenía antes de la última carga?"))
    return;
  if (!logic_.undoImport()) {
    messages_.error(logic_.lastError());
    return;
  }
  // The texts are back in the file, so the lists and editor are refilled from the logic.
  showTables();
  messages_.info(std::to_string(logic_.lastImportCount()) + " textos devueltos a \"" +
                 logic_.fileName() + "\".");
}

}  // namespace morvelt
