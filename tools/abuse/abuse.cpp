// abuse -- runs a program on generated hostile sessions and checks that
// every run ends in order.
//
// A session starts from the program's example (one of its answers files
// and its data files) and is then cut off at a prompt, or has answers replaced by
// hostile values, or has a data file replaced by a hostile one (hostile
// numbers, truncated, garbage, missing). A run passes when it ends within
// the time bound, by exit (not by a signal), with status 0, 1 or 2,
// with no sanitizer report on standard error, and with no NaN or infinity
// in its console or printer output.
//
// Generation is seeded: the same --seed and --sessions give the same
// sessions. A failing session is kept under --keep for replay.
//
// Usage: abuse --program BIN --examples DIR [--cases DIR] [--sessions N]
//              [--seed S] [--timeout SECONDS] [--keep DIR] [--verbose]
//
// --cases names the program's transcript cases (tests/cases): every case
// with an answers file is a further example, with its data files and
// arguments.
//
// Glossary:
//   session   one run: an answers file and a set of data files
//   cut       a session whose answers end after k lines (k = 0, 1, ...)
//   hostile   a value from kHostile, or a mutated data file

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tool_process.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kHostile = {
    "0",  "-1",       "-0.5",    "1E30", "-1E30", "1E-30", "3.4E38", "1E38",  "abc",  "",     "    ", "Y",
    "N",  "y",        "n",       "E",    "M",     "YES",   "NO",     "1,2,3", ",",    "\"",   "-",    ".",
    "1E", "99999999", ".000001", "100",  "1E6",   "2",     "50",     "-100",  "1E5",  "END",  "R",    "T",
    "C",  "MH",       "-1,-1",   "0,0",  "1,1",   "0.001", "-1E-30", "12abc", "1..2", "@#$%",
};

std::string longLine(std::mt19937& rng) {
  std::uniform_int_distribution<int> len(300, 6000);
  std::uniform_int_distribution<int> kind(0, 2);
  int n = len(rng);
  switch (kind(rng)) {
    case 0:
      return std::string(static_cast<size_t>(n), '9');
    case 1:
      return std::string(static_cast<size_t>(n), 'X');
    default: {
      std::string s;
      for (int i = 0; i < n / 2; ++i) s += "1,";
      return s;
    }
  }
}

using tools::kCaseFiles;
using tools::tool_readFile;
using tools::tool_splitLines;
using tools::tool_writeFile;

struct Session {
  std::vector<std::string> answers;
  std::map<std::string, std::string> files;  // name -> content
  std::vector<std::string> missing;          // data files removed
  std::vector<std::string> args;             // command-line arguments after --printer
  std::string what;                          // description
};

const std::vector<std::string> kHostileNumbers = {"0",      "-1",  "1E30", "-1E30",    "1E-30", "3.4E38",
                                                  "-0.001", "1E6", "abc",  "99999999", "0.0"};

// Replaces number-like tokens of a data file by hostile values.
std::string hostileNumbers(const std::string& content, std::mt19937& rng) {
  static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+([eEdD][-+]?[0-9]+)?)");
  std::uniform_real_distribution<double> u(0, 1);
  std::uniform_int_distribution<size_t> pick(0, kHostileNumbers.size() - 1);
  std::string out;
  auto begin = std::sregex_iterator(content.begin(), content.end(), number);
  size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    out += content.substr(last, static_cast<size_t>(it->position()) - last);
    out += u(rng) < 0.3 ? kHostileNumbers[pick(rng)] : it->str();
    last = static_cast<size_t>(it->position() + it->length());
  }
  return out + content.substr(last);
}

std::string garbage(std::mt19937& rng) {
  std::uniform_int_distribution<int> len(0, 400), byte(0, 255);
  std::string s;
  int n = len(rng);
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(byte(rng)));
  return s;
}

