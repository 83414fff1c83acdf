/*
 * Tests the wheel-drawing command, run in process. With an explicit moment or a stored record it
 * writes a PNG, SVG or PDF picture. A bad command line, settings path or settings file exits with
 * the usage status and draws nothing. When the folder cannot be written, an earlier picture stays
 * unchanged and no temporary file is left. The fixture gives each process its own folder with an
 * empty settings file. moment() builds a complete command line around it, and tests change that
 * line by index.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/draw/WheelCommand.h"
#include "tests/core/TempFolder.h"

using namespace morvelt::cli;

namespace {

struct WheelRun {
  int status;
  std::string out, err;
};

// In-process, as the drawing program runs it.
WheelRun runWheel(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = runWheelCommand(args, out, err);
  return {status, out.str(), err.str()};
}

class WheelCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("morvelt-wheel-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // An empty settings file: every key at its default.
    std::ofstream(path("defaults.ini")).flush();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The defaults, never the settings of whoever runs the tests.
  std::vector<std::string> moment(const std::string& out) const {
    // The settings path sits at index 11 of this vector, and later tests overwrite it by that
    // index, so its position must stay put.
    return {"--date", "1962-02-05", "--time", "01:00", "--tz",       "1",
            "--lat",  "48.85",      "--lon",  "2.35",  "--settings", path("defaults.ini"),
            "--out",  out};
  }
  std::filesystem::path dir_;
};

// Asked for height 400, the width must be 400 × 5 / 4 = 500.
TEST_F(WheelCommandTest, WritesAPngOfTheAskedHeightAndFiveFourthsWide) {
  auto args = moment(path("w.png"));
  args.insert(args.end(), {"--size", "400", "--target-date", "2024-03-01"});
  const auto r = runWheel(args);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  QImage image(QString::fromStdString(path("w.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.height(), 400);
  EXPECT_EQ(image.width(), 500);
  // Something besides the white background was drawn in the middle of the wheel.
  int coloured = 0;
  // Samples every second pixel of the central 200×200 square, 10,000 points in all. More than 200
  // non-white points count as a drawn wheel.
  for (int y = 100; y < 300; y += 2)
    for (int x = 150; x < 350; x += 2)
      if (image.pixelColor(x, y) != QColor(Qt::white)) ++coloured;
  EXPECT_GT(coloured, 200);
}

TEST_F(WheelCommandTest, SvgAndPdfAreWrittenToo) {
  ASSERT_EQ(runWheel(moment(path("w.svg"))).status, kExitOk);
  std::ifstream svg(path("w.svg"));
  std::stringstream text;
  text << svg.rdbuf();
  EXPECT_NE(text.str().find("<svg"), std::string::npos);
  ASSERT_EQ(runWheel(moment(path("w.pdf"))).status, kExitOk);
  std::ifstream pdf(path("w.pdf"), std::ios::binary);
  // Five zeroed bytes keep the string terminated after four are read.
  char head[5] = {};
  pdf.read(head, 4);
  EXPECT_EQ(std::string(head), "%PDF");
}

TEST_F(WheelCommandTest, ARecordOfTheExampleFileIsDrawn) {
  const std::string file = std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd";
  // The test is skipped, not failed, when the example file is absent.
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "example records file not built";
  const auto r = runWheel({"--file", file, "--record", "1", "--settings", path("defaults.ini"),
                           "--out", path("r.png")});
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(std::filesystem::exists(path("r.png")));
  const auto missing = runWheel({"--file", file, "--record", "999999", "--settings",
                                 path("defaults.ini"), "--out", path("m.png")});
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_NE(missing.err.find("no tiene ningún registro con el id 999999"), std::string::npos)
      << missing.err;
}

// The picture is made in memory and then replaces the old one in one step: when the folder cannot
// take the new file the old picture stays whole and the command fails saying why.
TEST_F(WheelCommandTest, AFailedWriteKeepsTheOldPictureAndSaysSo) {
  // Each format is first written successfully, so there is an old picture that must survive.
  for (const char* name : {"w.png", "w.svg", "w.pdf"}) {
    ASSERT_EQ(runWheel(moment(path(name))).status, kExitOk);
    const std::string before = morvelt::testing::readBytes(path(name));
    ASSERT_FALSE(before.empty());
    const bool refused = morvelt::testing::runWithoutWriteAccess(dir_.string(), [&] {
      // The unprivileged user that runs this cannot read root's home folder.
      ::setenv("HOME", dir_.c_str(), 1);
      const auto r = runWheel(moment(path(name)));
      // Both the usage status and the "cannot write" text are required. On failure the actual
      // result is printed, since only a bool leaves the lambda.
      const bool said = r.status == kExitUsage && r.err.find("cannot write") != std::string::npos;
      if (!said) std::cerr << "status " << r.status << ": " << r.err << "\n";
      return said;
    });
    EXPECT_TRUE(refused) << name;
    EXPECT_EQ(morvelt::testing::readBytes(path(name)), before) << name;
  }
  // And no temporary file is left behind.
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

// A settings path that names nothing, or a folder, is an error: drawing with the defaults instead
// would answer a question nobody asked.
TEST_F(WheelCommandTest, ASettingsPathThatIsNoFileIsRefused) {
  auto missing = moment(path("w.png"));
  // Index 11 is the settings value set up by moment().
  missing[11] = path("absent.ini");
  const auto r = runWheel(missing);
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find("does not exist"), std::string::npos) << r.err;
  auto folder = moment(path("w.png"));
  folder[11] = dir_.string();
  const auto f = runWheel(folder);
  EXPECT_EQ(f.status, kExitUsage);
  EXPECT_NE(f.err.find("is not a file"), std::string::npos) << f.err;
  EXPECT_FALSE(std::filesystem::exists(path("w.png")));
  // Nor is a file that cannot be a settings file: binary, or far too large.
  struct TCase {
    const char* name;
    std::string bytes;
    std::uintmax_t size;
    const char* message;
  };
  const TCase cases[] = {
      {"binary",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0\n[Data]\nTZ=3\n",
                   23),
       0, "is not a text file"},
      {"60 MB", "[Data]\n", std::uintmax_t(60) << 20, "far larger than any settings file"},
  };
  for (const TCase& c : cases) {
    std::ofstream(path("bad.ini"), std::ios::binary) << c.bytes;
    // A size of zero keeps exactly the bytes written.
    if (c.size) std::filesystem::resize_file(path("bad.ini"), c.size);
    auto args = moment(path("w.png"));
    args[11] = path("bad.ini");
    const auto r = runWheel(args);
    EXPECT_EQ(r.status, kExitUsage) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_FALSE(std::filesystem::exists(path("w.png"))) << c.name;
  }
}

struct BadLine {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

// One run per BadLine: each must exit with the usage status and a message containing its text.
class WheelCommandUsageTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(WheelCommandUsageTest, WrongCommandLinesDrawNothing) {
  const auto r = runWheel(GetParam().args);
  EXPECT_EQ(r.status, kExitUsage);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// Test names come from each BadLine's name, so a failure shows which line it was.
INSTANTIATE_TEST_SUITE_P(
    Lines, WheelCommandUsageTest,
    ::testing::Values(
        BadLine{"Extension",
                {"--date", "2000-01-01", "--time", "12:00", "--gmt", "--lat", "0", "--lon", "0",
                 "--out", "x.gif"},
                "must end in .png, .svg or .pdf"},
        BadLine{"NoOut",
                {"--date", "2000-01-01", "--time", "12:00", "--gmt", "--lat", "0", "--lon", "0"},
                "--out"},
        BadLine{"FileWithoutRecord", {"--file", "a.zkd", "--out", "x.png"}, "go together"},
        BadLine{"RecordAndMoment",
                {"--file", "a.zkd", "--record", "1", "--date", "2000-01-01", "--out", "x.png"},
                "cannot be combined"},
        BadLine{"TargetTimeAlone",
                {"--date", "2000-01-01", "--time", "12:00", "--gmt", "--lat", "0", "--lon", "0",
                 "--target-time", "10:00", "--out", "x.png"},
                "needs --target-date"},
        BadLine{"Size",
                {"--date", "2000-01-01", "--time", "12:00", "--gmt", "--lat", "0", "--lon", "0",
                 "--size", "5", "--out", "x.png"},
                "--size"}),
    [](const auto& info) { return std::string(info.param.name); });

// --help succeeds and mentions both the moment options and the record options.
TEST(WheelCommandHelp, ListsTheOptions) {
  std::ostringstream out, err;
  EXPECT_EQ(runWheelCommand({"--help"}, out, err), kExitOk);
  for (const char* option : {"--target-date", "--size", "--out", "--file", "--record"})
    EXPECT_NE(out.str().find(option), std::string::npos) << option;
}

}  // namespace
