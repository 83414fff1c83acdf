#pragma once
// The one way the program speaks to the user. The application shows real dialogs; tests and the
// command-line tool answer through their own implementations, so nothing ever blocks on a box.

#include <optional>
#include <string>

namespace morvelt {

enum class TMessageKind { kInfo, kWarning, kError };

class IMessages {
 public:
  virtual ~IMessages() = default;
  // A modal box with one button.
  virtual void show(TMessageKind kind, const std::string& text) = 0;
  // The program's own message window with "Si"/"No"; true for "Si".
  virtual bool askYesNo(const std::string& text) = 0;
  // The program's own message window with a single "De acuerdo" button.
  virtual void tell(const std::string& text) = 0;
  // Link mode: "Si" opens the web page. Returns true when the user chose "Si".
  virtual bool askOpenLink(const std::string& text, const std::string& url) = 0;
  // One line of text; nothing when the user cancels.
  virtual std::optional<std::string> inputText(const std::string& caption,
                                               const std::string& prompt,
                                               const std::string& initial) = 0;

  void error(const std::string& text) { show(TMessageKind::kError, text); }
  void warning(const std::string& text) { show(TMessageKind::kWarning, text); }
  void info(const std::string& text) { show(TMessageKind::kInfo, text); }
};

}  // namespace morvelt
