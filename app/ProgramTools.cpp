/*
 * Builds the tool windows of the main window's tools menu and gives each a menu entry with a
 * Shift+Ctrl key that toggles it beside the main window. The eclipse window is always built. The
 * composite-chart, revolutions and exchange windows are built only when the main window has both a
 * chart area and a data panel. The eclipse calendar is owned here, and markEclipses lends it to
 * other windows.
 */
#include "app/ProgramTools.h"

#include <QDate>

#include "analysis/ui/FormLunaciones.h"
#include "common/ui/ScreenPlace.h"
#include "core/AppState.h"
#include "core/Eclipses.h"
#include "mainwin/ui/FormMain.h"
#include "mainwin/ui/FormPareja.h"
#include "mainwin/ui/FormRevoluciones.h"
#include "mainwin/ui/MainCharts.h"
#include "mainwin/ui/PanelData.h"
#include "mainwin/ui/ToolsMenu.h"
#include "moon/ui/FormEclipses.h"
#include "moon/ui/FormNocturel.h"
#include "records/ui/FormIntercambio.h"
#include "timeseries/ui/FormCorvath.h"

namespace morvelt {
namespace {

// A tool window opens right of the main window; its key hides it again when it is in front.
void toggle(QWidget* w, const QWidget* main) {
  // Only a window that is both visible and in front is hidden, so a window behind another is
  // raised by its key and hidden by the next press.
  if (w->isVisible() && w->isActiveWindow()) {
    w->hide();
    return;
  }
  showBeside(w, globalRect(main));
  w->activateWindow();
}

}  // namespace

TProgramTools::TProgramTools(TAppState& state, TFormMain& main, TProgramToolsHooks hooks)
    : state_(state), main_(main) {
  menu_ = std::make_unique<TToolsMenu>(main);
  calendar_ = std::make_unique<TEclipseCalendar>(state.ephemeris);
  // The year is read once at construction, so the eclipse and revolutions windows start at the
  // year the program was started.
  const int year = QDate::currentDate().year();
  eclipses_ =
      std::make_unique<TFormEclipses>(state.ephemeris, state.messages, hooks.moveEventTo, year);
  menu_->add(QStringLiteral("ActionShowEclipses"), QStringLiteral("Eclipses..."),
             QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L),
             [this] { toggle(eclipses_.get(), &main_); });

  TMainCharts* charts = main.charts();
  TPanelData* data = main.panelData();
  // If either part is missing, pareja_, revoluciones_ and intercambio_ stay null and their three
  // menu entries are never added.
  if (charts && data) {
    pareja_ = std::make_unique<TFormPareja>(state, charts->charts(), data->store());
    menu_->add(QStringLiteral("ActionShowPareja"), QStringLiteral("Carta compuesta y Davison..."),
               QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C),
               [this] { toggle(pareja_.get(), &main_); });
    revoluciones_ =
        std::make_unique<TFormRevoluciones>(state, charts->charts(), data->store(), year);
    menu_->add(QStringLiteral("ActionShowRevoluciones"),
               QStringLiteral("Revoluciones solares y lunares..."),
               QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_R),
               [this] { toggle(revoluciones_.get(), &main_); });
    intercambio_ = std::make_unique<TFormIntercambio>(
        data->store(), state.messages, [data](const std::vector<std::int32_t>& ids) {
          // The new records show in the list, the last one highlighted.
          if (!ids.empty()) data->recordList().recordCreated(ids.back());
          data->refreshGrid();
        });
    menu_->add(QStringLiteral("ActionShowIntercambio"), QStringLiteral("Intercambio AAF / CSV..."),
               QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_I),
               [this] { toggle(intercambio_.get(), &main_); });
  }
}

TProgramTools::~TProgramTools() = default;

// Null windows are skipped; each window given here gets a pointer to the same calendar_, which
// this object keeps owning.
void TProgramTools::markEclipses(TFormCorvath* corvath, TFormLunaciones* lunaciones,
                                 TFormNocturel* nocturel) {
  if (corvath) corvath->setEclipses(calendar_.get());
  if (lunaciones) {
    lunaciones->setEclipses(calendar_.get());
    lunaciones->setMessages(&state_.messages);
  }
  if (nocturel) nocturel->setEclipses(calendar_.get());
}

}  // namespace morvelt
