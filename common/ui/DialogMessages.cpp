#include "common/ui/DialogMessages.h"

#include <QMessageBox>
#include <QUrl>

#include "common/ui/FormInputText.h"
#include "common/ui/FormMSG.h"

namespace morvelt {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TDialogMessages::show(TMessageKind kind, const std::string& text) {
  const QString title = QStringLiteral("Morvelt");
  const QString body = TFormMSG::displayText(fromUtf8(text));
  switch (kind) {
    case TMessageKind::kError:
      QMessageBox::critical(parent_, title, body);
      break;
    case TMessageKind::kWarning:
      QMessageBox::warning(parent_, title, body);
      break;
    case TMessageKind::kInfo:
      QMessageBox::information(parent_, title, body);
      break;
  }
}

bool TDialogMessages::askYesNo(const std::string& text) {
  TFormMSG box(TFormMSG::TMode::kYesNo, fromUtf8(text), {}, parent_);
  return box.run();
}

void TDialogMessages::tell(const std::string& text) {
  TFormMSG box(TFormMSG::TMode::kOk, fromUtf8(text), {}, parent_);
  box.run();
}

bool TDialogMessages::askOpenLink(const std::string& text, const std::string& url) {
  TFormMSG box(TFormMSG::TMode::kLink, fromUtf8(text), QUrl(fromUtf8(url)), parent_);
  return box.run();
}

std::optional<std::string> TDialogMessages::inputText(const std::string& caption,
                                                      const std::string& prompt,
                                                      const std::string& initial) {
  TFormInputText box(fromUtf8(caption), fromUtf8(prompt), fromUtf8(initial), parent_);
  if (auto text = box.run()) return text->toStdString();
  return std::nullopt;
}

}  // namespace morvelt
