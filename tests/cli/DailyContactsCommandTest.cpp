// morvelt-cli daily-contacts, run in-process on the shipped example records.

#include <gtest/gtest.h>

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

// The file is streamed into place: a folder that cannot take it fails the command and writes
// nothing; a link to the file stays a link to the file it names.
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
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.err.find("cannot write"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(folder / "no"));

  const fs::path real = folder / "real.csv", link = folder / "link.csv";
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  ASSERT_EQ(withOut(link.string()).status, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(latin1ToUtf8(lines(readBytes(real.string()))[0]), kContactosHeader);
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