Session makeSession(const Session& base, long index, unsigned seed) {
  Session s = base;
  std::mt19937 rng(seed * 1000003u + static_cast<unsigned>(index));
  std::uniform_real_distribution<double> u(0, 1);
  long n = static_cast<long>(base.answers.size());
  // The first sessions cut the example off at every prompt in turn.
  if (index <= n) {
    s.answers.resize(static_cast<size_t>(index));
    s.what = "cut after " + std::to_string(index) + " answers";
    return s;
  }
  std::ostringstream what;
  std::uniform_int_distribution<size_t> pick(0, kHostile.size() - 1);
  double rate = 0.05 + 0.4 * u(rng);
  std::vector<std::string> out;
  for (const std::string& line : base.answers) {
    double r = u(rng);
    if (r < rate)
      out.push_back(kHostile[pick(rng)]);
    else if (r < rate * 1.15)
      out.push_back(longLine(rng));
    else
      out.push_back(line);
    if (u(rng) < 0.03) out.push_back(kHostile[pick(rng)]);
  }
  // More answers than the example: a run that asks again gets hostile ones.
  int extra = static_cast<int>(u(rng) * 30);
  for (int i = 0; i < extra; ++i) out.push_back(kHostile[pick(rng)]);
  if (u(rng) < 0.3) out.resize(static_cast<size_t>(u(rng) * static_cast<double>(out.size())));
  s.answers = out;
  what << "answers mutated (rate " << rate << ")";
  if (!s.files.empty() && u(rng) < 0.6) {
    auto it = s.files.begin();
    std::advance(it, static_cast<long>(u(rng) * static_cast<double>(s.files.size())) %
                         static_cast<long>(s.files.size()));
    int kind = static_cast<int>(u(rng) * 6);
    switch (kind) {
      case 0:
        it->second = hostileNumbers(it->second, rng);
        what << "; " << it->first << " hostile numbers";
        break;
      case 1:
        it->second.resize(static_cast<size_t>(u(rng) * static_cast<double>(it->second.size())));
        what << "; " << it->first << " truncated";
        break;
      case 2:
        it->second = garbage(rng);
        what << "; " << it->first << " garbage";
        break;
      case 3:
        s.missing.push_back(it->first);
        what << "; " << it->first << " missing";
        break;
      case 4:
        it->second = "";
        what << "; " << it->first << " empty";
        break;
      default: {
        std::string crlf;
        for (char c : it->second) {
          if (c == '\n') crlf.push_back('\r');
          crlf.push_back(c);
        }
        it->second = hostileNumbers(crlf, rng) + "\x1a";
        what << "; " << it->first << " CR LF, Ctrl-Z, hostile numbers";
      }
    }
  }
  s.what = what.str();
  return s;
}

struct Outcome {
  bool ok = true;
  std::string why;
};

bool hasNonFinite(const std::string& text) {
  static const std::regex bad(R"((^|[^A-Za-z])(nan|inf|infinity)([^A-Za-z]|$))", std::regex::icase);
  return std::regex_search(text, bad);
}

