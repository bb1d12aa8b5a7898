// profiler_report.cpp -- report lines and messages of profiler. See
// profiler_report.h for the glossary.

#include "profiler_report.h"

#include <cmath>
#include <string>

namespace profiler {

namespace {

// The three station pictures, 65 characters each; the literal 0 or 00
// keeps the remainder at two integer digits.
constexpr const char* kPicture10 = "##+##.##      #####.##        ###.###       #####.###      ###.##";
constexpr const char* kPicture1 = "##+0#.##      #####.##        ###.###       #####.###      ###.##";
constexpr const char* kPicture0 = "##+00.##      #####.##        ###.###       #####.###      ###.##";

const char* pictureFor(float SR) {
  if (SR >= 10) return kPicture10;
  if (SR >= 1) return kPicture1;
  return kPicture0;
}

// Stop messages go to the printer and, so that the user at the console
// does not miss why the report ends, to the console too.
void criticalDepthLine(rt::Session& s, float yc) { s.tell("CRITICAL DEPTH =" + rt::rt_formatGeneral(yc)); }

}  // namespace

void profiler_stationParts(float X, float& SH, float& SR) {
  SH = std::floor(X / 100);
  SR = X - 100 * SH;
}

std::string profiler_stationText(float X, float Z, float V, float E, float Y) {
  float SH, SR;
  profiler_stationParts(X, SH, SR);
  return rt::rt_formatPicture(pictureFor(SR), {SH, SR, Z, V, E, Y});
}

void profiler_printHeading(rt::Session& s, bool negative, std::string_view name) {
  if (negative)
    s.lpt() << "BACKWATER CURVE  -" << name << " SECTION" << rt::nl;
  else
    s.lpt() << "WATER SURFACE PROFILE  -  " << name << " SECTION" << rt::nl;
}

void profiler_printInitialConditions(rt::Session& s, float Q, float n, float Y0) {
  rt::Out& p = s.lpt();
  p << rt::nl << "*** INITIAL CONDITIONS ***" << rt::nl << rt::nl << rt::nl;
  p << "DISCHARGE=" << Q << " C.F.S." << rt::nl;
  p << "MANNINGS N= " << n << rt::nl;
  p << "INITIAL DEPTH= " << Y0 << "FT." << rt::nl;
}

void profiler_printColumnHeadings(rt::Session& s) {
  rt::Out& p = s.lpt();
  p << rt::nl;
  p << "STATION" << rt::zone << "ELEVATION" << rt::zone << "  VELOCITY" << rt::zone << "  E. G. ELEV."
    << rt::zone << "    DEPTH" << rt::nl;
  p << rt::nl;
}

void profiler_printStation(rt::Session& s, const State& st) {
  float SH, SR;
  profiler_stationParts(st.X, SH, SR);
  s.lpt() << rt::pic(pictureFor(SR), SH, SR, st.Z, st.V, st.E, st.Y) << rt::nl;
}

void profiler_printStationAndWarning(rt::Session& s, const State& st) {
  profiler_printStation(s, st);
  if (!profiler_heightWarning(st)) return;
  if (st.shape == Shape::Circular)
    s.lpt() << "DEPTH IS GREATER THAN .9 TIMES" << rt::nl;
  else
    s.lpt() << "DEPTH IS GREATER THAN .9 TIMES " << rt::nl;
  s.lpt() << "THE HEIGHT OF THE STRUCTURE" << rt::nl;
}

void profiler_printChange(rt::Session& s, Shape to) {
  switch (to) {
    case Shape::Rectangular:
      s.lpt() << rt::tab(6) << "CHANGE OF SECTION TO RECTANGULAR" << rt::nl;
      break;
    case Shape::Trapezoidal:
      s.lpt() << rt::tab(6) << "CHANGE OF SECTION TO TRAPEZOIDAL" << rt::nl;
      break;
    case Shape::Circular:  // this one goes to the console
      s.con() << rt::tab(6) << "CHANGE OF SECTION TO CIRCULAR" << rt::nl;
      break;
    case Shape::Horseshoe:
      s.lpt() << rt::tab(6) << "CHANGE OF SECTION TO MODIFIED HORSESHOE" << rt::nl;
      break;
  }
}

namespace {

const char* fieldName(Field f) {
  switch (f) {
    case Field::None:
      break;
    case Field::Q:
      return "discharge Q";
    case Field::n:
      return "Manning's n";
    case Field::Y0:
      return "initial depth Y0";
    case Field::X0:
      return "initial station X0";
    case Field::Z0:
      return "bed elevation Z0";
    case Field::S0:
      return "bed slope S0";
    case Field::B:
      return "width B";
    case Field::SS:
      return "side slope SS";
    case Field::D:
      return "diameter D";
    case Field::H:
      return "height of side H";
    case Field::HI:
      return "invert height HI";
    case Field::X2:
      return "station X2";
    case Field::Z2:
      return "bed elevation Z2";
    case Field::B2:
      return "width B2";
    case Field::SS2:
      return "side slope SS2";
    case Field::H2:
      return "height of side H2";
    case Field::HI2:
      return "invert height HI2";
    case Field::S2:
      return "bed slope S2";
  }
  return "value";
}

std::string bare(float x) { return rt::rt_formatGeneralBare(x); }

}  // namespace

std::string profiler_refusalText(Field field, Reason reason, float value, float lastX, float H) {
  std::string t = std::string(fieldName(field)) + " = " + bare(value) + " ";
  switch (reason) {
    case Reason::None:
    case Reason::NotAboveZero:
      return t + "must be above zero";
    case Reason::Negative:
      return t + "must not be negative";
    case Reason::NoWidthNorSlope:
      return t + "must be above zero when the bottom width is 0";
    case Reason::InvertAboveSide:
      return t + "must not be above the height of side (" + bare(H) + ")";
    case Reason::SameStation:
      return t + "equals the last station";
    case Reason::UpstreamInProfile:
      return t + "after " + bare(lastX) + ": a profile's stations must increase";
    case Reason::DownstreamInBackwater:
      return t + "after " + bare(lastX) + ": a backwater curve's stations must decrease";
    case Reason::TooLarge:
      return t + "is too large to compute with";
  }
  return t;
}

std::string profiler_whereText(const DataWhere& w) {
  return "the data file \"" + w.file + "\", line " + std::to_string(w.line) + ": " + w.what;
}

void profiler_errorInData(rt::Session& s, const DataWhere& where) {
  s.con() << "ERROR IN DATA" << rt::nl;
  if (where.file.empty()) s.stop(rt::kExitError);
  // Two console lines, so that a long file name does not wrap the refusal.
  s.con() << "the data file \"" << where.file << "\", line " << std::to_string(where.line) << ":" << rt::nl;
  s.con() << where.what << rt::nl;
  s.stop(rt::kExitError, profiler_whereText(where));
}

void profiler_halt(rt::Session& s, const StepResult& r, const DataWhere& where) {
  rt::Out& p = s.lpt();
  switch (r.halt) {
    case Halt::None:
      s.stop(rt::kExitError, "internal error: a station was stopped without a reason");
    case Halt::ErrorInData:
      profiler_errorInData(s, where);
    case Halt::ErrorInDataAfterBlank:
      p << rt::nl;
      profiler_errorInData(s, where);
    case Halt::InitialGreater:
      s.tell("INITIAL DEPTH IS GREATER THAN CRITICAL DEPTH");
      criticalDepthLine(s, r.yc);
      break;
    case Halt::InitialLess:
      s.tell("INITIAL DEPTH IS LESS THAN CRITICAL DEPTH");
      criticalDepthLine(s, r.yc);
      break;
    case Halt::NoSolution:
      p << rt::nl;
      s.tell("NO SOLUTION POSSIBLE-");
      s.tell("CONTROL IS DOWNSTREAM OF ABOVE STATION");
      criticalDepthLine(s, r.yc);
      break;
    case Halt::TooFarApart:
      p << rt::nl;
      s.tell("SECTIONS TOO FAR APART");
      break;
    case Halt::ControlUpstream: {
      float SH, SR;
      profiler_stationParts(r.X, SH, SR);
      s.tell("CONTROL IS UPSTREAM OF STATION" + rt::rt_formatGeneral(SH) + "+" + rt::rt_formatGeneral(SR));
      break;
    }
    case Halt::BackwaterCircular:
      p << rt::nl;
      profiler_tellBackwater(s, Shape::Circular);
      break;
    case Halt::BackwaterHorseshoe:
      profiler_tellBackwater(s, Shape::Horseshoe);
      break;
    case Halt::OutOfRange:
      p << rt::nl;
      s.tell("NO SOLUTION POSSIBLE-");
      s.stop(rt::kExitError,
             "a trial depth left the section (at or below the bottom, above the crown, "
             "or a flow area too small for the discharge)");
    case Halt::NoEnd:
      p << rt::nl;
      s.tell("NO SOLUTION POSSIBLE-");
      s.stop(rt::kExitError, "the trial search did not end within its bound of trials");
  }
  s.stop(rt::kExitError);
}

void profiler_tellBackwater(rt::Session& s, Shape shape) {
  if (shape == Shape::Circular) {
    s.tell("BACKWATER CURVES CANNOT BE");
    s.tell("COMPUTED IN CIRCULAR SECTIONS");
  } else {
    s.tell("BACKWATER CURVES CANNOT BE ");
    s.tell("COMPUTED IN MODIFIED HORSESHOE SECTIONS");
  }
}

void profiler_printConjugate(rt::Session& s, const Conjugate& c) {
  rt::Out& p = s.lpt();
  if (c.rectangular) p << "*** CONJUGATE DEPTH ***" << rt::nl << rt::nl;
  p << rt::tab(6) << "D2 = " << c.D2 << " FT" << rt::nl;
  p << rt::tab(6) << "V2 = " << c.V2 << " FPS" << rt::nl;
}

}  // namespace profiler
