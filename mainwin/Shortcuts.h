#pragma once
// Every keyboard shortcut of the program with what it does, as the "Atajos de teclado" window
// lists it for the user.

#include <span>
#include <string_view>

namespace morvelt {

struct TShortcutInfo {
  std::string_view action;  // the program's name of the action
  std::string_view keys;    // as the user types them
  std::string_view effect;  // in the user's words
};

std::span<const TShortcutInfo> shortcutTable();

}  // namespace morvelt
