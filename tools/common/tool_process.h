// tool_process.h -- what the test tools share: whole-file reading and
// writing, and running a program in a folder with its standard streams
// taken from and sent to files, under a time bound.
//
// Glossary:
//   work     the folder the child runs in
//   timedOut the child was killed at the time bound

#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tools {

// The files and folder of a transcript case that hold its expectations;
// every other file of the case is a data file of its run.
inline const std::set<std::string> kCaseFiles = {"answers.txt", "args",       "console.txt", "printer.txt",
                                                 "status",      "stderr.txt", "expect"};

// The whole file; "" when it cannot be read (exists, when given, says which).
std::string tool_readFile(const std::filesystem::path& p, bool* exists = nullptr);
void tool_writeFile(const std::filesystem::path& p, const std::string& data);
// The lines of a text, without their line ends (no empty last line for a
// final line end).
std::vector<std::string> tool_splitLines(const std::string& s);

struct ChildResult {
  bool timedOut = false;
  bool signaled = false;
  int signal = 0;
  int status = 0;  // the exit status when it exited
};

// Runs argv[0] with argv in the folder work: standard input from stdinPath,
// standard output to work/console.out, standard error to work/stderr.out.
// A child that has not ended after timeoutSec seconds is killed.
ChildResult tool_runChild(const std::filesystem::path& work, const std::vector<std::string>& argv,
                          const std::filesystem::path& stdinPath, int timeoutSec);

}  // namespace tools
