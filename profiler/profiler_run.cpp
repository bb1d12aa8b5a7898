// profiler_run.cpp -- the profiler run as the user meets it: the console
// dialogue, the channel data file, the head of the report, the loop over
// the station records with its changes of section, the end of the data
// and the optional copy of the input data.
//
// Glossary:
//   kChannel     the data file's channel
//   kTitleMax    the title holds at most ten values
//   name         first-section name: "RECTANGULAR", "TRAPEZOIDAL",
//                "CIRCULAR" or "MODIFIED HORSESHOE"
//   code         station code: "R", "T", "C", "MH" or "END"
//   run          the run values and the run-type answer
//   st           the current station and section
//   Where        each number as read last with its line, for the message
//                of a data error
//
// The station loop keeps only the current station: each record is read,
// computed and printed before the next is read.

#include "profiler_run.h"

#include <array>
#include <string>

#include "profiler_report.h"

namespace profiler {

const rt::ProgramInfo profiler_info = {
    "profiler", "Gradually varied flow profiles by the standard step method from a channel data file.",
    "Dialogue: the name of the data file; whether this is a water surface profile\n"
    "(upstream control, supercritical, stations increasing downstream: answer YES) or a\n"
    "backwater curve (downstream control, subcritical, stations decreasing upstream:\n"
    "answer NO). YES, Y, NO and N are taken in any case; any other answer is refused\n"
    "with \"ENTER 'YES' OR 'NO'.\" and asked again. At the end, after a\n"
    "rectangular or trapezoidal section (not after a backwater step), whether to compute\n"
    "the conjugate depth; then whether to print a copy of the input data.\n"
    "\n"
    "Data file (values separated by commas or line ends; feet and cfs):\n"
    "  up to ten title values, then the first section name: RECTANGULAR, TRAPEZOIDAL,\n"
    "    CIRCULAR or MODIFIED HORSESHOE\n"
    "  Q, Manning's n, initial depth Y0, initial station X0, bed elevation Z0, bed slope S0\n"
    "  the first section's values: RECTANGULAR width B; TRAPEZOIDAL width B, side slope SS;\n"
    "    CIRCULAR diameter D; MODIFIED HORSESHOE width B, height of side H, invert height HI\n"
    "  station records:  R, X2, Z2, B2, S2        T, X2, Z2, B2, SS2, S2\n"
    "                    C, X2, Z2, D, S2         MH, X2, Z2, B2, H2, HI2, S2\n"
    "  END\n"
    "\n"
    "Backwater curves are computed only in rectangular and trapezoidal sections.\n"
    "\"ERROR IN DATA\" on the console stops the run for: a station code other than R, T,\n"
    "C, MH and END (codes are case-sensitive); a discharge, width or diameter of zero or\n"
    "less; a negative side slope or bottom width, or a trapezoid with neither; a horseshoe\n"
    "invert height below zero or above the height of side; an initial depth of zero or\n"
    "less that passes the critical depth test; a station equal to the last one or in the\n"
    "wrong direction for the run. The console then names the data file, the line and the\n"
    "value refused and why (\"width B2 = -12 must be above zero\"); standard error gets\n"
    "the same on one line.\n"
    "A trial depth that leaves its section (at or below the bottom, above the crown), a\n"
    "search that passes 100000 trials, or a conjugate depth that cannot be computed (a\n"
    "trapezoid of no bottom width without station records takes the rectangular formula\n"
    "with width 0) stops the run with \"NO SOLUTION POSSIBLE-\" on the printer and the\n"
    "console and the reason on standard error. Every stop message of the computation\n"
    "(INITIAL DEPTH IS ..., SECTIONS TOO FAR APART, ...) is shown on the printer and the\n"
    "console. Negative stations print with the sign\n"
    "after the hundreds: -250 prints as \" 3-50.00\" (-300 + 50).\n",
    true};

namespace {

constexpr int kChannel = 1;
constexpr int kTitleMax = 10;

// Each number of the data file as read last, with its line, so that a
// data error can say which value it refuses and where that value stands.
struct Where {
  static constexpr size_t kFields = static_cast<size_t>(Field::S2) + 1;
  std::array<float, kFields> value{};
  std::array<int, kFields> line{};
  float& valueOf(Field f) { return value[static_cast<size_t>(f)]; }
  int& lineOf(Field f) { return line[static_cast<size_t>(f)]; }
};

float readField(rt::Session& s, Where& w, Field f) {
  float v = s.readNum(kChannel);
  w.valueOf(f) = v;
  w.lineOf(f) = s.line(kChannel);
  return v;
}

// A refused text value: it stands on the line of the value read last.
DataWhere textWhere(rt::Session& s, const std::string& what) {
  return DataWhere{s.fileName(kChannel), s.line(kChannel), what};
}

// The stop of a halted station; a data error names the value it refuses.
[[noreturn]] void halt(rt::Session& s, Where& w, const StepResult& r, const State& st) {
  DataWhere where;
  if (r.field != Field::None) {
    Field fH = r.field == Field::HI2 ? Field::H2 : Field::H;
    where.file = s.fileName(kChannel);
    where.line = w.lineOf(r.field);
    where.what = profiler_refusalText(r.field, r.reason, w.valueOf(r.field), st.X, w.valueOf(fH));
  }
  profiler_halt(s, r, where);
}

bool codeShape(const std::string& code, Shape& shape) {
  if (code == "R") {
    shape = Shape::Rectangular;
  } else if (code == "T") {
    shape = Shape::Trapezoidal;
  } else if (code == "C") {
    shape = Shape::Circular;
  } else if (code == "MH") {
    shape = Shape::Horseshoe;
  } else {
    return false;
  }
  return true;
}

Record readRecord(rt::Session& s, Where& w, Shape shape) {
  Record rec;
  rec.shape = shape;
  rec.X2 = readField(s, w, Field::X2);
  rec.Z2 = readField(s, w, Field::Z2);
  switch (shape) {
    case Shape::Rectangular:
      rec.B2 = readField(s, w, Field::B2);
      break;
    case Shape::Trapezoidal:
      rec.B2 = readField(s, w, Field::B2);
      rec.SS2 = readField(s, w, Field::SS2);
      break;
    case Shape::Circular:
      rec.D = readField(s, w, Field::D);
      break;
    case Shape::Horseshoe:
      rec.B2 = readField(s, w, Field::B2);
      rec.H2 = readField(s, w, Field::H2);
      rec.HI2 = readField(s, w, Field::HI2);
      break;
  }
  rec.S2 = readField(s, w, Field::S2);
  return rec;
}

bool openSection(Shape shape) { return shape == Shape::Rectangular || shape == Shape::Trapezoidal; }

}  // namespace

// The closed form of a trapezoid without bottom width (no trapezoidal
// station record after it) divides by that width; otherwise the closed
// form overflows or the momentum search runs below zero or past its bound.
const char* profiler_conjugateFailure(const Conjugate& c, float B) {
  if (c.rectangular && !(B > 0))
    return "the conjugate depth by the rectangular formula needs a width above zero";
  if (c.rectangular) return "the conjugate depth is too large for single precision";
  if (c.fault == Fault::NoEnd) return "the conjugate depth search did not end within its bound of trials";
  return "the conjugate depth search found no depth above zero";
}

bool profiler_sectionByName(std::string_view name, Shape& shape) {
  if (name == "RECTANGULAR") {
    shape = Shape::Rectangular;
  } else if (name == "TRAPEZOIDAL") {
    shape = Shape::Trapezoidal;
  } else if (name == "CIRCULAR") {
    shape = Shape::Circular;
  } else if (name == "MODIFIED HORSESHOE") {
    shape = Shape::Horseshoe;
  } else {
    return false;
  }
  return true;
}

void profiler_run(rt::Session& s) {
  std::string fileName = s.askText("WHAT IS THE NAME OF THE DATA FILE");
  s.open(kChannel, fileName, rt::FileMode::Input);

  s.con() << rt::nl;
  s.con() << "IS THIS A WATER SURFACE PROFILE COMPUTATION?" << rt::nl;
  s.con() << "(THAT IS, UP-STREAM CONTROL.)" << rt::nl;
  s.con() << "ENTER 'YES' OR 'NO'." << rt::nl;
  // Any other answer used to print the profile heading over a run that
  // was neither kind: it is asked again.
  bool affirmative = false;
  while (!profiler_runTypeAnswer(s.askText(""), affirmative)) s.con() << "ENTER 'YES' OR 'NO'." << rt::nl;
  s.con() << rt::nl;
  bool negative = !affirmative;

  // Title: values up to the first section name, at most ten; after ten
  // the tenth stands as the name.
  std::string name;
  Shape shape = Shape::Rectangular;
  bool known = false;
  DataWhere nameWhere;  // where the tenth value stands, when it is no name
  for (int i = 0; i < kTitleMax; ++i) {
    name = s.readText(kChannel);
    if (profiler_sectionByName(name, shape)) {
      known = true;
      break;
    }
    s.con() << rt::tab(10) << name << rt::nl;
  }
  if (!known) nameWhere = textWhere(s, "\"" + name + "\" is the tenth title value and no section name");
  s.con() << rt::nl;

  Where w;
  profiler_printHeading(s, negative, name);
  FirstRecord first;
  first.Q = readField(s, w, Field::Q);
  first.n = readField(s, w, Field::n);
  first.Y0 = readField(s, w, Field::Y0);
  first.X0 = readField(s, w, Field::X0);
  first.Z0 = readField(s, w, Field::Z0);
  first.S0 = readField(s, w, Field::S0);
  profiler_printInitialConditions(s, first.Q, first.n, first.Y0);
  if (!known) profiler_errorInData(s, nameWhere);
  first.shape = shape;

  rt::Out& p = s.lpt();
  switch (shape) {
    case Shape::Rectangular:
      first.B = readField(s, w, Field::B);
      p << "FIRST WIDTH=" << first.B << "FT." << rt::nl;
      break;
    case Shape::Trapezoidal:
      first.B = readField(s, w, Field::B);
      first.SS = readField(s, w, Field::SS);
      p << "FIRST SIDE SLOPE=" << first.SS << "TO 1" << rt::nl;
      p << "FIRST WIDTH=" << first.B << "FT." << rt::nl;
      break;
    case Shape::Circular:
      if (negative) {
        profiler_tellBackwater(s, Shape::Circular);
        s.stop(rt::kExitError);
      }
      first.D = readField(s, w, Field::D);
      p << "DIAMETER IS" << first.D << "FT." << rt::nl << rt::nl;
      break;
    case Shape::Horseshoe:
      if (negative) {
        profiler_tellBackwater(s, Shape::Horseshoe);
        s.stop(rt::kExitError);
      }
      first.B = readField(s, w, Field::B);
      first.H = readField(s, w, Field::H);
      first.HI = readField(s, w, Field::HI);
      p << "FIRST WIDTH=" << first.B << "FT." << rt::nl;
      p << "FIRST HEIGHT OF SIDE=" << first.H << "FT." << rt::nl;
      break;
  }

  Run run = profiler_makeRun(first.Q, first.n, affirmative, negative);
  State st;
  StepResult r = profiler_firstStation(run, first, st);
  if (r.halt != Halt::None) halt(s, w, r, st);
  profiler_printColumnHeadings(s);
  profiler_printStationAndWarning(s, st);

  while (true) {
    std::string code = s.readText(kChannel);
    if (code == "END") break;
    Shape target;
    if (!codeShape(code, target))
      profiler_errorInData(s, textWhere(s, "station code \"" + code + "\" is none of R, T, C, MH and END"));
    if (target != st.shape) {
      profiler_printChange(s, target);
      if (target == Shape::Rectangular) {
        st.SS = 0;
        st.M = 0;
      }
    }
    Record rec = readRecord(s, w, target);
    r = profiler_station(run, rec, st);
    if (r.halt != Halt::None) halt(s, w, r, st);
    profiler_printStationAndWarning(s, st);
  }

  if (openSection(st.shape) && st.DX >= 0) {
    s.con() << rt::nl;
    std::string answer = s.askText(" DO YOU WANT THE CONJUGATE DEPTH COMPUTED--YES OR NO");
    p << rt::nl;
    if (!profiler_isNegative(answer)) {
      Conjugate c = profiler_conjugateDepth(run.Q, st.Y, st.V, st.B, st.SS, st.M, st.YC);
      if (c.fault != Fault::None) {
        s.tell("NO SOLUTION POSSIBLE-");
        s.stop(rt::kExitError, profiler_conjugateFailure(c, st.B));
      }
      profiler_printConjugate(s, c);
    }
  }

  s.con() << rt::nl;
  std::string copy = s.askText("DO YOU WANT THE INPUT DATA PRINTED OUT--YES OR NO");
  if (profiler_isNegative(copy)) s.end();
  profiler_printInputData(s, kChannel, fileName);
  s.end();
}

void profiler_printInputData(rt::Session& s, int channel, std::string_view fileName) {
  s.close(channel);
  s.open(channel, fileName, rt::FileMode::Input);
  rt::Out& p = s.lpt();
  p << rt::nl << "*** INPUT DATA ***" << rt::nl << rt::nl;

  // Every title value, without the limit of ten.
  std::string name;
  Shape shape;
  while (true) {
    name = s.readText(channel);
    if (profiler_sectionByName(name, shape)) break;
    p << name << rt::nl;
  }
  p << name;
  for (int i = 0; i < 6; ++i) p << s.readNum(channel);
  int values = shape == Shape::Trapezoidal ? 2 : shape == Shape::Horseshoe ? 3 : 1;
  for (int i = 0; i < values; ++i) p << s.readNum(channel);
  p << rt::nl;

  // Records by their codes alone, whatever the section in force.
  while (true) {
    std::string code = s.readText(channel);
    if (code == "END") break;
    int count = code == "T" ? 5 : code == "MH" ? 6 : 4;
    p << code;
    for (int i = 0; i < count; ++i) p << s.readNum(channel);
    p << rt::nl;
  }
  p << "END" << rt::nl;
}

}  // namespace profiler
