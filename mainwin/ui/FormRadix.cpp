/*
 * Builds the floating radix settings panel and keeps it in step with TChartSlots, which holds the
 * settings of the two radix slots. Each user edit goes through a handler that writes into charts_
 * and then calls sync(), which reads the edited radix back into the controls. While sync() runs,
 * syncing_ is raised so the change signals it fires are ignored. The stacked pages follow the
 * chart kind: page 0 for a transit, page 1 for a dynamic chart. showSavingNotice swaps the
 * template row for a notice, and setSettingsShown folds the body and resizes the window to match.
 */
#include "mainwin/ui/FormRadix.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/AppState.h"
#include "core/HouseSystems.h"
#include "mainwin/ChartSlots.h"

namespace morvelt {

namespace {

// Copies by pointer and length, so the view needs no terminating null; the bytes are read as
// UTF-8.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The dynamics list: the selected entry white on navy, the entries that cannot be chosen grey.
class TDynamicsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints the whole row itself instead of calling the base painting, so only the background and
  // the text are drawn; the text is inset 4 pixels on the left and 2 on the right.
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    // save and restore keep the pen change from leaking into the painting of the next row.
    p->save();
    p->fillRect(option.rect, selected ? QColor(0, 0, 128) : option.palette.base().color());
    QColor text = Qt::black;
    // Selection wins over the grey: a row at kDivisionalPosition or after is grey only while it is
    // not selected.
    if (selected)
      text = Qt::white;
    else if (index.row() > kDivisionalPosition - 1)
      text = Qt::gray;
    p->setPen(text);
    p->drawText(option.rect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                index.data().toString());
    p->restore();
  }
};

}  // namespace

