// morvelt-cli daily-contacts, run in-process on the shipped example records.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/Commands.h"
#include "core/Latin1.h"
#include "timeseries/ContactFile.h"
#include "timeseries/ContactFileReader.h"

namespace {

using namespace morvelt;

struct TRun {
  int status;
  std::string out, err;
};

TRun run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = cli::runCli(args, out, err);
  return {status, out.str(), err.str()};
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kExample = std::string(MORVELT_DATA_DIR) + "/Ejemplos_Tundrel_v.02.zkd";
const std::string kOut =
    (std::filesystem::temp_directory_path() / "morvelt-cli-daily-contacts.csv").string();

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (std::size_t p = 0; p < bytes.size();) {
    const std::size_t e = bytes.find("\r\n", p);
    out.push_back(bytes.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

TEST(DailyContactsCli, WritesTheContactFileOfARecord) {
  const TRun r = run({"daily-contacts", "--file", kExample, "--record", "1", "--from", "2024-01-01",
                      "--to", "2024-01-01", "--out", kOut});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("1 days, ", 0), 0u);
  const std::vector<std::string> l = lines(readBytes(kOut));
  ASSERT_GT(l.size(), 1u);
  EXPECT_EQ(latin1ToUtf8(l[0]), kContactosHeader);
  TTokenTable tokens;
  for (std::size_t i = 1; i < l.size(); ++i) {
    TTendencia t;
    ASSERT_TRUE(parseContactLine(l[i], t, tokens)) << l[i];
    EXPECT_EQ(t.day, 45292);  // 2024-01-01
  }
  // The selection narrows the lines: the Sun in transit alone, to the natal Sun alone.
  const TRun narrow =
      run({"daily-contacts", "--file", kExample, "--record", "1", "--from", "2024-01-01", "--to",
           "2024-03-31", "--transit", "Sol", "--natal", "Sol,C10", "--aspects", "0,90,180",
           "--kind", "tendencia", "--out", kOut});
  ASSERT_EQ(narrow.status, 0) << narrow.err;
  const std::vector<std::string> t = lines(readBytes(kOut));
  ASSERT_GT(t.size(), 1u);
  EXPECT_EQ(latin1ToUtf8(t[0]), kTendenciaHeader);
  for (std::size_t i = 1; i < t.size(); ++i) EXPECT_NE(t[i].find(" Sol "), std::string::npos);
  std::filesystem::remove(kOut);
}

// The file is streamed into place: a folder that does not exist is refused before the run and
// nothing is written; a link to the file stays a link to the file it names.
TEST(DailyContactsCli, WritesThroughLinksAndFailsWhereItCannotWrite) {
  namespace fs = std::filesystem;
  const std::vector<std::string> day = {
      "daily-contacts", "--file",     kExample, "--record",   "1",
      "--from",         "2024-01-01", "--to",   "2024-01-01", "--out"};
  auto withOut = [&](const std::string& path) {
    std::vector<std::string> args = day;
    args.push_back(path);
    return run(args);
  };
  const fs::path folder = fs::temp_directory_path() / "morvelt-cli-daily-contacts-links";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const TRun missing = withOut((folder / "no" / "x.csv").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(folder / "no"));

  const fs::path real = folder / "real.csv", link = folder / "link.csv";
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  ASSERT_EQ(withOut(link.string()).status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(latin1ToUtf8(lines(readBytes(real.string()))[0]), kContactosHeader);
  fs::remove_all(folder);
}

// A long run stopped from outside. Ctrl-C or kill (SIGTERM) stop it the usual way: its hidden
// temporary file goes and the old file stays. kill -9 cannot be caught: the temporary file stays
// behind, unlocked, and the next write of the same file removes it once it is old.
TEST(DailyContactsCli, AStoppedRunLeavesNoTemporaryFileBehind) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "morvelt-cli-daily-contacts-stopped";
  const std::string target = (folder / "siglos.csv").string();
  const auto temporaries = [&] {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().rfind(".siglos.csv.", 0) == 0) found.push_back(e.path());
    return found;
  };
  struct TCase {
    const char* name;
    int signal;
    int status;  // exit status, or -1 when the signal ends the process
  };
  const TCase cases[] = {
      {"Ctrl-C", SIGINT, 128 + SIGINT}, {"kill", SIGTERM, 128 + SIGTERM}, {"kill -9", SIGKILL, -1}};
  for (const TCase& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(target) << "anterior";
    const std::string program = std::string(MORVELT_BIN_DIR) + "/morvelt-cli";
    std::vector<std::string> args = {
        program,  "daily-contacts", "--file", kExample,     "--record", "1",
        "--from", "1900-01-01",     "--to",   "2099-12-31", "--out",    target};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    // Stopped once it has written something (a while at most: it writes from its first day).
    bool writing = false;
    for (int i = 0; i < 6000 && !writing; ++i) {
      for (const fs::path& p : temporaries()) writing = writing || fs::file_size(p) > 0;
      if (!writing) ::usleep(10000);
    }
    EXPECT_TRUE(writing) << c.name;
    ::kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (c.status >= 0) {
      ASSERT_TRUE(WIFEXITED(status)) << c.name;
      EXPECT_EQ(WEXITSTATUS(status), c.status) << c.name;
      EXPECT_TRUE(temporaries().empty()) << c.name;
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
      const std::vector<fs::path> left = temporaries();
      ASSERT_EQ(left.size(), 1u) << c.name;
      // Nobody holds it any more; an hour later the next run of the same file removes it.
      const int fd = ::open(left[0].c_str(), O_RDONLY);
      EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << c.name;
      ::close(fd);
      fs::last_write_time(left[0], fs::file_time_type::clock::now() - std::chrono::hours(1));
      const TRun again = run({"daily-contacts", "--file", kExample, "--record", "1", "--from",
                              "2024-01-01", "--to", "2024-01-01", "--out", target});
      EXPECT_EQ(again.status, 0) << again.err;
      EXPECT_TRUE(temporaries().empty()) << c.name;
      continue;
    }
    EXPECT_EQ(readBytes(target), "anterior") << c.name;
  }
  fs::remove_all(folder);
}

TEST(DailyContactsCli, RefusesBadCommandLines) {
  const std::vector<std::vector<std::string>> bad = {
      {"daily-contacts", "--file", kExample, "--record", "1", "--from", "2024-01-02", "--to",
       "2024-01-01", "--out", kOut},
      {"daily-contacts", "--file", kExample, "--record", "1", "--from", "2024-01-01", "--to",
       "2024-01-02", "--kind", "otro", "--out", kOut},
      {"daily-contacts", "--file", kExample, "--record", "1", "--from", "2024-01-01", "--to",
       "2024-01-02", "--natal", "Sol,C13", "--out", kOut},
      {"daily-contacts", "--file", kExample, "--record", "1", "--from", "2024-01-01", "--to",
       "2024-01-02", "--aspects", "91", "--out", kOut},
      {"daily-contacts", "--file", kExample, "--record", "99999", "--from", "2024-01-01", "--to",
       "2024-01-02", "--out", kOut},
  };
  for (const auto& args : bad) EXPECT_EQ(run(args).status, 2) << args[10];
  EXPECT_EQ(run({"daily-contacts", "--help"}).status, 0);
}

}  // namespace
