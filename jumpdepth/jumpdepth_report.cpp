// jumpdepth_report.cpp -- header, pass messages, table and results of
// jumpdepth, and the figure of the force against depth (figure "force").
//
// Glossary:
//   p        the printer
//   I, N     table row and the last row printed
//   F1       force at the initial depth;  yc, Fc  critical depth and force
//   Y2       conjugate depth;  V1, V2  velocities;  EL, P  energy and power lost

#include "jumpdepth_report.h"

#include <utility>

#include "rt_text.h"

namespace jumpdepth {

namespace {

constexpr char kHeading[] = "CONJUGATE DEPTH CALCULATION";

rt::Series marker(const std::string& name, float y, float F) {
  rt::Series m;
  m.name = name;
  m.style = rt::Style::Marker;
  m.single = true;
  m.x = {y};
  m.y = {F};
  return m;
}

// The printed rows of the table, the initial depth at its force, the
// critical depth and (when there is a jump) the conjugate depth at the
// force of the initial depth, joined to the initial depth by a dashed
// level line: both depths of a jump have that force.
rt::Figure forceFigure(const std::string& title, const Input& in, const Table& t) {
  rt::Figure f;
  f.name = "force";
  f.title = rt::rt_trim(title).empty() ? kHeading : title;
  f.x = rt::Axis("DEPTH", "m");
  f.y = rt::Axis("SPECIFIC FORCE", "N");
  rt::Series table;
  table.name = "SPECIFIC FORCE";
  table.single = true;
  for (size_t i = 2; i <= static_cast<size_t>(t.N); ++i) {
    table.x.push_back(t.Y[i]);
    table.y.push_back(t.F[i]);
  }
  f.series.push_back(std::move(table));
  f.series.push_back(marker("INITIAL DEPTH", in.Y1, t.F1));
  f.series.push_back(marker("CRITICAL DEPTH", t.yc, t.Fc));
  if (t.Y2 > 0.0f) {
    f.series.push_back(marker("CONJUGATE DEPTH", t.Y2, t.F1));
    rt::Series level;
    level.name = "FORCE AT INITIAL DEPTH";
    level.style = rt::Style::Dashed;
    level.single = true;
    level.x = {in.Y1, t.Y2};
    level.y = {t.F1, t.F1};
    f.series.push_back(std::move(level));
  }
  // The shallowest rows carry forces many times those of the jump, which
  // would flatten the curve near its minimum: a log axis keeps both in
  // view, where every force is above zero (a negative width can give
  // negative forces).
  bool positive = true;
  for (const rt::Series& series : f.series)
    for (double F : series.y) positive = positive && F > 0;
  if (positive) f.y.scale = rt::Scale::Log;
  return f;
}

}  // namespace

void printHeader(rt::Session& s, const std::string& title, const Input& in) {
  rt::Out& p = s.lpt();
  p << rt::tab(10) << " ***** CONJUGATE DEPTH CALCULATION *****" << rt::nl << rt::nl;
  p << rt::tab(5) << title << rt::nl << rt::nl;
  p << rt::tab(10) << "INPUT DATA" << rt::nl << rt::nl;
  p << "UPSTREAM DISCHARGE                          = " << in.Q << " CMS" << rt::nl;
  p << "BOTTOM WIDTH OF CHANNEL                     = " << in.B << " METERS" << rt::nl;
  p << "SIDE SLOPE OF CHANNEL                       = " << in.Z << rt::nl;
  p << "INITIAL UPSTREAM DEPTH OF WATER FROM WHICH" << rt::nl;
  p << "              TO CALCULATE CONJUGATE DEPTH  = " << in.Y1 << " METERS" << rt::nl;
  p << "BETA                                        = " << in.BETA << rt::nl;
  p << "MAXIMUM DOWNSTREAM DEPTH                    = " << in.YMAX << " METERS" << rt::nl;
  p << "INCREMENT BETWEEN DEPTH CALCULATIONS (DELY) = " << in.DELY << " METERS" << rt::nl;
  p << rt::nl << rt::tab(10) << "OUTPUT" << rt::nl << rt::nl;
  p << "DEPTH   CROSS SECTION       CENTROIDAL DIST.       FORCE" << rt::nl;
  p << "METERS   SQ. METERS              METERS" << rt::nl;
  p << rt::nl;
}

void printEvent(rt::Session& s, Event e) {
  switch (e) {
    case Event::InitialForceTooSmall:
      s.con() << "**** INITIAL FORCE IS TOO SMALL ***" << rt::nl;
      s.con() << "    CHANGE F(1) IN LINE 480" << rt::nl;
      break;
    case Event::CriticalStep:
      s.con() << "IN CRITICAL DEPTH SUBROUTINE" << rt::nl;
      break;
    case Event::CriticalNearZero:
      s.lpt() << " *** CRITICAL DEPTH IS NEAR ZERO ***" << rt::nl;
      break;
    case Event::ConjugateStep:
      s.con() << rt::nl << "IN CONJUGATE DEPTH SUBROUTINE" << rt::nl;
      break;
  }
}

void printTable(rt::Session& s, const Table& t) {
  rt::Out& p = s.lpt();
  if (t.exceeded)
    p << rt::nl << "***** EXCEEDED " << std::to_string(kLastRow) << " ITERATIONS, EXECUTION TERMINATED *****"
      << rt::nl;
  for (int I = 2; I <= t.N; ++I) {
    const size_t i = static_cast<size_t>(I);
    p << t.Y[i] << rt::tab(10) << t.A[i] << rt::tab(32) << t.MOM[i] / t.A[i] << rt::tab(50) << t.F[i]
      << rt::nl;
  }
}

void printCritical(rt::Session& s, const Table& t) {
  rt::Out& p = s.lpt();
  p << rt::nl << "*** CRITICAL DEPTH = " << t.yc << " METERS" << rt::nl;
  p << rt::nl << "*** FORCE AT CRITICAL DEPTH = " << t.Fc << rt::nl;
}

void report(rt::Session& s, const std::string& title, const Input& in, const Table& t) {
  rt::Out& p = s.lpt();
  printTable(s, t);
  printCritical(s, t);
  if (t.Y2 > 0.0f) {
    p << rt::nl << "*** FORCE AT INITIAL DEPTH = " << t.F1 << rt::nl;
    p << rt::nl << "*** CONJUGATE DEPTH FOR " << in.Y1 << " METERS =  " << t.Y2 << " METERS" << rt::nl;
    p << rt::nl << "*** INITIAL VELOCITY = " << t.V1 << " M/S" << rt::nl;
    p << rt::nl << "*** CONJUGATE VELOCITY = " << t.V2 << " M/S" << rt::nl;
    p << rt::nl << "*** ENERGY LOST IN JUMP = " << t.EL << " METERS (" << t.P << " KILOWATTS)" << rt::nl;
  } else {
    p << rt::nl << "*** INITIAL DEPTH IS GREATER THAN CRITICAL DEPTH SO NO JUMP TAKES PLACE ***" << rt::nl;
    p << rt::nl << "*** FORCE AT INITIAL DEPTH = " << t.F1 << " ***" << rt::nl;
  }
  if (s.figuresWanted()) s.figure(forceFigure(title, in, t));
}

}  // namespace jumpdepth
