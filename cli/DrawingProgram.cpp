/*
 * Runs the wheel and report commands in a separate drawing program found next to this executable,
 * and passes that program's exit status back as the command's own. Output buffered by this process
 * is flushed before the child starts, so lines keep their order.
 */
#include "cli/DrawingProgram.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "cli/Commands.h"

extern char** environ;

namespace morvelt::cli {

// /proc/self/exe names the running executable. When it cannot be read, the bare program name is
// returned, and posix_spawn then takes it relative to the current directory, since it does not
// search PATH.
std::string drawingProgramPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return kDrawingProgram;
  return (self.parent_path() / kDrawingProgram).string();
}

namespace {

int runChild(const std::string& command, std::vector<std::string> argv, std::ostream& out,
             std::ostream& err) {
  const std::string path = drawingProgramPath();
  // The child's argv[0] is its own path.
  argv.insert(argv.begin(), path);
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  // What this process wrote so far comes before the child's lines.
  out.flush();
  err.flush();
  std::cout.flush();
  std::fflush(nullptr);
  pid_t pid = 0;
  // posix_spawn returns its error number instead of setting errno, so rc itself is given to
  // strerror.
  const int rc = posix_spawn(&pid, path.c_str(), nullptr, nullptr, raw.data(), environ);
  if (rc != 0) {
    err << "morvelt-cli " << command << ": cannot run " << path << ": " << std::strerror(rc)
        << "\n";
    return kExitUsage;
  }
  int status = 0;
  // The wait is repeated when a signal interrupts it, and any other failure loses the child's
  // status.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      err << "morvelt-cli " << command << ": lost the drawing program: " << std::strerror(errno)
          << "\n";
      return kExitCalcError;
    }
  }
  // A normal exit passes the child's status through unchanged. A child ended by a signal gives
  // status 1.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  err << "morvelt-cli " << command << ": the drawing program stopped (signal " << WTERMSIG(status)
      << ")\n";
  return kExitCalcError;
}

}  // namespace

int runDrawingProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return runChild("wheel", args, out, err);
}

int runReportProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The report command goes to the drawing program with "report" as its first argument, while
  // wheel passes its arguments unchanged.
  std::vector<std::string> argv{"report"};
  argv.insert(argv.end(), args.begin(), args.end());
  return runChild("report", argv, out, err);
}

}  // namespace morvelt::cli
