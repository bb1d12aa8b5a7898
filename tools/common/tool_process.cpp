// tool_process.cpp -- file helpers and the bounded child run of the test
// tools.

#include "tool_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace tools {

std::string tool_readFile(const std::filesystem::path& p, bool* exists) {
  std::ifstream in(p, std::ios::binary);
  // Taken right after the open, so an empty file yields "" with true while one that cannot be
  // opened yields "" with false.
  if (exists) *exists = static_cast<bool>(in);
  std::ostringstream s;
  if (in) s << in.rdbuf();
  return s.str();
}

void tool_writeFile(const std::filesystem::path& p, const std::string& data) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << data;
}

// "a\nb" and "a\nb\n" both give two lines, so texts that differ only in the final line end split
// alike.
std::vector<std::string> tool_splitLines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

ChildResult tool_runChild(const std::filesystem::path& work, const std::vector<std::string>& argv,
                          const std::filesystem::path& stdinPath, int timeoutSec) {
  // Everything the child needs is prepared before fork: only async-signal
  // safe calls follow it.
  std::vector<std::string> args = argv;
  // These pointers refer into the strings of args, which must stay unchanged until execv.
  std::vector<char*> av;
  for (auto& s : args) av.push_back(s.data());
  av.push_back(nullptr);
  const std::string in = stdinPath.string(), dir = work.string();
  pid_t pid = fork();
  if (pid == 0) {
    // Comes before the opens so that both output files land in work; a relative stdinPath or
    // argv[0] is therefore resolved there too.
    if (chdir(dir.c_str()) != 0) _exit(127);
    int i = open(in.c_str(), O_RDONLY);
    int o = open("console.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open("stderr.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || e < 0) _exit(127);
    dup2(i, 0);
    dup2(o, 1);
    dup2(e, 2);
    execv(av[0], av.data());
    // Reached only when execv fails; the parent sees an ordinary exit with status 127, as for a
    // failed setup.
    _exit(127);
  }
  ChildResult r;
  int wstatus = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSec);
  // WNOHANG returns 0 while the child runs, so the loop can check the deadline about every
  // millisecond.
  while (waitpid(pid, &wstatus, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child so no zombie remains; status and signaled keep their defaults, so
      // callers test timedOut first.
      waitpid(pid, &wstatus, 0);
      r.timedOut = true;
      return r;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (WIFEXITED(wstatus)) {
    r.status = WEXITSTATUS(wstatus);
  } else {
    r.signaled = true;
    r.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : -1;
  }
  return r;
}

}  // namespace tools
