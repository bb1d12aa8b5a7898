// pumpfit_report.cpp -- the step table, the fitted well-loss equation and
// the transmissivity, all on the printer.
//
// Glossary:
//   L          the printer
//   ESC        byte 27, the start of a printer control sequence (ESC/P):
//              ESC E / ESC F emphasised on / off, ESC S 0 superscript on,
//              ESC T superscript off; byte 15 / 18 condensed on / off
//   fit        the result of the fit of the steps (see pumpfit_fit.h)
//   rec        the result of the recovery analysis

#include "pumpfit_report.h"

#include <string>
#include <string_view>

#include "pumpfit_fit.h"

namespace pumpfit {

namespace {

const std::string kEquals(61, '=');
const std::string kRule(61, '_');
const std::string kEquals63(63, '=');
const std::string kRule63(63, '_');

// The ESC/P sequences of the equation line; ESC S takes a NUL argument.
constexpr std::string_view kEmphasisOn(
    "\x1b"
    "E",
    2);
constexpr std::string_view kEmphasisOffSuperscriptOn(
    "\x1b"
    "F"
    "\x1b"
    "S\0"
    "\x0f",
    6);
constexpr std::string_view kSuperscriptOff(
    "\x1b"
    "T"
    "\x12",
    3);

void working(rt::Session& s, int times) {
  for (int i = 0; i < times; ++i) s.con() << "WORKING" << rt::nl;
}

std::string fitMessage(const StepFit& fit) {
  switch (fit.status) {
    case FitStatus::EqualDischarges:
      return "THE DISCHARGES OF THE STEPS ARE ALL EQUAL: NO LINE CAN BE FITTED";
    case FitStatus::NegativeDischarge:
      return "A DISCHARGE IS NEGATIVE: NO EXPONENT CAN BE FITTED";
    case FitStatus::Singular:
      return "THE DISCHARGES DO NOT DETERMINE B AND C AT P = " +
             rt::rt_formatGeneralBare(static_cast<float>(fit.failedP));
    case FitStatus::Runaway:
      return "THE ERROR FALLS AS P GROWS UNTIL Q^P OVERFLOWS: NO EXPONENT FITS THE STEPS";
    case FitStatus::NoBest:
      return "NO TRIAL EXPONENT GAVE AN ERROR BELOW 1.7E+20";
    case FitStatus::TrialCap:
      return "THE EXPONENT SEARCH DID NOT END WITHIN " + std::to_string(kMaxTrials) + " TRIALS";
    default:
      return "THE FIT OVERFLOWS: CHECK THE DISCHARGES AND DRAWDOWNS";
  }
}

std::string recoveryMessage(const Recovery& rec) {
  switch (rec.status) {
    case RecoveryStatus::ZeroLastDischarge:
      return "THE DISCHARGE OF THE LAST STEP IS ZERO: NO TRANSMISSIVITY CAN BE COMPUTED";
    case RecoveryStatus::RatioNotPositive:
      return "THE TIME RATIO OF RECOVERY MEASUREMENT " + std::to_string(rec.failedJ) +
             " IS NOT POSITIVE: NO TRANSMISSIVITY";
    case RecoveryStatus::RatioOverflow:
      return "THE TIME RATIO OF RECOVERY MEASUREMENT " + std::to_string(rec.failedJ) +
             " OVERFLOWS: NO TRANSMISSIVITY";
    case RecoveryStatus::OneTimeRatio:
      return "FEWER THAN TWO DISTINCT TIME RATIOS: NO TRANSMISSIVITY CAN BE COMPUTED";
    case RecoveryStatus::NoDrawdownChange:
      return "THE RESIDUAL DRAWDOWN DOES NOT CHANGE WITH THE TIME RATIO: NO TRANSMISSIVITY";
    default:
      return "THE RECOVERY LINE OVERFLOWS: CHECK THE RECOVERY DATA";
  }
}

void stepTable(rt::Out& L, const PumpTest& p) {
  L << "******** STEP DRAWDOWN PUMP TEST ANALYSIS *********" << rt::nl << rt::nl << rt::nl;
  L << kEquals << rt::nl << p.title << rt::nl << kEquals << rt::nl << rt::nl;
  if (p.english()) {
    L << rt::tab(5) << "STEP   DISCHARGE   DRAWDOWN     TIME IN MINUTES SINCE" << rt::nl;
    L << rt::tab(14) << "(GPM)" << rt::tab(25) << "(FEET)       DISCHARGE INCREASED" << rt::nl;
  } else {
    L << rt::tab(5) << "STEP   DISCHARGE   DRAWDOWN    TIME IN MINUTES SINCE" << rt::nl;
    L << rt::tab(14) << "(LPS)" << rt::tab(25) << "(METERS)        DISCHARGE INCREASED" << rt::nl;
  }
  L << kRule << rt::nl;
  for (size_t i = 0; i < static_cast<size_t>(p.N); ++i) {
    L << rt::tab(6) << static_cast<int>(i + 1) << rt::tab(13) << p.Q[i] << rt::tab(25) << p.S[i]
      << rt::tab(42) << p.T[i] << rt::nl;
  }
  L << rt::nl;
}

// Returns false when the steps admit no fit: the message stands in place of
// the results, and the transmissivity, which does not depend on the fit,
// still follows.
bool fitSection(rt::Session& s, const PumpTest& p) {
  rt::Out& L = s.lpt();
  L << rt::nl;
  if (p.N == 2) {
    L << "ONLY TWO STEPS (DISCHARGES) WERE RUN, ASSUME LINEAR RELATIONSHIP" << rt::nl;
    L << "           BETWEEN Q AND S" << rt::nl << rt::nl << rt::nl;
  }
  StepFit fit = pumpfit_stepFit(p.q(), p.s());
  working(s, fit.trials);
  if (fit.status != FitStatus::Ok) {
    s.tell(fitMessage(fit));
    return false;
  }
  if (p.N == 2) s.con() << "D10 = " << static_cast<float>(fit.D10) << rt::nl;
  if (fit.concave) {
    L << rt::nl;
    L << "ANALYSIS YIELDS A CONCAVE CURVE. ASSUME A LINEAR RELATIONSHIP" << rt::nl;
    L << "                 BETWEEN Q AND S " << rt::nl;
    if (fit.zeroB || fit.zeroC) {
      L << "NOTE: B AND C MAY NOT BE NEGATIVE: THE LINE IS FITTED WITH "
        << (fit.zeroB && fit.zeroC ? "B = 0 AND C = 0"
            : fit.zeroB            ? "B = 0"
                                   : "C = 0")
        << rt::nl;
    }
    L << rt::nl;
  }
  const float B = static_cast<float>(fit.B), C = static_cast<float>(fit.C), P = static_cast<float>(fit.P);
  L << rt::nl;
  L << "OPTIMAL B = " << B << " OPTIMAL C = " << C << " OPTIMAL P = " << P << rt::nl;
  if (fit.unusualP) L << "NOTE: P IS OUTSIDE THE USUAL RANGE 1.5 TO 3.5" << rt::nl;
  L << rt::nl;
  L << "MINIMUM ERROR = " << fit.Emin << rt::nl;
  L << rt::nl << rt::nl;
  L << rt::tab(10) << rt::zone << "STEP DRAWDOWN EQUATION IS:" << rt::nl;
  L << rt::nl;
  L.bytes(kEmphasisOn);
  L << rt::tab(10) << "S = " << B << " Q + " << C << " Q";
  L.bytes(kEmphasisOffSuperscriptOn);
  L << P << rt::nl;
  L.bytes(kSuperscriptOff);  // no line end: the next output continues this line
  return true;
}

void recoverySection(rt::Session& s, const PumpTest& p) {
  rt::Out& L = s.lpt();
  L << rt::nl << rt::nl;
  L << "******** TRANSMISIVITY CALCULATION *********" << rt::nl << rt::nl;
  L << kEquals63 << rt::nl;
  L << "             TIME SINCE PUMP   RESIDUAL" << rt::nl;
  L << "             TURNED OFF (MIN)  DRAWDOWN (" << (p.english() ? "FEET" : "METERS") << ")" << rt::nl;
  L << kRule63 << rt::nl;
  for (size_t j = 0; j < static_cast<size_t>(p.NREC); ++j)
    L << rt::tab(20) << p.TR[j] << rt::tab(33) << p.SR[j] << rt::nl;
  L << rt::nl << rt::nl;
  L << "PUMP TURNED OFF AT " << p.TOFF << " MINUTES" << rt::nl;
  L << rt::nl << rt::nl;
  Recovery rec = pumpfit_recovery(p.q(), p.t(), p.TOFF, p.tr(), p.sr(), p.english());
  // One "WORKING" per time ratio computed, then one per point of the line.
  switch (rec.status) {
    case RecoveryStatus::ZeroLastDischarge:
      break;
    case RecoveryStatus::RatioNotPositive:
    case RecoveryStatus::RatioOverflow:
      working(s, rec.failedJ - 1);
      break;
    case RecoveryStatus::OneTimeRatio:
      working(s, p.NREC);
      break;
    default:
      working(s, 2 * p.NREC);
  }
  if (rec.status != RecoveryStatus::Ok) s.fail(recoveryMessage(rec));
  L << rt::nl;
  L << rt::nl;
  L << "*** TRANSMISIVITY BY JACOB'S APPROXIMATION ***" << rt::nl;
  if (p.english())
    L << "    " << rec.T << " GPD/FT (" << rec.Tother << " M^2/SEC)" << rt::nl;
  else
    L << "   " << rec.T << " M^2/SEC (" << rec.Tother << " GPD/FT)" << rt::nl;
  L << rt::nl;
}

}  // namespace

void pumpfit_report(rt::Session& s, const PumpTest& p) {
  rt::Out& L = s.lpt();
  stepTable(L, p);
  bool fitted = true;
  if (p.N < 2)
    L << "THIS IS A CONSTANT DISCHARGE TEST SINCE THERE IS ONLY ONE STEP" << rt::nl;
  else
    fitted = fitSection(s, p);
  if (p.hasRecovery()) recoverySection(s, p);
  if (!fitted) s.stop(rt::kExitError);
}

}  // namespace pumpfit
