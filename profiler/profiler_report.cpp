// profiler_report.cpp -- report lines and messages of profiler. See
// profiler_report.h for the glossary.

#include "profiler_report.h"

#include <cmath>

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

void criticalDepthLine(rt::Session& s, float yc) { s.lpt() << "CRITICAL DEPTH =" << yc << rt::nl; }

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

void profiler_halt(rt::Session& s, const StepResult& r) {
  rt::Out& p = s.lpt();
  switch (r.halt) {
    case Halt::None:
      s.stop(rt::kExitError, "internal error: a station was stopped without a reason");
    case Halt::ErrorInData:
      s.con() << "ERROR IN DATA" << rt::nl;
      break;
    case Halt::ErrorInDataAfterBlank:
      p << rt::nl;
      s.con() << "ERROR IN DATA" << rt::nl;
      break;
    case Halt::InitialGreater:
      p << "INITIAL DEPTH IS GREATER THAN CRITICAL DEPTH" << rt::nl;
      criticalDepthLine(s, r.yc);
      break;
    case Halt::InitialLess:
      p << "INITIAL DEPTH IS LESS THAN CRITICAL DEPTH" << rt::nl;
      criticalDepthLine(s, r.yc);
      break;
    case Halt::NoSolution:
      p << rt::nl << "NO SOLUTION POSSIBLE-" << rt::nl << "CONTROL IS DOWNSTREAM OF ABOVE STATION" << rt::nl;
      criticalDepthLine(s, r.yc);
      break;
    case Halt::TooFarApart:
      p << rt::nl << "SECTIONS TOO FAR APART" << rt::nl;
      break;
    case Halt::ControlUpstream: {
      float SH, SR;
      profiler_stationParts(r.X, SH, SR);
      p << "CONTROL IS UPSTREAM OF STATION" << SH << "+" << SR << rt::nl;
      break;
    }
    case Halt::BackwaterCircular:
      p << rt::nl << "BACKWATER CURVES CANNOT BE" << rt::nl << "COMPUTED IN CIRCULAR SECTIONS" << rt::nl;
      break;
    case Halt::BackwaterHorseshoe:
      p << "BACKWATER CURVES CANNOT BE " << rt::nl << "COMPUTED IN MODIFIED HORSESHOE SECTIONS" << rt::nl;
      break;
    case Halt::OutOfRange:
      p << rt::nl << "NO SOLUTION POSSIBLE-" << rt::nl;
      s.stop(rt::kExitError,
             "a trial depth left the section (at or below the bottom, above the crown, "
             "or a flow area too small for the discharge)");
    case Halt::NoEnd:
      p << rt::nl << "NO SOLUTION POSSIBLE-" << rt::nl;
      s.stop(rt::kExitError, "the trial search did not end within its bound of trials");
  }
  s.stop(rt::kExitError);
}

void profiler_printConjugate(rt::Session& s, const Conjugate& c) {
  rt::Out& p = s.lpt();
  if (c.rectangular) p << "*** CONJUGATE DEPTH ***" << rt::nl << rt::nl;
  p << rt::tab(6) << "D2 = " << c.D2 << " FT" << rt::nl;
  p << rt::tab(6) << "V2 = " << c.V2 << " FPS" << rt::nl;
}

}  // namespace profiler
