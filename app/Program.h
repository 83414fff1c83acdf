#pragma once
// The life cycle of the program: what happens, in order, before the first window shows and after
// the main window closes.

#include <QKeySequence>
#include <memory>

#include "core/AppState.h"
#include "core/Folders.h"

namespace morvelt {

class TDM_Terms;
class TFormAviso;
class TFormContactos;
class TFormCorvath;
class TFormLunaciones;
class TFormNocturel;
class TFormTovrix;
class THexaSelector;
class TLunationTable;
class TFormBrisolde;
class TFormGlossane;
class TFormFenwary;
class TFormKestrane;
class TFormLudrix;
class TFormMain;
class TFormMatDig;
class TFormShortcuts;
class TFormPallisk;
class TPageTemplates;
class TFormWhisprel;
class TProgramTools;

class TProgram {
 public:
  TProgram(TFolders folders, IMessages& messages);
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // The folders of this user on this machine: shipped data beside the executable
  // ("../share/morvelt"), "Tundrel/" in the documents folder, the settings in the
  // configuration folder. Needs the application object.
  static TFolders standardFolders();

  // Start-up: folders and first-run copies (aspect sets, example records), defaults, lists and
  // colour tables, the settings file, the glyph font, the ephemeris path; then the windows, the
  // main window shown.
  void start();

  // Shutdown, for the main window's close and again once the event loop has ended: the closing
  // notice, the one save of the settings, font and ephemeris released, the event loop told to
  // end with code 0. Safe to run more than once.
  void shutdown();

  TAppState& state() { return state_; }
  TEphemeris& ephemeris() { return state_.ephemeris; }
  TFormMain* mainWindow() const { return main_.get(); }
  TFormAviso* aviso() const { return aviso_.get(); }
  TFormKestrane* kestrane() const { return kestrane_.get(); }
  TFormGlossane* glossane() const { return glossane_.get(); }
  TFormNocturel* nocturel() const { return nocturel_.get(); }
  TFormCorvath* corvath() const { return corvath_.get(); }
  TFormTovrix* tovrix() const { return tovrix_; }
  TLunationTable& lunations() { return *lunations_; }
  TFormContactos* contactos() const { return contactos_; }
  TFormLunaciones* lunaciones() const { return lunaciones_; }
  TFormWhisprel* whisprel() const { return whisprel_.get(); }
  TFormPallisk* pallisk() const { return pallisk_.get(); }
  TFormMatDig* matDig() const { return matDig_.get(); }
  TFormLudrix* ludrix() const { return ludrix_.get(); }
  TFormFenwary* fenwary() const { return fenwary_.get(); }
  TFormBrisolde* brisolde() const { return brisolde_.get(); }
  TPageTemplates* templates() const { return templates_; }
  // The windows of the menu "Herramientas".
  TProgramTools* tools() const { return tools_.get(); }
  TDM_Terms& terms() { return *terms_; }
  bool fontRegistered() const { return fontRegistered_; }
  bool shutDown() const { return shutDown_; }
  // The module that the chart keys (Ctrl+I, Ctrl+M, Shift+Ctrl+Z, Ctrl+L, Ctrl+N, F10...) act
  // on: kModuleKestrane after Kestrane or Brisolde was shown, kModuleNocturel after Nocturel.
  static constexpr int kModuleKestrane = 1;
  static constexpr int kModuleNocturel = 2;
  int activeModule() const { return activeModule_; }

  static constexpr const char* kClosingText = "\n\nUn momento. Cerrando Morvelt !";
  static constexpr int kClosingWidth = 450;
  static constexpr int kClosingHeight = 100;

 private:
  void loadArchetypes();
  void addKestrane();
  void addGlossane();
  bool loadLunations();
  void addMoonModules();
  // The event moment (UT day number) shown by Pendrel and every module; a name, when given,
  // becomes the event's name ("3. Luna Nueva Aries (Nov.)", a contact's text).
  void moveEventTo(double utDay, const std::string& name = std::string());
  void addContactTools();
  void addWhisprel();
  void addPallisk();
  void addMatDig();
  void addShortcutsWindow();
  void addModuleKeys();
  void sendToActiveModule(const QKeySequence& key);
  void addLudrix();
  void addFenwary();
  void addBrisolde();
  void addTemplates();

  TAppState state_;
  std::unique_ptr<TDM_Terms> terms_;
  std::unique_ptr<TFormAviso> aviso_;
  std::unique_ptr<TFormMain> main_;
  std::unique_ptr<TFormKestrane> kestrane_;
  std::unique_ptr<TFormGlossane> glossane_;
  std::unique_ptr<TLunationTable> lunations_;
  std::unique_ptr<THexaSelector> selector_;
  std::unique_ptr<TFormCorvath> corvath_;
  std::unique_ptr<TFormNocturel> nocturel_;
  TFormTovrix* tovrix_ = nullptr;          // owned by the main window
  TFormContactos* contactos_ = nullptr;    // owned by Kestrane's tool window
  TFormLunaciones* lunaciones_ = nullptr;  // likewise
  std::unique_ptr<TFormWhisprel> whisprel_;
  std::unique_ptr<TFormPallisk> pallisk_;
  std::unique_ptr<TFormMatDig> matDig_;
  std::unique_ptr<TFormShortcuts> shortcuts_;
  std::unique_ptr<TFormLudrix> ludrix_;
  std::unique_ptr<TFormFenwary> fenwary_;
  std::unique_ptr<TFormBrisolde> brisolde_;
  TPageTemplates* templates_ = nullptr;  // owned by the main window's notebook
  std::unique_ptr<TProgramTools> tools_;
  int activeModule_ = kModuleKestrane;
  bool fontRegistered_ = false;
  bool shutDown_ = false;
};

}  // namespace morvelt
