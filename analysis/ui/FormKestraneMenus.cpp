// Kestrane's menu bar. The tool bars show what fits the window's width; at 1366 pixels a good
// part of them went into an overflow arrow that some window managers never opened. The menus
// hold every tool and command with its key, so the bars can lose buttons without the user
// losing the command.

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>

#include "analysis/ItemGroups.h"
#include "analysis/ui/FormKestrane.h"
#include "analysis/ui/UiText.h"
#include "drawing/ui/WheelWidget.h"

namespace morvelt {

const char* TFormKestrane::menuCaption(TMenu menu) {
  static const char* const captions[] = {"Herramientas", "Ver", "Informes", "Ayuda"};
  return captions[static_cast<int>(menu)];
}

namespace {

// An object name a test can find: "Menu" and the caption's letters and digits.
QString entryName(const QString& caption) {
  QString name = QStringLiteral("Menu");
  for (const QChar c : caption.normalized(QString::NormalizationForm_D))
    if (c.unicode() < 128 && c.isLetterOrNumber()) name += c;
  return name;
}

QString trimmed(const char* caption) { return QString::fromUtf8(caption).trimmed(); }

}  // namespace

bool TFormKestrane::knowsKey(const QKeySequence& key) const {
  // F10 is the wheel's own key while it has the focus.
  if (key == QKeySequence(Qt::Key_F10)) return true;
  for (const QShortcut* s : keys_)
    if (s->key() == key) return true;
  return false;
}

QAction* TFormKestrane::addMenuEntry(TMenu which, const QString& caption, std::function<void()> run,
                                     const QKeySequence& key) {
  QMenu* m = menu(which);
  auto* action = new QAction(caption, m);
  action->setObjectName(entryName(caption));
  if (!key.isEmpty()) {
    if (knowsKey(key)) {
      // The window's shortcut does the work; a second one for the same key would make both
      // ambiguous. The menu shows the key after a tab.
      action->setText(caption + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
    } else {
      action->setShortcut(key);
      action->setShortcutContext(Qt::WindowShortcut);
    }
  }
  connect(action, &QAction::triggered, this, [run = std::move(run)] {
    if (run) run();
  });
  m->addAction(action);
  return action;
}

QAction* TFormKestrane::addMenuEntry(TMenu which, const QString& caption, QAbstractButton* button,
                                     const QKeySequence& key) {
  QAction* action = addMenuEntry(
      which, caption, [button] { button->click(); }, key);
  action->setCheckable(button->isCheckable());
  action->setChecked(button->isChecked());
  if (!button->objectName().isEmpty())
    action->setObjectName(QStringLiteral("Menu") + button->objectName());
  // Triggering a checkable action flips it before the click; the button's state then decides
  // (a radio button already on stays on).
  connect(button, &QAbstractButton::toggled, action, [action](bool on) {
    const QSignalBlocker block(action);
    action->setChecked(on);
  });
  connect(action, &QAction::triggered, button, [action, button] {
    const QSignalBlocker block(action);
    action->setChecked(button->isChecked());
  });
  buttonEntries_.emplace_back(action, button);
  return action;
}

void TFormKestrane::syncMenuEntries() {
  for (auto& [action, button] : buttonEntries_) {
    const QSignalBlocker block(action);
    action->setChecked(button->isChecked());
    action->setEnabled(button->isEnabled());
  }
}

void TFormKestrane::buildMenus() {
  for (int m = 0; m < static_cast<int>(TMenu::kCount); ++m) {
    menus_[m] = menuBar()->addMenu(QString::fromUtf8(menuCaption(static_cast<TMenu>(m))));
    menus_[m]->setObjectName(QStringLiteral("Menu") +
                             QString::fromUtf8(menuCaption(static_cast<TMenu>(m))));
    // A heptagram mode or a dynamic method switched off since: the entries follow the buttons.
    connect(menus_[m], &QMenu::aboutToShow, this, &TFormKestrane::syncMenuEntries);
  }
  menuBar()->setObjectName(QStringLiteral("MenuKestrane"));
  using K = QKeySequence;
  const TMenu tools = TMenu::kHerramientas;
  const TMenu view = TMenu::kVer;
  const TMenu reports = TMenu::kInformes;

  // Tool windows, in the order of their buttons; the report-like ones go under "Informes".
  struct TToolEntry {
    TTool tool;
    TMenu menu;
    QKeySequence key;
  };
  const TToolEntry toolEntries[] = {
      {kToolConfig, tools, {}},
      {kToolContextDetail, tools, K(Qt::CTRL | Qt::Key_T)},
      {kToolContext, tools, {}},
      {kToolDetalles, tools, {}},
      {kToolArquetipos, tools, {}},
      {kToolItems, tools, K(Qt::CTRL | Qt::Key_I)},
      {kToolZoom, tools, K(Qt::SHIFT | Qt::CTRL | Qt::Key_Z)},
      {kToolSimbolica, tools, {}},
      {kToolVelocidades, tools, {}},
      {kToolAyanamsa, tools, {}},
      {kToolDivisional, tools, {}},
      {kToolFiltrar, tools, {}},
      {kToolDetAspectos, tools, K(Qt::CTRL | Qt::Key_D)},
      {kToolPlantillas, tools, {}},
      {kToolAspectario, tools, {}},
      {kToolTendencias, tools, {}},
      {kToolArmonicos, tools, {}},
      {kToolHeptaCatalogo, tools, {}},
      {kToolHeptaCustom, tools, {}},
      {kToolReportes, reports, {}},
      {kToolDiagramas, reports, {}},
      {kToolDistNormal, reports, {}},
      {kToolAfinidad, reports, {}},
  };
  for (const TToolEntry& e : toolEntries) {
    if (e.tool == kToolFiltrar || e.tool == kToolHeptaCatalogo) menu(e.menu)->addSeparator();
    QAction* a = addMenuEntry(e.menu, trimmed(toolCaption(e.tool)), toolButtons_[e.tool], e.key);
    a->setObjectName(QStringLiteral("MenuTool%1").arg(static_cast<int>(e.tool)));
  }
  menu(tools)->addSeparator();
  addMenuEntry(tools, QStringLiteral("Lápiz: dibujo a mano alzada"), freehand_,
               K(Qt::CTRL | Qt::Key_L));

  // Ver: the view modes, the chart the item controls act on, the items and the aspects.
  addMenuEntry(view, QStringLiteral("Rueda Radix"), modeButtons_[1]);
  addMenuEntry(view, QStringLiteral("Heptagramas"), modeButtons_[0]);
  menu(view)->addSeparator();
  addMenuEntry(view, QStringLiteral("Items de Radix interior (Rx1)"), rxButtons_[0]);
  addMenuEntry(view, QStringLiteral("Items de Radix exterior (Rx2)"), rxButtons_[1]);
  addMenuEntry(
      view, QStringLiteral("Cambiar Rx1 / Rx2"), [this] { switchRx(); }, K(Qt::CTRL | Qt::Key_N));
  QMenu* groups = menu(view)->addMenu(QStringLiteral("Grupos de items"));
  groups->setObjectName(QStringLiteral("MenuGrupos"));
  for (int g = 0; g < kItemGroupCount; ++g) {
    const TItemGroup& group = itemGroups()[g];
    auto* a = groups->addAction(
        QStringLiteral("%1: %2").arg(qs(group.caption), qs(group.hint).trimmed()));
    a->setObjectName(QStringLiteral("MenuGrupo%1").arg(g));
    connect(a, &QAction::triggered, this, [this, g] { groupButtons_[g]->click(); });
  }
  for (const char* name : {"SBSelPlan", "SBSelTodo"})
    if (auto* b = findChild<QToolButton*>(QString::fromLatin1(name)))
      addMenuEntry(view, b->toolTip().section(QLatin1Char(':'), 0, 0), b);
  addMenuEntry(view, QStringLiteral("Cúspides"), cbCusps_);
  addMenuEntry(view, QStringLiteral("Ejes"), cbAxes_);
  menu(view)->addSeparator();
  addMenuEntry(view, QStringLiteral("Ver Aspectos"), aspectsButton_);
  const std::pair<const char*, const char*> lists[] = {
      {"Aspectos Rx. 1", "ViewAspDrawNat"},       {"Aspectos Rx. 2", "ViewAspDrawDin"},
      {"Aspectos Rx.1 / 2", "ViewAspDrawNatDin"}, {"Aspectos Rx. 2 / 1", "ViewAspDrawDinNat"},
      {"Aspectos entre items", "ViewAspII"},      {"Aspectos de items con cúspides", "ViewAspIC"}};
  for (auto [caption, key] : lists)
    if (auto* b = qobject_cast<QAbstractButton*>(settingControl(key)))
      addMenuEntry(view, QString::fromUtf8(caption), b);
  addMenuEntry(view, QStringLiteral("Dibujar las líneas de aspecto"), pintar_);
  addMenuEntry(view, QStringLiteral("Todos los aspectos en gris"), grey_,
               K(Qt::SHIFT | Qt::CTRL | Qt::Key_T));
  addMenuEntry(view, QStringLiteral("Solo items seleccionados en ambas cartas"), onlySelected_);
  addMenuEntry(view, QStringLiteral("Horizonte"), horizon_, K(Qt::CTRL | Qt::Key_H));
  if (auto* human = qobject_cast<QAbstractButton*>(settingControl("ViewSerHumano")))
    addMenuEntry(view, QStringLiteral("Glifo Ser Humano"), human,
                 K(Qt::SHIFT | Qt::CTRL | Qt::Key_H));
  menu(view)->addSeparator();
  addMenuEntry(
      view, QStringLiteral("Siguiente tipo de información al pasar"), [this] { nextHintType(); },
      K(Qt::CTRL | Qt::Key_O));
  const char* kinds[] = {"Signo", "Item", "Casa", "Aspecto"};
  for (int k = 0; k < 4; ++k)
    addMenuEntry(view, QStringLiteral("Información de %1").arg(QString::fromUtf8(kinds[k])),
                 kindButtons_[k], K(Qt::CTRL | (Qt::Key_F1 + k)));
  addMenuEntry(
      view, QStringLiteral("Barras arriba / abajo"), [this] { toggleItemsPanel(); },
      K(Qt::CTRL | Qt::Key_M));
  addMenuEntry(view, QStringLiteral("Tamaño original al mostrar (F5)"), tamOrig_);

  // Informes: after the report windows, what leaves the program as a picture or text.
  menu(reports)->addSeparator();
  addMenuEntry(reports, QStringLiteral("Imprimir la rueda…"), [this] { printWheel(); });
  addMenuEntry(reports, QStringLiteral("Guardar imagen…"), [this] { saveImage(); });
  addMenuEntry(
      reports, QStringLiteral("Copiar la rueda al portapapeles"), [this] { wheel_->copyImage(); },
      K(Qt::Key_F10));
  addMenuEntry(
      reports, QStringLiteral("Copiar la información contextual"), [this] { copyContext(); },
      K(Qt::CTRL | Qt::Key_F10));
  addMenuEntry(
      reports, QStringLiteral("Copiar datos natales"), [this] { copyNatalData(); },
      K(Qt::CTRL | Qt::Key_0));
  addMenuEntry(
      reports, QStringLiteral("Copiar cúspides de casas"), [this] { copyHouseCusps(); },
      K(Qt::CTRL | Qt::Key_1));
  addMenuEntry(reports, QStringLiteral("Natal CSV…"), [this] { exportNatalCsv(); });
  syncMenuEntries();
}

}  // namespace morvelt
