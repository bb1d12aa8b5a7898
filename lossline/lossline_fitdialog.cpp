// lossline_fitdialog.cpp -- the fitting menu, the questions of each fitting
// type and the printed losses of the fittings.
//
// Glossary:
//   k         fitting kind number, 1 to NK
//   type      fitting type rounded to the nearest whole number
//   n         number of fittings of the kind
//   D, D1, D2 fitting diameters (feet or metres once stored)
//   K         loss coefficient of a type 6 fitting
//   toLength  keyboard diameters in English units are typed in inches,
//             like the pipe diameters, and stored in feet
//
// In file mode (and in every rerun) the stored values take the place of the
// answers: no prompt is shown, the printer lines are the same. A message
// that ends the run here goes to the printer as well as the console, so the
// report that stops short says why.

#include "lossline_fitdialog.h"

#include <cmath>
#include <string>

#include "lossline_fittings.h"
#include "lossline_friction.h"

namespace lossline {

namespace {

const char* const kMenu[kTypes] = {
    "ABRUPT ENTRANCE (PIPE EXTENDING INTO RESERVOIR) = 1",
    "ABRUPT ENTRANCE (SQUARED EDGE)                  = 2",
    "ABRUPT EXIT                                     = 3",
    "SUDDEN ENLARGEMENT                              = 4",
    "SUDDEN CONTRACTION                              = 5",
    "OTHER TYPE OF FITTING  (SEE TABLE FOR K VALUE)  = 6",
};

const char* const kKList[] = {
    "GLOBE VALVE (FULLY OPEN)               10.0",  "ANGLE VALVE (FULLY OPEN)                5.0",
    "SWING CHECK VALVE (FULLY OPEN)          2.5",  "GATE VALVE (FULLY OPEN)                 0.19",
    "CLOSE RETURN BEND                       2.2",  "STANDARD TEE                            1.8",
    "STANDARD ELBOW                          0.9",  "MEDIUM SWEEP ELBOW                      0.75",
    "LONG SWEEP ELBOW                        0.60",
};

std::string dashes(int n) { return std::string(static_cast<size_t>(n), '-'); }

struct Context {
  rt::Session& s;
  LosslineState& st;
  Units u;
  int k;  // kind number, for messages
};

// A fitting diameter: asked at the keyboard (again while not positive) and
// stored in the length unit, or the stored value checked in file mode.
float diameter(Context& x, const char* prompt, float stored) {
  if (x.st.fileMode) {
    if (!(stored > 0)) {
      x.s.fail("THE DIAMETER OF FITTING KIND NO. " + std::to_string(x.k) + " MUST BE GREATER THAN ZERO.");
    }
    return stored;
  }
  while (true) {
    float D = x.s.askNum(prompt);
    if (D > 0) return x.u.metric ? D : D / 12;
    x.s.con() << "THE DIAMETER MUST BE GREATER THAN ZERO. TRY AGAIN!" << rt::nl;
  }
}

// The result of a kind, stopped with a message when the data make it
// overflow (so no infinity or NaN reaches the paper).
FittingResult compute(Context& x, int type, const FittingKind& f) {
  FittingResult r = lossline_fitting(type, f.n, f.first, f.second, x.st.Q, x.u);
  if (!std::isfinite(r.V) || !std::isfinite(r.Cc) || !std::isfinite(r.h) || !std::isfinite(r.total)) {
    x.s.tell("THE LOSS OF FITTING KIND NO. " + std::to_string(x.k) + " IS TOO LARGE TO COMPUTE.");
    x.s.fail("CHECK ITS DIAMETERS AND K VALUE.");
  }
  return r;
}

// Output lines shared by the types: velocity, loss per fitting, count.
void outputLines(Context& x, const char* vLabel, const FittingResult& r, const char* hLabel,
                 const char* nLabel, float n) {
  rt::Out& p = x.s.lpt();
  p << rt::tab(10) << vLabel << r.V << "  " << x.u.velocity << rt::nl;
  p << rt::tab(10) << hLabel << r.h << "  " << x.u.length << rt::nl;
  p << rt::tab(10) << nLabel << n << rt::nl;
}

void kind(Context& x, int type, FittingKind& f) {
  rt::Out& p = x.s.lpt();
  rt::Out& c = x.s.con();
  const char* L = x.u.length;
  bool keyboard = !x.st.fileMode;
  switch (type) {
    case 1: {
      p << rt::nl << "HEAD LOSS FOR ABRUPT ENTRANCE, PIPE EXTENDING INTO RESERVOIR, K=1" << rt::nl << rt::nl
        << "INPUT DATA" << rt::nl;
      // The only fitting prompt that names its unit names the one typed.
      f.first = diameter(x,
                         x.u.metric ? "ENTER DOWNSTREAM PIPE DIAMETER. (METERS) "
                                    : "ENTER DOWNSTREAM PIPE DIAMETER. (INCHES) ",
                         f.first);
      p << rt::tab(10) << "DOWNSTREAM PIPE DIAMETER = " << f.first << "  " << L << rt::nl;
      FittingResult r = compute(x, type, f);
      p << rt::nl << "OUTPUT DATA" << rt::nl;
      outputLines(x, "DOWNSTREAM VELOCIEY = ", r, "HEADLOSS/FITTING    = ", "NUMBER OF FITTINGS  = ", f.n);
      lossline_addTotal(x.st.typeTotal, type, r.total);
      break;
    }
    case 2: {
      p << rt::nl << "HEAD LOSS FOR ABRUPT ENTRANCE, SQUARE EDGE, K = 0.5" << rt::nl;
      f.first = diameter(x, "ENTER DOWNSTREAM PIPE DIAMETER. ", f.first);
      p << rt::nl << "INPUT DATA" << rt::nl;
      p << rt::tab(10) << "DOWNSTREAM PIPE DIAMETER = " << f.first << "  " << L << rt::nl;
      FittingResult r = compute(x, type, f);
      p << rt::nl << "OUTPUT DATA" << rt::nl;
      outputLines(x, "DOWNSTREAM VELOCITY = ", r, "HEADLOSS/FITTING    = ", "NUMBER OF FITTINGS  = ", f.n);
      lossline_addTotal(x.st.typeTotal, type, r.total);
      break;
    }
    case 3: {
      p << rt::nl << "HEAD LOSS FOR ABRUPT EXIT, K = 0.5" << rt::nl;
      f.first = diameter(x, "ENTER UPSTREAM PIPE DIAMETER. ", f.first);
      p << rt::nl << "INPUT DATA" << rt::nl;
      p << rt::tab(10) << "UPSTREAM PIPE DIAMETER = " << f.first << "  " << L << rt::nl;
      FittingResult r = compute(x, type, f);
      p << rt::nl << "OUTPUT DATA" << rt::nl;
      outputLines(x, "UPSTREAM VELOCITY  = ", r, "HEADLOSS/FITTING   = ", "NUMBER OF FITTINGS = ", f.n);
      lossline_addTotal(x.st.typeTotal, type, r.total);
      break;
    }
    case 4: {
      p << rt::nl << "HEAD LOSS FOR SUDDEN ENLARGEMENT, K = (1-(D1/D2)^2)^2" << rt::nl;
      while (true) {
        f.first = diameter(x, "ENTER UPSTREAM DIAMETER. ", f.first);
        if (keyboard) c << rt::nl;
        f.second = diameter(x, "ENTER DOWNSTREAM DIAMETER. ", f.second);
        // A data file's diameters were checked as they were read.
        if (!keyboard || lossline_diametersFitType(type, f.first, f.second)) break;
        c << lossline_diameterOrderMessage(type) << rt::nl << "TRY AGAIN!" << rt::nl;
      }
      p << rt::nl << "INPUT DATA" << rt::nl;
      p << rt::tab(10) << "UPSTREAM PIPE DIAMETER   = " << f.first << "  " << L << rt::nl;
      p << rt::tab(10) << "DOWNSTREAM PIPE DIAMETER = " << f.second << "  " << L << rt::nl;
      FittingResult r = compute(x, type, f);
      p << rt::nl << "OUTPUT DATA" << rt::nl;
      outputLines(x, "UPSTREAM VELOCITY  = ", r, "HEADLOSS/FITTING   = ", "NUMBER OF FITTINGS = ", f.n);
      lossline_addTotal(x.st.typeTotal, type, r.total);
      break;
    }
    case 5: {
      p << rt::nl << "HEAD LOSS FOR SUDDEN CONTRACTION, K CALCULATED FROM EQUATION" << rt::nl;
      while (true) {
        f.first = diameter(x, "ENTER UPSTREAM PIPE DIAMETER. ", f.first);
        if (keyboard) c << rt::nl;
        f.second = diameter(x, "ENTER DOWNSTREAM PIPE DIAMETER. ", f.second);
        if (!keyboard || lossline_diametersFitType(type, f.first, f.second)) break;
        c << lossline_diameterOrderMessage(type) << rt::nl << "TRY AGAIN!" << rt::nl;
      }
      p << rt::nl << "INPUT DATA" << rt::nl;
      p << rt::tab(10) << "DISCHARGE IN PIPE        = " << x.st.Q << "  " << x.u.discharge << rt::nl;
      p << rt::tab(10) << "UPSTREAM PIPE DIAMETER   = " << f.first << "  " << L << rt::nl;
      p << rt::tab(10) << "DOWNSTREAM PIPE DIAMETER = " << f.second << "  " << L << rt::nl;
      FittingResult r = compute(x, type, f);
      p << rt::nl << "OUTPUT DATA" << rt::nl;
      p << rt::tab(10) << "DOWNSTREAM VELOCITY     = " << r.V << "  " << x.u.velocity << rt::nl;
      p << rt::tab(10) << "CONTRACTION COEFFICIENT = " << r.Cc << rt::nl;
      p << rt::tab(10) << "HEADLOSS/FITTING        = " << r.h << "  " << L << rt::nl;
      p << rt::tab(10) << "NUMBER OF FITTINGS      = " << f.n << rt::nl;
      lossline_addTotal(x.st.typeTotal, type, r.total);
      break;
    }
    case 6: {
      p << rt::nl << "HEAD LOSS FOR VALVES AND BENDS" << rt::nl;
      if (keyboard) {
        c << rt::nl << "ENTER THE APPROPRIATE K VALUE FROM THE BELOW LIST" << rt::nl << dashes(49) << rt::nl
          << "  FITTING                                K" << rt::nl << dashes(49) << rt::nl;
        for (const char* line : kKList) c << line << rt::nl;
        c << dashes(50) << rt::nl << rt::nl;
        f.first = x.s.askNum("ENTER CORRECT K VALUE. ");
      }
      p << rt::nl << "INPUT DATA" << rt::nl;
      p << rt::tab(10) << "K                        = " << f.first << rt::nl;
      c << rt::nl;
      f.second = diameter(x, "ENTER DOWNSTREAM PIPE DIAMETER. ", f.second);
      p << rt::tab(10) << "DOWNSTREAM PIPE DIAMETER = " << f.second << "  " << L << rt::nl;
      FittingResult r = compute(x, type, f);
      p << rt::nl << "OUTPUT DATA" << rt::nl;
      outputLines(x, "DOWNSTREAM VELOCITY = ", r, "HEADLOSS/FITTING    = ", "NUMBER OF FITTINGS  = ", f.n);
      lossline_addTotal(x.st.typeTotal, type, r.total);
      break;
    }
    default:
      break;
  }
}

}  // namespace

const char* lossline_diameterOrderMessage(int type) {
  return type == 4 ? "A SUDDEN ENLARGEMENT NEEDS A DOWNSTREAM DIAMETER AT LEAST THE UPSTREAM ONE."
                   : "A SUDDEN CONTRACTION NEEDS A DOWNSTREAM DIAMETER NO LARGER THAN THE UPSTREAM.";
}

void lossline_fittings(rt::Session& s, LosslineState& st) {
  rt::Out& c = s.con();
  rt::Out& p = s.lpt();
  if (!st.fileMode) {
    while (true) {
      float nk = s.askNum("ENTER THE NUMBER OF DIFFERENT TYPES OF FITTINGS, ");
      st.NK = rt::rt_nearest(nk);
      if (st.NK >= 0 && st.NK <= kMaxKinds) break;
      c << "YOU CAN ONLY ENTER 0 THROUGH 10 TYPES OF FITTINGS. TRY AGAIN!" << rt::nl;
    }
  }
  // Every run sums its own kinds; a rerun starts from nothing.
  st.typeTotal.fill(0);
  p << rt::nl << dashes(49) << rt::nl << "HEAD LOSS FOR FITTINGS" << rt::nl << dashes(52) << rt::nl << rt::nl;
  Context x{s, st, lossline_units(st.U), 0};
  for (int k = 1; k <= st.NK; ++k) {
    x.k = k;
    FittingKind& f = st.kind[static_cast<size_t>(k - 1)];
    if (!st.fileMode) c << "LOCAL LOSSES FOR PIPE FITTINGS" << rt::nl;
    int type = 0;
    while (true) {
      if (!st.fileMode) {
        c << rt::nl << "ENTER TYPE OF FITTING" << rt::nl << dashes(34) << rt::nl;
        for (const char* line : kMenu) c << line << rt::nl;
        c << rt::nl;
        f.type = s.askNum("ENTER DESIRED NUMBER. ");
        c << rt::nl;
        f.n = s.askNum("HOW MANY FITTINGS OF THIS TYPE? ");
        c << rt::nl << rt::nl;
        p << rt::nl;
      }
      p << rt::nl << dashes(13) << rt::nl << rt::nl;
      type = rt::rt_nearest(f.type);
      if (type >= 1 && type <= kTypes) break;
      if (st.fileMode) s.fail("YOU CAN ONLY ENTER 1 THROUGH 6.  TRY AGAIN!");
      c << "YOU CAN ONLY ENTER 1 THROUGH 6.  TRY AGAIN!" << rt::nl;
    }
    kind(x, type, f);
    c << rt::nl;
  }
  c << rt::nl << rt::nl;
}

}  // namespace lossline
