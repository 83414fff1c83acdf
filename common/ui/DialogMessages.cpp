/*
 * Shows the program's messages as modal Qt dialogs parented to parent_. The standard boxes and the
 * choice question go through QMessageBox, yes/no questions, plain notices and links through the
 * program's TFormMSG window, and a line of text through TFormInputText. Each method blocks until
 * its box closes.
 */
#include "common/ui/DialogMessages.h"

#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "common/ui/FormInputText.h"
#include "common/ui/FormMSG.h"

namespace morvelt {
namespace {

// QString::fromStdString decodes the bytes as UTF-8.
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TDialogMessages::show(TMessageKind kind, const std::string& text) {
  // Every kind that is neither error nor warning shows the information icon.
  const QMessageBox::Icon icon = kind == TMessageKind::kError     ? QMessageBox::Critical
                                 : kind == TMessageKind::kWarning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
  QMessageBox box(icon, QStringLiteral("Morvelt"), TFormMSG::displayText(fromUtf8(text)),
                  QMessageBox::NoButton, parent_);
  // The program's single answer is "De acuerdo"; Qt's translation would say "Aceptar".
  box.addButton(QString::fromUtf8(TFormMSG::kOkCaption), QMessageBox::AcceptRole);
  box.exec();
}

bool TDialogMessages::askYesNo(const std::string& text) {
  TFormMSG box(TFormMSG::TMode::kYesNo, fromUtf8(text), {}, parent_);
  // run reports the answer as a bool; for yes/no questions true means "Si".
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

// Returns the index of the clicked answer in the order given. For {"Guardar", "Descartar",
// "Cancelar"}, Escape or the close box clicks the escape button and gives 2. With an empty list,
// no button can be clicked and the result is -1.
int TDialogMessages::askChoice(const std::string& text, const std::vector<std::string>& answers) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Morvelt"),
                  TFormMSG::displayText(fromUtf8(text)), QMessageBox::NoButton, parent_);
  std::vector<QAbstractButton*> buttons;
  for (const std::string& a : answers)
    buttons.push_back(box.addButton(fromUtf8(a), QMessageBox::ActionRole));
  // The last answer is the one that changes nothing: Escape and the close box give it.
  if (!buttons.empty()) box.setEscapeButton(buttons.back());
  // A button added from a text is a push button, so the cast finds it; Enter picks the first
  // answer.
  if (!buttons.empty()) box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  return -1;
}

std::optional<std::string> TDialogMessages::inputText(const std::string& caption,
                                                      const std::string& prompt,
                                                      const std::string& initial) {
  TFormInputText box(fromUtf8(caption), fromUtf8(prompt), fromUtf8(initial), parent_);
  // A cancelled box gives no text, which differs from an empty answer.
  if (auto text = box.run()) return text->toStdString();
  return std::nullopt;
}

}  // namespace morvelt
