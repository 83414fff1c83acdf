#pragma once
// The message interface shown to a person: error, warning and information boxes, and the
// program's own message and input windows for questions.

#include <QPointer>
#include <QWidget>

#include "common/ChoiceQuestion.h"
#include "common/Messages.h"

namespace morvelt {

class TDialogMessages : public IMessages, public IChoiceQuestion {
 public:
  explicit TDialogMessages(QWidget* parent = nullptr) : parent_(parent) {}

  // Dialogs open over this window (the main window once it exists).
  void setParent(QWidget* parent) { parent_ = parent; }

  void show(TMessageKind kind, const std::string& text) override;
  bool askYesNo(const std::string& text) override;
  void tell(const std::string& text) override;
  bool askOpenLink(const std::string& text, const std::string& url) override;
  int askChoice(const std::string& text, const std::vector<std::string>& answers) override;
  std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace morvelt
