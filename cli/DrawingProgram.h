#pragma once
// The drawing commands (wheel, report) live in a second program, morvelt-cli-wheel, so the plain
// commands never load Qt's drawing libraries. morvelt-cli runs it as a child with the same
// arguments ("report" first for a report); it writes straight to this process's standard output
// and error.

#include <ostream>
#include <string>
#include <vector>

namespace morvelt::cli {

// Name of the drawing program, installed beside morvelt-cli.
inline constexpr const char* kDrawingProgram = "morvelt-cli-wheel";

// Full path of the drawing program: the folder of the running executable, then the name.
std::string drawingProgramPath();

// Runs the drawing program with `args` (the arguments after "wheel") and returns its exit
// status. When it cannot be started, err says why and the status is 2.
int runDrawingProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// The same for "report": the drawing program gets "report" and then `args`.
int runReportProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace morvelt::cli
