// transcript_check -- runs one program on one transcript case and compares
// what it wrote with what the case expects, byte for byte.
//
// A case is a directory:
//   answers.txt    standard input of the run (none: empty input)
//   args           extra command-line arguments, one per line (optional)
//   console.txt    the expected standard output
//   printer.txt    the expected printer file (none: nothing is printed)
//   status         the expected exit status (none: 0)
//   stderr.txt     the expected standard error (optional; compared when present)
//   expect/NAME    a file the run must leave in its directory, as it must be
//   anything else  copied into the directory the program runs in (data files)
//
// Usage: transcript_check [--update] PROGRAM CASE_DIR
//   --update writes the actual outputs into the case (stderr.txt only when
//   the case has one; check them line by line before committing them).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tool_process.h"

namespace fs = std::filesystem;

namespace {

using tools::kCaseFiles;
using tools::tool_readFile;
using tools::tool_splitLines;
using tools::tool_writeFile;

std::string visible(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 32 || c == 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Reports the first differing line; returns true when equal.
bool compare(const std::string& what, const std::string& expected, const std::string& actual) {
  if (expected == actual) return true;
  auto e = tool_splitLines(expected), a = tool_splitLines(actual);
  size_t n = std::max(e.size(), a.size());
  for (size_t i = 0; i < n; ++i) {
    std::string el = i < e.size() ? e[i] : "<no line>";
    std::string al = i < a.size() ? a[i] : "<no line>";
    if (i >= e.size() || i >= a.size() || el != al) {
      std::cerr << what << " differs at line " << i + 1 << ":\n  expected: " << visible(el)
                << "\n  actual:   " << visible(al) << "\n";
      return false;
    }
  }
  std::cerr << what << " differs in its line ends (a missing or extra final line end)\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  bool update = false;
  int a = 1;
  if (a < argc && std::string(argv[a]) == "--update") {
    update = true;
    ++a;
  }
  if (argc - a != 2) {
    std::cerr << "usage: transcript_check [--update] PROGRAM CASE_DIR\n";
    return 2;
  }
  fs::path program = fs::absolute(argv[a]);
  fs::path caseDir = fs::absolute(argv[a + 1]);

  fs::path work = fs::temp_directory_path() /
                  ("transcript-" + std::to_string(getpid()) + "-" + caseDir.filename().string());
  fs::remove_all(work);
  fs::create_directories(work);
  for (const auto& entry : fs::directory_iterator(caseDir)) {
    std::string name = entry.path().filename().string();
    if (kCaseFiles.count(name)) continue;
    fs::copy(entry.path(), work / name, fs::copy_options::recursive);
  }

  std::vector<std::string> args = {program.string(), "--printer", "printer.out"};
  for (const std::string& l : tool_splitLines(tool_readFile(caseDir / "args")))
    if (!l.empty()) args.push_back(l);

  fs::path answers = caseDir / "answers.txt";
  tools::ChildResult r =
      tools::tool_runChild(work, args, fs::exists(answers) ? answers : fs::path("/dev/null"), 20);
  if (r.timedOut) {
    std::cerr << "the program did not end within 20 seconds\n";
    return 1;
  }
  if (r.signaled) {
    std::cerr << "the program ended on signal " << r.signal << "\n" << tool_readFile(work / "stderr.out");
    return 1;
  }
  int status = r.status;

  bool printed = false;
  std::string console = tool_readFile(work / "console.out");
  std::string printer = tool_readFile(work / "printer.out", &printed);
  std::string errText = tool_readFile(work / "stderr.out");

  if (update) {
    tool_writeFile(caseDir / "console.txt", console);
    if (!printer.empty())
      tool_writeFile(caseDir / "printer.txt", printer);
    else
      fs::remove(caseDir / "printer.txt");
    if (status != 0)
      tool_writeFile(caseDir / "status", std::to_string(status) + "\n");
    else
      fs::remove(caseDir / "status");
    if (fs::exists(caseDir / "stderr.txt")) tool_writeFile(caseDir / "stderr.txt", errText);
    if (fs::exists(caseDir / "expect"))
      for (const auto& entry : fs::directory_iterator(caseDir / "expect"))
        fs::copy_file(work / entry.path().filename(), entry.path(), fs::copy_options::overwrite_existing);
    std::cerr << "updated " << caseDir << "\n";
    fs::remove_all(work);
    return 0;
  }

  bool ok = true;
  std::string expectedStatus = tool_readFile(caseDir / "status");
  int want = expectedStatus.empty() ? 0 : std::atoi(expectedStatus.c_str());
  if (status != want) {
    std::cerr << "exit status " << status << ", expected " << want << "\n";
    ok = false;
  }
  ok = compare("console", tool_readFile(caseDir / "console.txt"), console) && ok;
  ok = compare("printer", tool_readFile(caseDir / "printer.txt"), printer) && ok;
  bool haveErr = false;
  std::string wantErr = tool_readFile(caseDir / "stderr.txt", &haveErr);
  if (haveErr) ok = compare("stderr", wantErr, errText) && ok;
  if (fs::exists(caseDir / "expect")) {
    for (const auto& entry : fs::directory_iterator(caseDir / "expect")) {
      bool made = false;
      std::string got = tool_readFile(work / entry.path().filename(), &made);
      if (!made) {
        std::cerr << "the run did not leave " << entry.path().filename() << "\n";
        ok = false;
        continue;
      }
      ok = compare(entry.path().filename().string(), tool_readFile(entry.path()), got) && ok;
    }
  }
  if (!ok) std::cerr << "standard error of the run:\n" << errText;
  fs::remove_all(work);
  return ok ? 0 : 1;
}
