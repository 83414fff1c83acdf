// The two programs as a user runs them: morvelt-cli for text, morvelt-cli-wheel for pictures.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Folder of the built programs, given to the test at build time.
const std::string kBin = MORVELT_BIN_DIR;

// Standard output of a shell command, and its exit status.
std::pair<std::string, int> shell(const std::string& command) {
  std::string out;
  // Reads the command's whole standard output through a pipe until fread returns nothing.
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return {out, -1};
  std::array<char, 4096> buf{};
  for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
    out.append(buf.data(), n);
  const int status = ::pclose(p);
  // The exit code is returned only when the program exited by itself. A program ended by a signal
  // gives -1.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(Programs, TheTextProgramLoadsNoQtLibrary) {
  // ldd lists the shared libraries the program loads. The text program must pull in Swiss
  // Ephemeris and SQLite but no Qt library.
  const auto [libs, status] = shell("ldd " + kBin + "/morvelt-cli");
  ASSERT_EQ(status, 0) << libs;
  EXPECT_NE(libs.find("libswe"), std::string::npos) << libs;
  EXPECT_NE(libs.find("libsqlite3"), std::string::npos) << libs;
  for (const char* qt : {"libQt6Gui", "libQt6Widgets", "libQt6Svg", "libQt6Core"})
    EXPECT_EQ(libs.find(qt), std::string::npos) << qt << " in\n" << libs;
}

TEST(Programs, WheelRunsTheDrawingProgram) {
  // The process id in the folder name keeps concurrent runs apart.
  const std::string dir =
      std::filesystem::temp_directory_path() / ("morvelt-programs-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/rueda.png";
  // The offscreen platform lets Qt draw with no display. 2>&1 puts any messages into out, so a
  // failure shows them.
  const auto [out, status] =
      shell("QT_QPA_PLATFORM=offscreen " + kBin +
            "/morvelt-cli wheel --date 2000-01-01 --time 12:00 --gmt --lat 40 --lon -3 --size 300 "
            "--out " +
            png + " 2>&1");
  EXPECT_EQ(status, 0) << out;
  ASSERT_TRUE(std::filesystem::exists(png)) << out;
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
  // the drawing program's own refusals come back with their status
  const auto [bad, badStatus] = shell(kBin + "/morvelt-cli wheel --size 5 2>&1");
  EXPECT_EQ(badStatus, 2) << bad;
  // "report" reaches the same program with its own options
  const auto [help, helpStatus] = shell(kBin + "/morvelt-cli report --help 2>&1");
  EXPECT_EQ(helpStatus, 0) << help;
  EXPECT_NE(help.find("Usage: morvelt-cli report --kind N"), std::string::npos) << help;
  const auto [refused, refusedStatus] = shell(kBin + "/morvelt-cli report --kind 5 2>&1");
  EXPECT_EQ(refusedStatus, 2) << refused;
  EXPECT_NE(refused.find("morvelt-cli report: "), std::string::npos) << refused;
  // Reached only when the picture exists; the assertion above ends the test before this otherwise.
  std::filesystem::remove_all(dir);
}

}  // namespace
