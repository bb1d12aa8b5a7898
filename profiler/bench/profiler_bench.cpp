// profiler_bench -- times one whole profiler run over a generated channel
// of many stations.
//
// The generated file is a steep channel (S = .03, 10 ft stations) that
// passes through all four shapes in turn, so every kind of step and every
// change of section is timed. The run is the program's own, on an
// in-memory console and printer; the data file is written to a temporary
// directory.
//
// Usage: profiler_bench [--stations N] [--max-seconds S]
//   --max-seconds 0 (the default) reports the time without a limit;
//   otherwise the exit status is 1 when the run takes longer.
//
// Glossary:
//   N        number of station records after the first station
//   kBlock   stations per shape before the next change of section

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "profiler_run.h"

namespace {

constexpr int kBlock = 500;

void writeChannel(const std::filesystem::path& file, int N) {
  std::ofstream o(file);
  o << "GENERATED STEEP CHANNEL\nRECTANGULAR\n400, .013, 1.2, 0, 10000, .03, 12\n";
  for (int i = 1; i <= N; ++i) {
    float X = 10.0f * i;
    float Z = 10000 - 0.3f * i;
    switch ((i / kBlock) % 4) {
      case 0:
        o << "R, " << X << ", " << Z << ", 12, .03\n";
        break;
      case 1:
        o << "T, " << X << ", " << Z << ", 10, 1.5, .03\n";
        break;
      case 2:
        o << "C, " << X << ", " << Z << ", 10, .03\n";
        break;
      default:
        o << "MH, " << X << ", " << Z << ", 10, 5, .5, .03\n";
        break;
    }
  }
  o << "END\n";
}

}  // namespace

int main(int argc, char** argv) {
  int N = 10000;
  double maxSeconds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--stations") == 0) {
      N = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--max-seconds") == 0) {
      maxSeconds = std::atof(argv[i + 1]);
    } else {
      std::cerr << "usage: profiler_bench [--stations N] [--max-seconds S]\n";
      return 64;
    }
  }
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("profiler_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "channel.dat";
  writeChannel(file, N);

  std::istringstream in(file.string() + "\nYES\nNO\nNO\n");
  std::ostringstream out, err, printer;
  int status = -1;
  auto start = std::chrono::steady_clock::now();
  {
    rt::Session s(rt::SessionOptions{"profiler", &in, &out, &err, &printer, false, false});
    try {
      profiler::run(s);
    } catch (const rt::Stop& stop) {
      status = stop.status;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove_all(dir);

  // Every station must have been computed and printed: a first station,
  // N records, and a normal end.
  std::string report = printer.str();
  if (status != 0) {
    std::cerr << "profiler_bench: the run stopped with status " << status << "\n" << err.str();
    std::cerr << report.substr(report.size() > 2000 ? report.size() - 2000 : 0);
    return 1;
  }
  int stationLines = 0;  // lines of 65 columns or more, less the column headings
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);)
    if (line.size() >= 65) ++stationLines;
  if (stationLines - 1 != N + 1) {
    std::cerr << "profiler_bench: " << stationLines - 1 << " station lines printed, expected " << N + 1
              << "\n";
    return 1;
  }
  std::printf("profiler_bench: %d stations in %.3f s (%.2f us per station)\n", N, seconds, 1e6 * seconds / N);
  if (maxSeconds > 0 && seconds > maxSeconds) {
    std::printf("profiler_bench: slower than the limit of %.3f s\n", maxSeconds);
    return 1;
  }
  return 0;
}