TFormRadix::TFormRadix(TChartSlots& charts, QWidget* parent)
    : QDockWidget(parent), charts_(charts) {
  setObjectName(QStringLiteral("FormRadix"));
  setWindowTitle(QStringLiteral("Radix"));
  // No dock area accepts the panel, so it only lives as a floating window that can be closed.
  setAllowedAreas(Qt::NoDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
  setFloating(true);

  auto* panel = new QWidget(this);
  auto* col = new QVBoxLayout(panel);
  col->setContentsMargins(4, 4, 4, 4);
  showSettings_ = new QPushButton(panel);
  showSettings_->setObjectName(QStringLiteral("SBViewParam"));
  col->addWidget(showSettings_);
  // The applied template: saved into, saved as a new one, and its version.
  templateRow_ = new QWidget(panel);
  auto* row = new QHBoxLayout(templateRow_);
  row->setContentsMargins(0, 0, 0, 0);
  save_ = new QPushButton(QStringLiteral("Guardar"), templateRow_);
  save_->setObjectName(QStringLiteral("SBTempSave"));
  save_->setToolTip(QStringLiteral("Guardar en la plantilla aplicada"));
  save_->setEnabled(false);
  add_ = new QPushButton(QStringLiteral("Agregar"), templateRow_);
  add_->setObjectName(QStringLiteral("SBTempAdd"));
  add_->setToolTip(QStringLiteral("Guardar como nueva plantilla"));
  version_ = new QLabel(templateRow_);
  version_->setObjectName(QStringLiteral("LabelVersionTemplate"));
  row->addWidget(save_);
  row->addWidget(add_);
  row->addWidget(version_, 1);
  col->addWidget(templateRow_);
  // Stays hidden until showSavingNotice(true) shows it.
  notice_ = new QLabel(QStringLiteral("\nUn momento.\nGuardando parametros de plantilla !"), panel);
  notice_->setObjectName(QStringLiteral("LabelSavingTemplate"));
  notice_->setAlignment(Qt::AlignCenter);
  notice_->hide();
  col->addWidget(notice_);

  body_ = new QWidget(panel);
  auto* body = new QVBoxLayout(body_);
  body->setContentsMargins(0, 0, 0, 0);
  radixList_ = new QListWidget(body_);
  radixList_->setObjectName(QStringLiteral("LBRadix"));
  // The row number is the radix slot passed to setEditedRadix: row 0 is Radix 1, row 1 is Radix 2.
  radixList_->addItems({QStringLiteral("Radix No. 1"), QStringLiteral("Radix No. 2")});
  radixList_->setMaximumHeight(44);
  body->addWidget(radixList_);

  auto* kind = new QHBoxLayout;
  transit_ = new QPushButton(QStringLiteral("Tránsito (fecha)"), body_);
  transit_->setObjectName(QStringLiteral("SBTransito"));
  dynamic_ = new QPushButton(QStringLiteral("-> Dinámica"), body_);
  dynamic_->setObjectName(QStringLiteral("SBDinamica"));
  // Checkable and auto-exclusive, the two buttons act as one pair: checking one unchecks the
  // other. valuesClicked can therefore read the kind from dynamic_ alone.
  for (QPushButton* b : {transit_, dynamic_}) {
    b->setCheckable(true);
    b->setAutoExclusive(true);
    kind->addWidget(b);
  }
  body->addLayout(kind);
  auto* flags = new QHBoxLayout;
  birthEvent_ = new QCheckBox(QStringLiteral("Carga evento Nacimiento"), body_);
  birthEvent_->setObjectName(QStringLiteral("CBFechaDinaIsNac"));
  // Only a template sets it; the box shows what the applied template said.
  birthEvent_->setEnabled(false);
  swap_ = new QCheckBox(QStringLiteral("Interc."), body_);
  swap_->setObjectName(QStringLiteral("CBIntercambiarRx"));
  flags->addWidget(birthEvent_);
  flags->addWidget(swap_);
  body->addLayout(flags);

  pages_ = new QStackedWidget(body_);
  auto* natal = new QWidget(pages_);
  natal->setObjectName(QStringLiteral("PageNatal"));
  auto* natalLayout = new QVBoxLayout(natal);
  natalLayout->setContentsMargins(0, 0, 0, 0);
  natalLayout->addWidget(new QLabel(QStringLiteral("Tipo Items"), natal));
  zodiac_ = new QListWidget(natal);
  zodiac_->setObjectName(QStringLiteral("LBTipoItems"));
  zodiac_->addItems({QStringLiteral("Tropical"), QStringLiteral("Ascensional")});
  zodiac_->setMaximumHeight(44);
  natalLayout->addWidget(zodiac_);
  natalLayout->addWidget(new QLabel(QStringLiteral("Domificación (sistema de casas)"), natal));
  houses_ = new QListWidget(natal);
  houses_->setObjectName(QStringLiteral("LBDomificacion"));
  // Row i is house system i of kHouseSystems, so the row number is the value sync() reads from
  // IdDataCusp and valuesClicked writes back.
  for (int i = 0; i < kHouseSystemCount; ++i) houses_->addItem(qs(kHouseSystems[i].name));
  natalLayout->addWidget(houses_, 1);
  pages_->addWidget(natal);

  auto* dina = new QWidget(pages_);
  dina->setObjectName(QStringLiteral("PageDinamica"));
  auto* dinaLayout = new QVBoxLayout(dina);
  dinaLayout->setContentsMargins(0, 0, 0, 0);
  auto* dir = new QHBoxLayout;
  directa_ = new QRadioButton(QStringLiteral("Directa"), dina);
  directa_->setObjectName(QStringLiteral("RBDirecta"));
  conversa_ = new QRadioButton(QStringLiteral("Conversa"), dina);
  conversa_->setObjectName(QStringLiteral("RBConversa"));
  dir->addWidget(directa_);
  dir->addWidget(conversa_);
  dinaLayout->addLayout(dir);
  dynamics_ = new QListWidget(dina);
  dynamics_->setObjectName(QStringLiteral("LBDinamicas"));
  // Rows follow dynamicsList() order. sync maps a stored method to its row with
  // dynamicsListPosition, and dynamicClicked sends the row position, not a method id.
  for (const TDinamica& d : morvelt::dynamicsList()) dynamics_->addItem(qs(d.name));
  // The delegate is parented to the list, so it is deleted with it.
  dynamics_->setItemDelegate(new TDynamicsDelegate(dynamics_));
  dinaLayout->addWidget(dynamics_, 1);
  pages_->addWidget(dina);
  body->addWidget(pages_, 1);
  col->addWidget(body_, 1);
  setWidget(panel);

  connect(showSettings_, &QPushButton::clicked, this, [this] { setSettingsShown(!shown_); });
  // row is -1 when the list loses its current row. Skipping that case, and skipping changes made
  // by sync(), stops a write back into charts_ and a second sync.
  connect(radixList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (syncing_ || row < 0) return;
    charts_.setEditedRadix(row);
    sync();
  });
  connect(transit_, &QPushButton::clicked, this, &TFormRadix::valuesClicked);
  connect(dynamic_, &QPushButton::clicked, this, &TFormRadix::valuesClicked);
  connect(zodiac_, &QListWidget::itemClicked, this, &TFormRadix::valuesClicked);
  connect(houses_, &QListWidget::itemClicked, this, &TFormRadix::valuesClicked);
  connect(dynamics_, &QListWidget::itemClicked, this, &TFormRadix::dynamicClicked);
  connect(directa_, &QRadioButton::clicked, this, &TFormRadix::dynamicClicked);
  connect(conversa_, &QRadioButton::clicked, this, &TFormRadix::dynamicClicked);
  // The swap box writes straight into charts_ and calls no sync(), since sync() never sets it.
  connect(swap_, &QCheckBox::clicked, this, [this](bool on) {
    if (syncing_) return;
    charts_.setSwap(on);
  });

  // Opens with the body shown and the controls filled from the radix already being edited in
  // charts_.
  setSettingsShown(true);
  sync();
}

