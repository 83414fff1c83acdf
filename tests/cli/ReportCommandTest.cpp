// morvelt-cli report: Kestrane's chart reports of stored records written as RTF and PDF.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/draw/ReportCommand.h"

using namespace morvelt::cli;

namespace {

// Every test here reports people stored in this example file from the data folder.
const std::string kExample = std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd";

struct ReportRun {
  int status;
  std::string out, err;
};

// Each process gets its own folder under the test temp directory, named by process id, holding an
// empty settings file and the reports written.
class ReportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("morvelt-report-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // An empty settings file: every key at its default, never the tester's own settings.
    std::ofstream(path("defaults.ini")).flush();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // --settings with the empty file is appended to every command line, so no run depends on the
  // user's own settings.
  ReportRun run(std::vector<std::string> args) const {
    args.insert(args.end(), {"--settings", path("defaults.ini")});
    std::ostringstream out, err;
    const int status = runReportCommand(args, out, err);
    return {status, out.str(), err.str()};
  }
  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path dir_;
};

// Freud (2), Jung (3) and Pasteur (4) of the example file.
TEST_F(ReportCommandTest, RtfHoldsEveryRecordWithItsAccents) {
  // Reading the RTF text needs an external converter. Without it the test is skipped rather than
  // failed.
  const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
  if (unrtf.isEmpty()) GTEST_SKIP() << "unrtf is not installed (scripts/setup installs it)";
  const auto r = run({"--kind", "3", "--file", kExample, "--record", "2,3,4", "--target-date",
                      "2024-01-01", "--out", path("items.rtf")});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  QProcess p;
  p.start(unrtf, {QStringLiteral("--text"), QString::fromStdString(path("items.rtf"))});
  // Waits up to 20 seconds. The converter's output is read as Latin-1 and compared with texts
  // decoded from UTF-8, so accented words must come through as matching characters.
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString text = QString::fromLatin1(p.readAllStandardOutput());
  for (const char* expected : {"Sigmund Freud", "Carl Gustav Jung", "Louis Pasteur",
                               "Arquetipos de los ítems astrológicos", "Sol en Tauro"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
}

TEST_F(ReportCommandTest, PdfPutsEachRecordOnItsOwnPageWhenAsked) {
  // --page-break asks for each of the three records on its own page.
  const auto r = run({"--kind", "3", "--file", kExample, "--record", "2,3,4", "--page-break",
                      "--out", path("items.pdf")});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const std::string pdf = contents(path("items.pdf"));
  // rfind at position 0 checks that the file starts with the PDF signature.
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  // /Count 3 in the page tree means three pages, one per record.
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
}

TEST_F(ReportCommandTest, RefusesWhatItCannotReportAndWritesNothing) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--kind", "5", "--file", kExample, "--record", "2"}, "only the chart reports"},
      {{"--kind", "9", "--file", kExample, "--record", "2"}, "--kind"},
      {{"--kind", "1", "--file", kExample, "--record", "0"}, "--record"},
      {{"--kind", "1", "--file", kExample, "--record", "2,x"}, "--record"},
      {{"--kind", "1", "--file", kExample, "--record", "1,2,3,4,5,6,7,8,9,10"}, "at most 9"},
      {{"--kind", "1", "--file", kExample, "--record", "2", "--target-time", "10:00"},
       "--target-time needs --target-date"},
      {{"--kind", "1", "--file", kExample, "--record", "999999"},
       "no tiene ningún registro con el id 999999"},
      {{"--kind", "1", "--file", "/nonexistent/Datos.zkd", "--record", "2"},
       "no se encuentra en la última ubicación registrada"},
  };
  // Every refusal exits with the usage status, quotes its message, and writes no r.rtf.
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--out", path("r.rtf")});
    const auto r = run(args);
    EXPECT_EQ(r.status, kExitUsage) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("r.rtf"))) << c.message;
  }
  // An output name that is neither .rtf nor .pdf is refused by name.
  const auto txt =
      run({"--kind", "1", "--file", kExample, "--record", "2", "--out", path("r.txt")});
  EXPECT_EQ(txt.status, kExitUsage);
  EXPECT_NE(txt.err.find("must end in .rtf or .pdf"), std::string::npos) << txt.err;
}

TEST_F(ReportCommandTest, AFailedWriteIsReportedAndLeavesWhatWasThere) {
  // A folder where the document should go cannot be replaced by it, as root or not: it is no
  // regular file, so the command line is refused before the report is made.
  for (const char* name : {"lista.rtf", "lista.pdf"}) {
    // A non-empty folder stands where the document would go. It must still be there, with its
    // content, after the refusal.
    std::filesystem::create_directories(path(name) + "/dentro");
    const auto r = run({"--kind", "1", "--file", kExample, "--record", "2", "--out", path(name)});
    EXPECT_EQ(r.status, kExitUsage) << name;
    EXPECT_NE(r.err.find(path(name) + "' is not a regular file"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(path(name) + "/dentro")) << name;
  }
}

}  // namespace
