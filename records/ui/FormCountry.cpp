/*
 * Dialog that lists the records file's countries and lets the user add, rename and delete them
 * through the store. After each successful write the whole list is rebuilt with fillList, which
 * keeps the scroll position and highlighted row and then calls onSelect to refill the name field
 * and enable Guardar and Eliminar. A duplicate name or a country still used by places gets a red
 * warning in the dialog, while failed store reads go to the messages sink. changed_ is set only
 * after a write succeeds.
 */
#include "records/ui/FormCountry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/Messages.h"
#include "records/RecordEntry.h"
#include "records/RecordsStore.h"

namespace morvelt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFormCountry::TFormCountry(TRecordsStore& store, IMessages& messages, std::int32_t selectId,
                           QWidget* parent)
    : QDialog(parent), store_(store), messages_(messages) {
  setWindowTitle(QStringLiteral("Países"));
  setObjectName(QStringLiteral("FormCountry"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFixedWidth(218);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("LBPaises"));
  list_->setSortingEnabled(false);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("EPais"));
  name_->setMaxLength(50);
  warning_ = new QLabel(this);
  warning_->setObjectName(QStringLiteral("LabelWarning"));
  warning_->setWordWrap(true);
  warning_->setStyleSheet(QStringLiteral("color: red;"));
  // An empty word-wrapped label still takes a line's height between the name and the buttons.
  warning_->hide();

  save_ = new QPushButton(QStringLiteral("Guardar"), this);
  save_->setObjectName(QStringLiteral("BtnSave"));
  save_->setToolTip(QStringLiteral("Guardar el nombre del país seleccionado"));
  add_ = new QPushButton(QStringLiteral("Agregar"), this);
  add_->setObjectName(QStringLiteral("BtnAdd"));
  add_->setToolTip(QStringLiteral("Agregar un país con este nombre"));
  delete_ = new QPushButton(QStringLiteral("Eliminar"), this);
  delete_->setObjectName(QStringLiteral("BtnDelete"));
  exit_ = new QPushButton(QStringLiteral("Salir"), this);
  exit_->setObjectName(QStringLiteral("BtnExit"));
  // With auto-default off, a focused button does not take Enter; the name field's returnPressed
  // handler below chooses between saving and adding.
  for (QPushButton* b : {save_, add_, delete_, exit_}) b->setAutoDefault(false);

  auto* buttons = new QGridLayout;
  buttons->addWidget(add_, 0, 0);
  buttons->addWidget(save_, 0, 1);
  buttons->addWidget(delete_, 1, 0);
  buttons->addWidget(exit_, 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(name_);
  layout->addWidget(warning_);
  layout->addLayout(buttons);
  resize(218, 420);

  connect(list_, &QListWidget::currentRowChanged, this, &TFormCountry::onSelect);
  // A click on the entry already highlighted fills the name field again too.
  connect(list_, &QListWidget::itemClicked, this, [this] { onSelect(); });
  connect(add_, &QPushButton::clicked, this, &TFormCountry::onAdd);
  connect(save_, &QPushButton::clicked, this, &TFormCountry::onSave);
  connect(delete_, &QPushButton::clicked, this, &TFormCountry::onDelete);
  connect(exit_, &QPushButton::clicked, this, &QDialog::accept);
  // Enter renames when a stored country is highlighted (id above 0) and adds a new one otherwise.
  connect(name_, &QLineEdit::returnPressed, this, [this] {
    if (selectedId() > 0)
      onSave();
    else
      onAdd();
  });

  // fillList ends in onSelect, so a selectId found in the list also fills the name field; an id
  // not in the list leaves no row current.
  fillList(selectId);
  name_->setFocus();
}

QString TFormCountry::warningText() const { return warning_->text(); }

void TFormCountry::warn(const QString& text) {
  warning_->setText(text);
  warning_->setVisible(!text.isEmpty());
}

void TFormCountry::fillList(std::int32_t selectId) {
  // The list keeps its scroll position and shows the chosen country, so the entry under the
  // pointer is still the one it was, and the one "Eliminar" acts on is the one highlighted.
  const int scroll = list_->verticalScrollBar()->value();
  // Signals are blocked while the list is rebuilt, so clear() and setCurrentItem do not fire
  // onSelect for passing rows. onSelect is called once at the end instead.
  list_->blockSignals(true);
  list_->clear();
  QListWidgetItem* chosen = nullptr;
  const auto tell = [this](const std::string& text) { messages_.error(text); };
  // A failed read is reported through tell as an error message.
  for (const TPaisItem& p : valueOrTold(store_.countries(""), tell)) {
    auto* item = new QListWidgetItem(qs(p.nombre), list_);
    // The country id is kept in UserRole and selectedId reads it back; an item without one reads
    // as 0.
    item->setData(Qt::UserRole, p.id);
    if (p.id == selectId) chosen = item;
  }
  // When chosen is null no row is current, so selectedId gives -1 and onSelect disables Guardar
  // and Eliminar.
  list_->setCurrentItem(chosen);
  list_->blockSignals(false);
  // The old scroll value is restored first, and scrollToItem with EnsureVisible then moves the
  // view only if the chosen row would be hidden.
  list_->verticalScrollBar()->setValue(scroll);
  if (chosen) list_->scrollToItem(chosen, QAbstractItemView::EnsureVisible);
  onSelect();
}

std::int32_t TFormCountry::selectedId() const {
  const QListWidgetItem* item = list_->currentItem();
  // Gives -1 when nothing is current. Callers test for an id above 0, so 0 and below both mean no
  // selection.
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TFormCountry::onSelect() {
  const bool any = selectedId() > 0;
  // With nothing selected, the name field keeps its text, so a name typed for Agregar is not lost.
  if (any) name_->setText(list_->currentItem()->text());
  save_->setEnabled(any);
  delete_->setEnabled(any);
}

void TFormCountry::onAdd() {
  // Names are trimmed and then compared exactly, so a case difference such as "Chile" and "chile"
  // does not count as a duplicate.
  const std::string name = name_->text().trimmed().toStdString();
  warn({});
  if (name.empty()) {
    messages_.warning(kMsgCountryNameMissing);
    name_->setFocus();
    return;
  }
  // The store is read again rather than the widget's rows, so the check sees the names as they are
  // now stored.
  const auto all = store_.countries("");
  if (!all) {
    messages_.error(all.error().text);
    return;
  }
  for (const TPaisItem& p : *all)
    if (p.nombre == name) {
      warn(qs(countryExistsText(name)));
      return;
    }
  const std::int32_t id = store_.insertPais(name);
  // An id of 0 or below means the insert did not happen; changed_ stays false and the list is left
  // as it was.
  if (id <= 0) return;
  changed_ = true;
  // The new country is chosen, visible and in the name field, ready to be renamed.
  fillList(id);
}

void TFormCountry::onSave() {
  const std::int32_t id = selectedId();
  const std::string name = name_->text().trimmed().toStdString();
  warn({});
  if (id <= 0) return;
  if (name.empty()) {
    messages_.warning(kMsgCountryNameMissing);
    name_->setFocus();
    return;
  }
  // Two countries of one name could no longer be told apart in the place lists.
  const auto all = store_.countries("");
  if (!all) {
    messages_.error(all.error().text);
    return;
  }
  for (const TPaisItem& p : *all)
    if (p.nombre == name && p.id != id) {
      warn(qs(countryExistsText(name)));
      return;
    }
  if (store_.renamePais(id, name)) {
    changed_ = true;
    fillList(id);
  }
}

void TFormCountry::onDelete() {
  const std::int32_t id = selectedId();
  warn({});
  if (id <= 0) return;
  // The name in the warning is the list item's text as shown.
  const std::string name = list_->currentItem()->text().toStdString();
  const auto places = store_.placesOfCountry(id);
  if (!places) {
    messages_.error(places.error().text);
    return;
  }
  // A country that still has places is kept, and the warning gives the number of those places.
  if (!places->empty()) {
    warn(qs(countryInUseText(name, static_cast<int>(places->size()))));
    return;
  }
  if (store_.deletePais(id)) {
    changed_ = true;
    // The field is cleared here because fillList(-1) selects no row, and onSelect leaves the text
    // alone when nothing is selected.
    name_->clear();
    fillList(-1);
  }
}

}  // namespace morvelt
