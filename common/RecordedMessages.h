#pragma once
// Messages kept in a list and answered from a queue: used by tests and by the command-line tool.

#include <deque>
#include <vector>

#include "common/Messages.h"

namespace morvelt {

class TRecordedMessages : public IMessages {
 public:
  struct Entry {
    TMessageKind kind;
    std::string text;
  };

  void show(TMessageKind kind, const std::string& text) override { shown.push_back({kind, text}); }
  bool askYesNo(const std::string& text) override {
    asked.push_back(text);
    return nextAnswer();
  }
  void tell(const std::string& text) override { shown.push_back({TMessageKind::kInfo, text}); }
  bool askOpenLink(const std::string& text, const std::string&) override {
    asked.push_back(text);
    return nextAnswer();
  }
  std::optional<std::string> inputText(const std::string&, const std::string& prompt,
                                       const std::string&) override {
    asked.push_back(prompt);
    if (textAnswers.empty()) return std::nullopt;
    auto t = textAnswers.front();
    textAnswers.pop_front();
    return t;
  }

  std::vector<Entry> shown;
  std::vector<std::string> asked;
  std::deque<bool> answers;  // "Si"/"No" answers in order; "No" when none is queued
  std::deque<std::optional<std::string>> textAnswers;

 private:
  bool nextAnswer() {
    if (answers.empty()) return false;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace morvelt