void TFormRadix::setSettingsShown(bool shown) {
  shown_ = shown;
  body_->setVisible(shown);
  showSettings_->setText(shown ? QStringLiteral("Ocultar parametrización datos")
                               : QStringLiteral("Ver parametrización datos"));
  // The layouts must learn that the body is gone before the resize, or the window keeps the
  // minimum height of the open panel and stays tall and mostly blank.
  if (QLayout* l = widget()->layout()) l->activate();
  if (layout()) layout()->activate();
  // Keeps the current width with a floor of 260. A width of 0, as before the first show, gives
  // 260.
  const int w = width() > 0 ? std::max(width(), 260) : 260;
  // The closed height is the smaller of kClosedHeight and the layout's minimum hint: a hint of 80
  // gives 80, and a hint of 140 is cut to 100.
  resize(w, shown ? kOpenHeight : std::min(kClosedHeight, minimumSizeHint().height()));
}

void TFormRadix::setTemplateName(const QString& name) {
  // An empty name gives the default title "Radix".
  setWindowTitle(name.isEmpty() ? QStringLiteral("Radix") : name);
}

void TFormRadix::setTemplateVersion(const QString& version) {
  version_->setText(QStringLiteral("Versión ") + version);
}

// When on, stores whether the body was open, hides the toggle and template row, shows the notice
// and folds the body. When off, it undoes this and reopens the body only if it was open before.
void TFormRadix::showSavingNotice(bool on) {
  if (on) {
    shownBeforeNotice_ = shown_;
    showSettings_->hide();
    templateRow_->hide();
    notice_->show();
    setSettingsShown(false);
    return;
  }
  notice_->hide();
  showSettings_->show();
  templateRow_->show();
  setSettingsShown(shownBeforeNotice_);
}

void TFormRadix::sync() {
  // The flag covers the whole read, so the currentRowChanged that setCurrentRow raises on
  // radixList_ returns at once instead of calling setEditedRadix and sync again.
  syncing_ = true;
  const int edited = charts_.editedRadix();
  const TRadixSettings& r = charts_.radix(edited);
  radixList_->setCurrentRow(edited);
  // IdData 0 is a transit and shows page 0. Every other value shows the dynamic page, but dynamic_
  // is checked only for 1.
  transit_->setChecked(r.IdData == 0);
  dynamic_->setChecked(r.IdData == 1);
  pages_->setCurrentIndex(r.IdData == 0 ? 0 : 1);
  zodiac_->setCurrentRow(r.IdDataItem);
  houses_->setCurrentRow(r.IdDataCusp);
  // The stored method id goes through dynamicsListPosition because the list rows are positions,
  // not ids.
  dynamics_->setCurrentRow(dynamicsListPosition(r.IdDina));
  directa_->setChecked(r.DirDina != kConversa);
  conversa_->setChecked(r.DirDina == kConversa);
  // Only Conversa can be greyed out, as charts_ decides; directa_ stays enabled.
  conversa_->setEnabled(charts_.conversaEnabled());
  syncing_ = false;
}

void TFormRadix::valuesClicked() {
  if (syncing_) return;
  // The kind is 1 when dynamic_ is checked and 0 otherwise. The page switches before the write, so
  // it follows the click at once.
  const int idData = dynamic_->isChecked() ? 1 : 0;
  pages_->setCurrentIndex(idData);
  // A list with no current row gives -1, which is clamped to 0, so the first zodiac or house
  // system is stored. The direction is read from the radio pair together with them.
  charts_.setRadixValues(idData, std::max(0, zodiac_->currentRow()),
                         std::max(0, houses_->currentRow()),
                         directa_->isChecked() ? kDirecta : kConversa);
  // Rereads the stored values, so the controls show what charts_ holds rather than the widgets'
  // own state.
  sync();
}

// Serves both a click in the dynamics list and a click on a direction button. The row and the
// Conversa state go to chooseDynamic together.
void TFormRadix::dynamicClicked() {
  if (syncing_) return;
  const int position = dynamics_->currentRow();
  // The choice is refused for the last entry; the list goes back to the current method.
  charts_.chooseDynamic(position, conversa_->isChecked());
  sync();
}

}  // namespace morvelt
