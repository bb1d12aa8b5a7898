// rt_main.cpp -- the start and the end of every program: options, the
// console and printer streams, exit statuses.
//
// Glossary:
//   printer path  --printer PATH; "-" is standard output; by default
//                 PROGRAM.prn in the current directory, replaced each run

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "rt_session.h"

#ifndef FLOWBENCH_VERSION
// The build may set the version itself. It has to be a quoted string, as it is streamed as text
// after the program's name.
#define FLOWBENCH_VERSION "0"
#endif

namespace rt {

namespace {

void printHelp(const ProgramInfo& info) {
  std::cout << "Usage: " << info.name << " [--printer PATH] [--help] [--version]\n\n"
            << info.summary << "\n\n"
            << info.help << "\n"
            << "Options:\n";
  if (info.usesPrinter)
    std::cout << "  --printer PATH  where the printed report goes (\"-\" for standard output);\n"
              << "                  the default is " << info.name << ".prn in the current directory,\n"
              << "                  replaced on each run\n";
  else
    std::cout << "  --printer PATH  accepted like every program's, but this program prints\n"
              << "                  no report and makes no printer file\n";
  std::cout << "  --help          show this text\n"
            << "  --version       show the version\n\n"
            << "Answers are typed one line per prompt; when standard input is not a terminal\n"
            << "each answer is echoed after its prompt. A line that does not fit the question\n"
            << "is refused with \"?Redo from start\" and the question is asked again.\n\n"
            << "Exit status: 0 the program reached its end; 1 it stopped on an error it\n"
            << "reports (a message on the console, the printer or standard error); 2 the\n"
            << "input ended at a prompt; 64 a bad command-line option.\n";
}

}  // namespace

int rt_run(int argc, char** argv, const ProgramInfo& info, const std::function<void(Session&)>& body) {
  std::string printerPath = std::string(info.name) + ".prn";
  // Options are acted on from left to right, so the first --help, --version or bad option settles
  // the run: "--bogus --help" ends with kExitUsage and shows no help. When the printer path is
  // given more than once, the last one counts.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      printHelp(info);
      return kExitOk;
    }
    if (a == "--version") {
      std::cout << info.name << " (FLOWBENCH) " << FLOWBENCH_VERSION << "\n";
      return kExitOk;
    }
    if (a == "--printer") {
      if (i + 1 >= argc) {
        std::cerr << info.name << ": --printer needs a path (\"-\" for standard output)\n";
        return kExitUsage;
      }
      // The next argument is taken whatever it looks like, so "--printer --help" names a file
      // called --help. Stepping i here keeps the path from being read as an option.
      printerPath = argv[++i];
      continue;
    }
    if (a.rfind("--printer=", 0) == 0) {
      // 10 is the length of "--printer=". "--printer=a.prn" gives "a.prn", and "--printer=" alone
      // gives an empty path, which is refused after the loop.
      printerPath = a.substr(10);
      continue;
    }
    std::cerr << info.name << ": unknown option \"" << a << "\"; try --help\n";
    return kExitUsage;
  }
  if (printerPath.empty()) {
    std::cerr << info.name << ": the printer path is empty\n";
    return kExitUsage;
  }

  // The printer file is made at the start so a run that prints nothing
  // never leaves the report of an earlier run behind.
  bool toStdout = printerPath == "-";
  std::ofstream printerFile;
  // A program that prints no report still needs a stream behind its printer. What it writes there
  // collects in this buffer and is dropped.
  std::ostringstream unused;
  std::ostream* printer = &unused;
  if (toStdout) {
    printer = &std::cout;
  } else if (info.usesPrinter) {
    printerFile.open(printerPath, std::ios::binary | std::ios::trunc);
    if (!printerFile) {
      std::cerr << info.name << ": cannot open the printer file \"" << printerPath << "\"\n";
      return kExitError;
    }
    printer = &printerFile;
  }

  SessionOptions opt;
  opt.program = info.name;
  opt.in = &std::cin;
  opt.out = &std::cout;
  opt.err = &std::cerr;
  opt.printer = printer;
  opt.interactive = isatty(STDIN_FILENO) != 0;
  opt.consoleIsTerminal = isatty(STDOUT_FILENO) != 0;

  int status = kExitOk;
  {
    // The streams are declared outside this block because the session works through pointers to
    // them. Both of its sides are flushed before it goes, so the checks below see all the output.
    Session s(opt);
    status = rt_runBody(s, body);
    s.con().flush();
    s.lpt().flush();
  }
  std::cout.flush();
  if (info.usesPrinter && !toStdout) {
    // A failed write leaves its mark on the stream, so this one test after the flush covers the
    // whole run. A failure here replaces the status of the body.
    printerFile.flush();
    if (!printerFile) {
      std::cerr << info.name << ": the printer file \"" << printerPath << "\" could not be written\n";
      return kExitError;
    }
    std::cerr << info.name << ": the printed report is in " << printerPath << "\n";
  }
  return status;
}

}  // namespace rt
