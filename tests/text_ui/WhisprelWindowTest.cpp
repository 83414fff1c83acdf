// The prompt window driven by mouse and keyboard over hand-built charts.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <filesystem>

#include "common/RecordedMessages.h"
#include "core/AppState.h"
#include "core/AtomicFile.h"
#include "core/DayNumber.h"
#include "tests/core/TempFolder.h"
#include "tests/records_ui/WindowDriving.h"
#include "text/ui/FormWhisprel.h"

namespace morvelt::testing {
namespace {

// Gives item i the longitude 5 + 13i and the 1-based sign floor(lon / 30) + 1. For example, item 0
// sits at 5° in sign 1 and item 2 at 31° in sign 2.
void fillChart(TDataRegistro& r, const char* nombre) {
  r.data.id = 1;
  r.data.nombre = nombre;
  r.data.apellido = "Prueba";
  r.data.sexo = "f";
  r.evento.dateEvento = encodeDayNumber({1990, 3, 15, 8, 30, 0, 0});
  for (int i = 0; i < kItemCount; ++i) {
    TPlaneta& p = r.astro().planetas[std::size_t(i)];
    p.lon = 5.0 + 13.0 * i;
    p.sign = int(std::floor(p.lon / 30.0)) + 1;
  }
}

// Builds an item-to-item aspect with strength 90 between the given items. writeAspectKey fills the
// key that keyText() returns, which a selection can later name.
TDataAspecto conjunction(int first, int second, int combination) {
  TDataAspecto a;
  a.combination = combination;
  a.pairType = kItemItem;
  a.first = first;
  a.second = second;
  a.strength = 90.0f;
  writeAspectKey(a);
  return a;
}

class WhisprelWindow : public ::testing::Test {
 protected:
  // state is built in the initializer list from folder and messages. Both are declared before it,
  // so they are already constructed when it uses them.
  WhisprelWindow() : state(makeFolders(MORVELT_DATA_DIR, folder.path(), folder.path()), messages) {
    fillChart(state.rx1, "Ana");
    fillChart(state.rx2, "Juan");
    state.loadedRecord.data.nombre = "Ana";
    state.loadedRecord.data.apellido = "Prueba";
    // The natal list holds Sol-Luna, and the cross list holds Sol-Luna and Sol-Marte. The Moon and
    // selection tests below tell the two cross aspects apart by their second item.
    state.aspects.natal = {conjunction(kSol, kLuna, kNatalNatal)};
    state.aspects.cross = {conjunction(kSol, kLuna, kNatalDin),
                           conjunction(kSol, kMarte, kNatalDin)};
    state.settings.viewNat = makeViewList(10);
    // The template folder is created before any form opens, so listing, loading and storing
    // templates have a place to work in.
    std::filesystem::create_directories(folder.path() + "Tundrel/Whisprel");
  }
  void open(TWhisprelHooks hooks = {}) {
    // Fixes the form's "now", overriding any hook passed in, so date-dependent output is the same
    // on every run.
    hooks.now = [] { return encodeDate(2025, 6, 1); };
    form = std::make_unique<TFormWhisprel>(state, hooks);
    form->show();
  }
  // Finds a button by object name. A missing name fails with that name, and the failed ASSERT only
  // leaves this helper.
  void click(const char* name) {
    QPushButton* b = form->button(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  QString prompt() const { return form->promptView()->toPlainText(); }
  std::string whisprelFile(const std::string& name) const {
    return folder.path() + "Tundrel/Whisprel/" + name;
  }

  TTempFolder folder;
  TRecordedMessages messages;
  TAppState state;
  std::unique_ptr<TFormWhisprel> form;
};

// "Mosaico" puts the analysis window and this one side by side right of the main window, each
// at least its minimum width and both inside the screen: its own button stays where it can be
// clicked again.
TEST_F(WhisprelWindow, MosaicoKeepsBothWindowsOnTheScreen) {
  QWidget main;
  QWidget kestrane;
  main.setMinimumWidth(200);
  kestrane.setMinimumWidth(300);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  main.setGeometry(area.left(), area.top(), 200, 400);
  kestrane.setGeometry(area.left() + 210, area.top(), 500, 400);
  main.show();
  kestrane.show();
  TWhisprelHooks hooks;
  hooks.mainWindow = [&]() -> QWidget* { return &main; };
  hooks.kestrane = [&]() -> QWidget* { return &kestrane; };
  open(hooks);
  // Waits until the window is exposed, so frameGeometry() includes the frame decoration before any
  // positions are compared.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  click("SBMosaico");
  QApplication::processEvents();
  // Its right edge, and "Mosaico" with it, at the screen's right edge at the latest (a screen
  // narrower than the window's minimum leaves only its left edge at the screen's).
  EXPECT_EQ(form->frameGeometry().left(),
            std::max(area.left(), area.right() + 1 - form->frameGeometry().width()));
  EXPECT_GE(kestrane.width(), kestrane.minimumWidth());
  // The analysis window must start exactly one pixel right of the main window's frame.
  EXPECT_EQ(kestrane.frameGeometry().left(), main.frameGeometry().right() + 1);
}

TEST_F(WhisprelWindow, TypingWithGpaRegeneratesWithoutCopying) {
  open();
  // A sentinel in the clipboard shows whether anything has been copied since.
  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
  QTest::mouseClick(form->gpa(), Qt::LeftButton);
  // While "GPA" is ticked, "CPM" cannot be used.
  EXPECT_FALSE(form->cpm()->isEnabled());
  form->editor()->setFocus();
  QTest::keyClicks(form->editor(), QStringLiteral("Hola [nombre]"));
  EXPECT_EQ(prompt(), QStringLiteral("Hola Ana"));
  // Worked example: "Hola Ana" counts as 2 words and 8 characters.
  EXPECT_EQ(form->infoLine()->text(), QStringLiteral("2 palabras, 8 caracteres."));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
  // "CPM" starts off: generating leaves the clipboard alone until the user ticks it, which
  // copies at once, and from then on the generate button copies.
  QTest::mouseClick(form->gpa(), Qt::LeftButton);
  EXPECT_FALSE(form->cpm()->isChecked());
  click("SBGenerar");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
  QTest::mouseClick(form->cpm(), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hola Ana"));
  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
  click("SBGenerar");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hola Ana"));
}

TEST_F(WhisprelWindow, ThePromptViewFollowsTheExpansionStepByStep) {
  open();
  form->editor()->setPlainText(QStringLiteral("[aspectos] [Sol] [nombre]"));
  QStringList shown;
  // The form is the connection's context object, so the lambda is disconnected when the form goes,
  // and every intermediate prompt is recorded.
  QObject::connect(form->promptView(), &QPlainTextEdit::textChanged, form.get(),
                   [&] { shown << prompt(); });
  click("SBGenerar");
  // Tags are expanded from the last to the first, with one view update per tag: [nombre] first,
  // then [Sol], then [aspectos].
  EXPECT_EQ(shown, (QStringList{QStringLiteral("[aspectos] [Sol] Ana"),
                                QStringLiteral("[aspectos] Sol Ana"),
                                QStringLiteral("1) Sol CONJUNCIÓN Luna.\n Sol Ana")}));
  // promptText() uses "\r\n" where the view shows "\n".
  EXPECT_EQ(form->promptText(), "1) Sol CONJUNCIÓN Luna.\r\n Sol Ana");
  // Worked example: "1) Sol CONJUNCIÓN Luna." is 23 characters, the newline 1 more and " Sol Ana"
  // 8 more, 32 in all, with 6 words.
  EXPECT_EQ(form->infoLine()->text(), QStringLiteral("6 palabras, 32 caracteres."));
  // Steps whose text is too long to lay out quickly are passed over; the prompt is shown once.
  const QString longText =
      QString(QStringLiteral("Una línea de texto corriente.\n")).repeated(10 * 1024) +
      QStringLiteral("[Sol] [nombre]");
  form->editor()->setPlainText(longText);
  shown.clear();
  click("SBGenerar");
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].endsWith(QStringLiteral(".\nSol Ana")));
  // The expected size counts 31 for each of the 10,240 repeated lines in promptText()'s form, plus
  // 7 for "Sol Ana".
  EXPECT_EQ(form->promptText().size(), std::size_t(31 * 10 * 1024 + 7));
}

TEST_F(WhisprelWindow, AspectsComeFromTheSelectionItIsGiven) {
  TWhisprelHooks hooks;
  TAspectSelection selection;
  // The selection names only the Sol-Marte cross aspect by its key, so Luna, though also in the
  // cross list, must not appear in the output.
  selection.natalDin = {std::string(state.aspects.cross[1].keyText())};
  hooks.aspectSelection = [&] { return selection; };
  open(hooks);
  form->editor()->setPlainText(QStringLiteral("[aspectos][transito_Rx1_Rx2]"));
  click("SBGenerar");
  EXPECT_EQ(form->promptText(),
            "1) Marte en tránsito haciendo CONJUNCIÓN a Sol natal de Ana.\r\n\r\n");
}

TEST_F(WhisprelWindow, InsertionButtonsFollowTheRadixChoice) {
  open();
  // With Radix 2 chosen, inserted tags carry the suffix _2: the affinity button gives [afinidad_2]
  // and the first data button gives [nombre_2].
  clickRadio(form->rx2Choice());
  click("SBAfinidad");
  click("SBDato0");
  EXPECT_EQ(form->editor()->toPlainText(), QStringLiteral("[afinidad_2][nombre_2]"));
  form->editor()->clear();
  // Item button with the default "Signo" ticked and "Pos." added.
  for (QCheckBox* c : form->findChildren<QCheckBox*>())
    if (c->text() == QStringLiteral("Pos.")) c->setChecked(true);
  click("SBItem0");
  EXPECT_TRUE(
      form->editor()->toPlainText().endsWith(QStringLiteral("[Sol] [Sol_pos2] [Sol_sig2]")));
  EXPECT_FALSE(form->button(QStringLiteral("SBAspectos6"))->isEnabled());
  EXPECT_TRUE(form->button(QStringLiteral("SBAspectos7"))->isEnabled());
}

TEST_F(WhisprelWindow, TemplatesAreListedLoadedAndStored) {
  // The user's template is written before the form opens, so the form finds it among the templates
  // at start.
  ASSERT_TRUE(writeFileAtomically(whisprelFile("mía.txt"), "Para [nombre]\r\n[aspectos]"));
  open();
  // The shipped templates were copied beside the user's own.
  click("SBListaMP");
  ASSERT_EQ(form->list()->topLevelItemCount(), 1);
  // The "MP" list holds only the user's own template, and its header counts them.
  EXPECT_EQ(form->list()->headerItem()->text(0), QStringLiteral("1 Plantillas"));
  click("SBListaQZV");
  EXPECT_GT(form->list()->topLevelItemCount(), 0);
  for (int i = 0; i < form->list()->topLevelItemCount(); ++i)
    EXPECT_TRUE(form->list()->topLevelItem(i)->text(0).contains(QStringLiteral("QZV")));
  const int shipped = form->list()->topLevelItemCount();
  click("SBListaT");
  // The full list is the shipped templates plus the user's one.
  EXPECT_EQ(form->list()->topLevelItemCount(), shipped + 1);

  EXPECT_FALSE(form->button(QStringLiteral("SBGuardar"))->isEnabled());
  // A template is loaded by name without its extension; loading enables Guardar and names the file
  // in the label.
  form->loadTemplate(QStringLiteral("mía"));
  EXPECT_TRUE(form->button(QStringLiteral("SBGuardar"))->isEnabled());
  EXPECT_EQ(form->fileLabel()->text(), QStringLiteral("mía.txt"));
  EXPECT_EQ(prompt(), QStringLiteral("Para Ana\n1) Sol CONJUNCIÓN Luna.\n"));

  form->editor()->setPlainText(QStringLiteral("Nuevo texto"));
  // The queued text answer supplies the name for the new template, which is stored as otra.txt.
  messages.textAnswers = {std::string("otra")};
  click("SBNueva");
  EXPECT_TRUE(std::filesystem::exists(whisprelFile("otra.txt")));
  EXPECT_EQ(form->fileLabel()->text(), QStringLiteral("otra.txt"));
  // Two confirmations are queued for the delete. Only the current template, otra.txt, goes;
  // mía.txt stays, and Guardar is disabled again.
  messages.answers = {true, true};
  click("SBBorrar");
  EXPECT_FALSE(std::filesystem::exists(whisprelFile("otra.txt")));
  EXPECT_FALSE(form->button(QStringLiteral("SBGuardar"))->isEnabled());
  EXPECT_TRUE(std::filesystem::exists(whisprelFile("mía.txt")));
}

TEST_F(WhisprelWindow, MoonMetaPromptWalksTheHours) {
  int moments = 0, backToNow = 0;
  TWhisprelHooks hooks;
  hooks.setEventMoment = [&](double, bool) { ++moments; };
  hooks.backToNow = [&] { ++backToNow; };
  hooks.pickedDate = [] { return encodeDate(2025, 6, 15); };
  open(hooks);
  form->editor()->setPlainText(QStringLiteral("se vacía"));
  click("SBEjecutar");
  // Without a meta prompt chosen, Ejecutar must not move the event moment at all.
  EXPECT_EQ(moments, 0) << "no meta prompt chosen";
  clickRadio(form->metaChoice(kMetaMoonDay));
  click("SBEjecutar");
  // With the Moon-day meta prompt, the run sets the moment 13 times, returns to now once, empties
  // the editor and copies the prompt to the clipboard.
  EXPECT_EQ(moments, 13);
  EXPECT_EQ(backToNow, 1);
  EXPECT_TRUE(form->editor()->toPlainText().isEmpty());
  EXPECT_TRUE(prompt().startsWith(QStringLiteral("Estos son tránsitos de la Luna de Ana Prueba")));
  // Only the Moon of Radix 2 counts: Sol-Luna is listed, Sol-Marte is not.
  EXPECT_TRUE(
      prompt().contains(QStringLiteral("Luna en Aries en tránsito haciendo CONJUNCIÓN a Sol")));
  EXPECT_FALSE(prompt().contains(QStringLiteral("Marte")));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), prompt());
}

TEST_F(WhisprelWindow, InventoryListsTheShownItems) {
  // Set before the form opens; it should appear in the inventory as "Ocupa 1".
  state.rx1.astro().planetas[kSol].occupied = "1";
  open();
  click("SBInventario");
  const QString text = prompt();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Ana Prueba\nNace un ")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nSol 5° 0' Aries, Ocupa 1.\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("Nodo Norte ")));  // not shown in the natal list
  EXPECT_TRUE(text.contains(
      QStringLiteral("Aspectos Natales\n1) Sol CONJUNCIÓN Luna. Fuerza 90%. Orbe 0° 0'.")));
}

TEST_F(WhisprelWindow, FitsTheSmallScreen) {
  open();
  EXPECT_LE(form->width(), 1366);
  EXPECT_LE(form->minimumSizeHint().width(), 1366);
  EXPECT_LE(form->minimumSizeHint().height(), 740);
  // Its first place keeps the whole window on the screen, as far as the screen is big enough.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect g = form->frameGeometry();
  // Each edge either stays inside the available area or, when the window is larger than the
  // screen, is pinned to the area's left or top edge.
  EXPECT_TRUE(g.right() <= area.right() || g.left() == area.left()) << g.x() << " " << g.width();
  EXPECT_TRUE(g.bottom() <= area.bottom() || g.top() == area.top()) << g.y() << " " << g.height();
}

// The header named the build day in English ("Dec 14 2026").
TEST_F(WhisprelWindow, HeaderDateIsSpanish) {
  open();
  auto* header = form->findChild<QLabel*>(QStringLiteral("LabelHeader"));
  ASSERT_NE(header, nullptr);
  // Unlike the Pallisk title, the header is checked against the plain month name, not the
  // standalone lowercased one.
  const QString month = QLocale(QLocale::Spanish).monthName(QDate::currentDate().month());
  EXPECT_TRUE(header->text().contains(QStringLiteral(" de ") + month + QStringLiteral(" de ")))
      << header->text().toStdString();
}

}  // namespace
}  // namespace morvelt::testing