Outcome runSession(const fs::path& program, const Session& s, const fs::path& work, int timeoutSec) {
  fs::remove_all(work);
  fs::create_directories(work);
  std::string answers;
  for (const auto& l : s.answers) answers += l + "\n";
  tool_writeFile(work / "answers.in", answers);
  for (const auto& [name, content] : s.files)
    if (std::find(s.missing.begin(), s.missing.end(), name) == s.missing.end())
      tool_writeFile(work / name, content);

  std::vector<std::string> argv = {program.string(), "--printer", "printer.out"};
  argv.insert(argv.end(), s.args.begin(), s.args.end());
  tools::ChildResult r = tools::tool_runChild(work, argv, work / "answers.in", timeoutSec);
  if (r.timedOut) return {false, "did not end within " + std::to_string(timeoutSec) + " s"};
  if (r.signaled) return {false, "ended on signal " + std::to_string(r.signal)};
  int status = r.status;
  std::string err = tool_readFile(work / "stderr.out");
  for (const char* marker :
       {"AddressSanitizer", "UndefinedBehaviorSanitizer", "LeakSanitizer", "runtime error:"})
    if (err.find(marker) != std::string::npos) return {false, std::string("sanitizer report: ") + marker};
  if (status != 0 && status != 1 && status != 2) return {false, "exit status " + std::to_string(status)};
  if (hasNonFinite(tool_readFile(work / "printer.out"))) return {false, "NaN or infinity on the printer"};
  // The console echoes the answers; hostile answers hold no such word.
  if (hasNonFinite(tool_readFile(work / "console.out"))) return {false, "NaN or infinity on the console"};
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  fs::path program, examples, cases, keep;
  long sessions = 200;
  unsigned seed = 1;
  int timeoutSec = 10;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "abuse: " << a << " needs a value\n";
        std::exit(64);
      }
      return argv[++i];
    };
    if (a == "--program")
      program = fs::absolute(value());
    else if (a == "--examples")
      examples = fs::absolute(value());
    else if (a == "--cases")
      cases = fs::absolute(value());
    else if (a == "--sessions")
      sessions = std::atol(value().c_str());
    else if (a == "--seed")
      seed = static_cast<unsigned>(std::atol(value().c_str()));
    else if (a == "--timeout")
      timeoutSec = std::atoi(value().c_str());
    else if (a == "--keep")
      keep = fs::absolute(value());
    else if (a == "--verbose")
      verbose = true;
    else {
      std::cerr << "usage: abuse --program BIN --examples DIR [--cases DIR] [--sessions N] [--seed S] "
                   "[--timeout SEC] [--keep DIR] [--verbose]\n";
      return 64;
    }
  }
  if (program.empty() || examples.empty()) {
    std::cerr << "abuse: --program and --examples are required\n";
    return 64;
  }
  // Every answers file of the example (answers.txt, keyboard-answers.txt,
  // ...) is a base session; the other files are its data files.
  std::vector<Session> bases;
  std::map<std::string, std::string> files;
  std::vector<fs::path> answerFiles;
  for (const auto& entry : fs::directory_iterator(examples)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_regular_file()) continue;
    if (name.find("answers") != std::string::npos && entry.path().extension() == ".txt")
      answerFiles.push_back(entry.path());
    else
      files[name] = tool_readFile(entry.path());
  }
  std::sort(answerFiles.begin(), answerFiles.end());
  for (const fs::path& a : answerFiles) {
    Session b;
    b.answers = tool_splitLines(tool_readFile(a));
    b.files = files;
    b.what = a.filename().string() + ": ";
    bases.push_back(b);
  }
  // Each transcript case is a base session too: its answers, its data files
  // and its arguments (a case that expects a usage error is left out).
  std::vector<fs::path> caseDirs;
  if (!cases.empty() && fs::is_directory(cases))
    for (const auto& entry : fs::directory_iterator(cases))
      if (entry.is_directory() && fs::exists(entry.path() / "answers.txt")) caseDirs.push_back(entry.path());
  std::sort(caseDirs.begin(), caseDirs.end());
  for (const fs::path& dir : caseDirs) {
    std::string status = tool_readFile(dir / "status");
    int want = status.empty() ? 0 : std::atoi(status.c_str());
    if (want < 0 || want > 2) continue;
    Session b;
    b.answers = tool_splitLines(tool_readFile(dir / "answers.txt"));
    for (const std::string& l : tool_splitLines(tool_readFile(dir / "args")))
      if (!l.empty()) b.args.push_back(l);
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && !kCaseFiles.count(name)) b.files[name] = tool_readFile(entry.path());
    }
    b.what = "case " + dir.filename().string() + ": ";
    bases.push_back(b);
  }
  if (bases.empty()) {
    std::cerr << "abuse: no answers file in " << examples << "\n";
    return 64;
  }
  if (keep.empty()) keep = fs::temp_directory_path() / ("abuse-failures-" + program.filename().string());
  fs::path work = fs::temp_directory_path() / ("abuse-" + std::to_string(getpid()));

  long passed = 0, failed = 0;
  for (long i = 0; i < sessions; ++i) {
    const Session& base = bases[static_cast<size_t>(i) % bases.size()];
    Session s = makeSession(base, i / static_cast<long>(bases.size()), seed);
    s.what = base.what + s.what;
    Outcome o = runSession(program, s, work, timeoutSec);
    if (verbose) std::cerr << "session " << i << ": " << s.what << (o.ok ? ": ok" : ": " + o.why) << "\n";
    if (o.ok) {
      ++passed;
      continue;
    }
    ++failed;
    fs::path dir = keep / ("session-" + std::to_string(i));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(work))
      fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
    tool_writeFile(dir / "what.txt", s.what + "\n" + o.why + "\n");
    std::cerr << program.filename().string() << " session " << i << " (" << s.what << "): " << o.why
              << "; kept in " << dir << "\n";
  }
  fs::remove_all(work);
  std::cout << program.filename().string() << " seed " << seed << ": " << passed << " passed, " << failed
            << " failed\n";
  return failed == 0 ? 0 : 1;
}
