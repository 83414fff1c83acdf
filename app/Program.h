#pragma once
// The life cycle of the program: what happens, in order, before the first window shows and after
// the main window closes.

#include <memory>

#include "core/AppState.h"
#include "core/Folders.h"

namespace morvelt {

class TDM_Terms;
class TFormAviso;
class TFormBrisolde;
class TFormGlossane;
class TFormFenwary;
class TFormKestrane;
class TFormLudrix;
class TFormMain;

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
  TFormLudrix* ludrix() const { return ludrix_.get(); }
  TFormFenwary* fenwary() const { return fenwary_.get(); }
  TFormBrisolde* brisolde() const { return brisolde_.get(); }
  TDM_Terms& terms() { return *terms_; }
  bool fontRegistered() const { return fontRegistered_; }
  bool shutDown() const { return shutDown_; }

  static constexpr const char* kClosingText = "\n\nUn momento. Cerrando Morvelt !";
  static constexpr int kClosingWidth = 450;
  static constexpr int kClosingHeight = 100;

 private:
  void loadArchetypes();
  void addKestrane();
  void addGlossane();
  void addLudrix();
  void addFenwary();
  void addBrisolde();

  TAppState state_;
  std::unique_ptr<TDM_Terms> terms_;
  std::unique_ptr<TFormAviso> aviso_;
  std::unique_ptr<TFormMain> main_;
  std::unique_ptr<TFormKestrane> kestrane_;
  std::unique_ptr<TFormGlossane> glossane_;
  std::unique_ptr<TFormLudrix> ludrix_;
  std::unique_ptr<TFormFenwary> fenwary_;
  std::unique_ptr<TFormBrisolde> brisolde_;
  bool fontRegistered_ = false;
  bool shutDown_ = false;
};

}  // namespace morvelt
