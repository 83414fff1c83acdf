#pragma once
// The windows of the main window's menu "Herramientas" (eclipses, composite and Davison charts,
// returns, births exchanged with other programs) and the eclipse marks of the lunation lists:
// created once after the modules, wired to the charts and the records file.

#include <functional>
#include <memory>
#include <string>

namespace morvelt {

struct TAppState;
class TEclipseCalendar;
class TFormCorvath;
class TFormEclipses;
class TFormIntercambio;
class TFormLunaciones;
class TFormMain;
class TFormNocturel;
class TFormPareja;
class TFormRevoluciones;
class TToolsMenu;

struct TProgramToolsHooks {
  // Makes a moment (day number, UT) the event moment, with a name.
  std::function<void(double, const std::string&)> moveEventTo;
};

class TProgramTools {
 public:
  TProgramTools(TAppState& state, TFormMain& main, TProgramToolsHooks hooks);
  ~TProgramTools();
  TProgramTools(const TProgramTools&) = delete;
  TProgramTools& operator=(const TProgramTools&) = delete;

  // The lunation lists show the eclipse of each lunation that has one.
  void markEclipses(TFormCorvath* corvath, TFormLunaciones* lunaciones, TFormNocturel* nocturel);

  TToolsMenu& menu() { return *menu_; }
  TEclipseCalendar& eclipseCalendar() { return *calendar_; }
  TFormEclipses* eclipses() const { return eclipses_.get(); }
  TFormPareja* pareja() const { return pareja_.get(); }
  TFormRevoluciones* revoluciones() const { return revoluciones_.get(); }
  TFormIntercambio* intercambio() const { return intercambio_.get(); }

 private:
  TAppState& state_;
  TFormMain& main_;
  std::unique_ptr<TToolsMenu> menu_;
  std::unique_ptr<TEclipseCalendar> calendar_;
  std::unique_ptr<TFormEclipses> eclipses_;
  std::unique_ptr<TFormPareja> pareja_;
  std::unique_ptr<TFormRevoluciones> revoluciones_;
  std::unique_ptr<TFormIntercambio> intercambio_;
};

}  // namespace morvelt
