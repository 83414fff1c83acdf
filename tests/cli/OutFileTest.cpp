// The --out of the commands that write a file: only a regular file, a link to one, or a new name
// in an existing folder is written; anything else is a wrong command line (exit 2), refused
// before anything is computed, and left exactly as it was.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/draw/ReportCommand.h"
#include "cli/draw/WheelCommand.h"
#include "tests/core/TempFolder.h"

namespace morvelt::cli {
namespace {

namespace fs = std::filesystem;

const std::string kExample = std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd";

struct TCommandCase {
  const char* name;
  std::string extension;
  // Runs the command with this --out; returns its status and what it printed on stderr.
  std::function<int(const std::string& out, std::string& err)> run;
};

class OutFileTest : public ::testing::Test {
 protected:
  OutFileTest() { std::ofstream(folder.file("defaults.ini")).flush(); }

  std::vector<TCommandCase> commands() const {
    const std::string settings = folder.file("defaults.ini");
    return {
        {"daily-contacts", ".csv",
         [](const std::string& out, std::string& err) {
           std::ostringstream o, e;
           const int status = runCli({"daily-contacts", "--file", kExample, "--record", "1",
                                      "--from", "2024-01-01", "--to", "2024-01-01", "--out", out},
                                     o, e);
           err = e.str();
           return status;
         }},
        {"wheel", ".png",
         [settings](const std::string& out, std::string& err) {
           std::ostringstream o, e;
           const int status =
               runWheelCommand({"--date", "1962-02-05", "--time", "01:00", "--tz", "1", "--lat",
                                "48.85", "--lon", "2.35", "--settings", settings, "--out", out},
                               o, e);
           err = e.str();
           return status;
         }},
        {"report", ".rtf",
         [settings](const std::string& out, std::string& err) {
           std::ostringstream o, e;
           const int status = runReportCommand({"--kind", "3", "--file", kExample, "--record", "2",
                                                "--settings", settings, "--out", out},
                                               o, e);
           err = e.str();
           return status;
         }},
    };
  }

  testing::TTempFolder folder;
};

// What a target is on disk, to tell that a refused one was left alone.
std::string kindOf(const std::string& path) {
  std::error_code ec;
  switch (fs::symlink_status(path, ec).type()) {
    case fs::file_type::regular:
      return "file";
    case fs::file_type::directory:
      return "folder";
    case fs::file_type::symlink:
      return "link to " + fs::read_symlink(path, ec).string();
    case fs::file_type::fifo:
      return "fifo";
    case fs::file_type::socket:
      return "socket";
    case fs::file_type::character:
      return "device";
    case fs::file_type::not_found:
      return "nothing";
    default:
      return "other";
  }
}

TEST_F(OutFileTest, OnlyRegularFilesAndLinksToThemAreWritten) {
  struct TTarget {
    const char* name;
    // Makes the target for a file name with this extension; returns its path.
    std::function<std::string(const std::string& ext)> make;
    const char* message;  // in the usage error
  };
  const auto at = [this](const std::string& name) { return folder.file(name); };
  const std::vector<TTarget> targets = {
      {"empty name", [](const std::string&) { return std::string(); }, "the file name is empty"},
      {"pipe",
       [&](const std::string& ext) {
         ::mkfifo(at("pipe" + ext).c_str(), 0644);
         return at("pipe" + ext);
       },
       "is not a regular file"},
      {"socket",
       [&](const std::string& ext) {
         const std::string path = at("socket" + ext);
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         path.copy(addr.sun_path, sizeof addr.sun_path - 1);
         ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
         ::close(fd);
         return path;
       },
       "is not a regular file"},
      {"folder",
       [&](const std::string& ext) {
         fs::create_directory(at("folder" + ext));
         return at("folder" + ext);
       },
       "is not a regular file"},
      {"link to a pipe",
       [&](const std::string& ext) {
         ::mkfifo(at("pipe2" + ext).c_str(), 0644);
         fs::create_symlink(at("pipe2" + ext), at("to-pipe" + ext));
         return at("to-pipe" + ext);
       },
       "is not a regular file"},
      {"loop of links",
       [&](const std::string& ext) {
         fs::create_symlink(at("b" + ext), at("a" + ext));
         fs::create_symlink(at("a" + ext), at("b" + ext));
         return at("a" + ext);
       },
       "is a loop of symbolic links"},
      {"link to itself",
       [&](const std::string& ext) {
         fs::create_symlink(at("self" + ext), at("self" + ext));
         return at("self" + ext);
       },
       "is a loop of symbolic links"},
      {"missing folder", [&](const std::string& ext) { return at("no/x" + ext); },
       "does not exist"},
  };
  for (const TCommandCase& command : commands()) {
    for (const TTarget& t : targets) {
      const std::string out = t.make(command.extension);
      const std::string before = kindOf(out);
      std::string err;
      EXPECT_EQ(command.run(out, err), kExitUsage) << command.name << ", " << t.name;
      EXPECT_NE(err.find(t.message), std::string::npos)
          << command.name << ", " << t.name << ": " << err;
      if (!out.empty()) {
        EXPECT_EQ(kindOf(out), before) << command.name << ", " << t.name;
      }
    }
  }
  // A device node: made here, never the system's, since before this check a root user's
  // --out /dev/null replaced the system's null device. Only root may make one.
  if (::geteuid() == 0) {
    for (const TCommandCase& command : commands()) {
      const std::string out = at("null" + command.extension);
      ASSERT_EQ(::mknod(out.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << out;
      std::string err;
      EXPECT_EQ(command.run(out, err), kExitUsage) << command.name << ": " << err;
      EXPECT_EQ(kindOf(out), "device") << command.name;
    }
  }
  // A regular file and a link to one are written; the link stays a link.
  for (const TCommandCase& command : commands()) {
    const std::string real = at("real" + command.extension);
    const std::string link = at("link" + command.extension);
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    std::string err;
    EXPECT_EQ(command.run(link, err), kExitOk) << command.name << ": " << err;
    EXPECT_EQ(kindOf(link), "link to " + real) << command.name;
    EXPECT_GT(fs::file_size(real), 3u) << command.name;
  }
}

}  // namespace
}  // namespace morvelt::cli
