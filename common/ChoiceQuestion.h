#pragma once
// A question with answers of its own ("Guardar", "Descartar", "Cancelar"), beside the yes/no
// questions of the message interface. The interface that shows dialogs answers it; where no
// person can answer (a test that does not expect it, a worker thread) the question counts as
// closed, which leaves everything as it was.

#include <string>
#include <vector>

#include "common/Messages.h"

namespace morvelt {

class IChoiceQuestion {
 public:
  virtual ~IChoiceQuestion() = default;
  // The index of the answer chosen, or -1 when the box was closed.
  virtual int askChoice(const std::string& text, const std::vector<std::string>& answers) = 0;
};

inline int askChoice(IMessages& messages, const std::string& text,
                     const std::vector<std::string>& answers) {
  auto* choices = dynamic_cast<IChoiceQuestion*>(&messages);
  return choices ? choices->askChoice(text, answers) : -1;
}

}  // namespace morvelt
