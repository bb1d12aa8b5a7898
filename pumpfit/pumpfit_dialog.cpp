// pumpfit_dialog.cpp -- the program's description (--help), the questions
// of a step-drawdown run, the reading of its data file, and the messages
// that stand in for results the data do not admit.
//
// Glossary:
//   answer   the reply to "WILL YOU ENTER DATA FROM A FILE"; "Y" or "y"
//            selects the data file
//   kFile    the channel the data file is read on
//   count    a number of steps or measurements as typed (a real, rounded
//            to the nearest whole number)

#include "pumpfit_dialog.h"

#include <algorithm>
#include <string>

#include "pumpfit_run.h"

namespace pumpfit {

const rt::ProgramInfo info = {
    "pumpfit",
    "Step-drawdown pumping test: fit of the well-loss equation S = B Q + C Q^P and transmissivity "
    "from recovery data by Jacob's approximation.",
    "Dialogue: data from a file (Y or y) or from the keyboard: the title, the number\n"
    "of pumping steps (at most 10; 0 or less means no steps), the units code (1 =\n"
    "GPM and feet, any other value = LPS and metres), for each step its discharge,\n"
    "drawdown and the time in minutes since pumping began at which it started (0\n"
    "for the first), the time the pump was turned off, the number of recovery\n"
    "measurements (at most 40; fewer than 2 means none) and for each the time since\n"
    "the pump was turned off and the residual drawdown. Counts are rounded to the\n"
    "nearest whole number; a count above its limit is refused with a message and\n"
    "asked again.\n"
    "\n"
    "Data file (values separated by commas or line ends): title; N; units code;\n"
    "N lines Q, S, T; the time the pump was turned off; NREC; and, when NREC is 2\n"
    "or more, NREC lines of time since turn-off and residual drawdown. A count\n"
    "above its limit ends the run with a message.\n"
    "\n"
    "Two steps are fitted by a straight line (P = 0); more steps by a search over\n"
    "P, replaced by the straight line (with the notice ANALYSIS YIELDS A CONCAVE\n"
    "CURVE) when the last or the best trial gives a negative B or C. A trial within\n"
    "1E-06 of P = 1, where B and C are not determined, counts as a rise of the\n"
    "error (and, as the last trial, brings the straight line). That line is fitted\n"
    "with B and C not negative (with a NOTE when one is held at 0). A fitted P\n"
    "outside 1.5 to 3.5 is kept with a NOTE. The search gives up after 1000 trials.\n"
    "The transmissivity superposes the signed discharge increments of the steps.\n"
    "Data that admit no fit or no transmissivity (equal discharges, a negative\n"
    "discharge in the search, a zero last discharge, a time ratio that is not\n"
    "positive, fewer than two distinct time ratios, no change of the residual\n"
    "drawdown) give a message on the console and the printer and status 1; after\n"
    "a fit that fails the transmissivity is still computed.\n"
    "\n"
    "Figures (--figures DIR): stepdrawdown (the fitted equation and the measured\n"
    "steps) and, with recovery data, recovery (residual drawdown against t/t' with\n"
    "Jacob's line).\n",
    true};

namespace {

constexpr int kFile = 1;

const std::string kStepsRange =
    "THE NUMBER OF PUMPING STEPS MUST BE " + std::to_string(kMaxSteps) + " OR LESS";
const std::string kRecoveryRange =
    "THE NUMBER OF RECOVERY MEASUREMENTS MUST BE " + std::to_string(kMaxRecovery) + " OR LESS";

bool stepsInRange(int N) { return N <= kMaxSteps; }
// A count of 0 or less runs the step loop no times: the one-step report
// without a step line, as with no validation at all.
bool recoveryInRange(int NREC) { return NREC <= kMaxRecovery; }

[[noreturn]] void refuseFile(rt::Session& s, const std::string& message) {
  s.con() << message << rt::nl;
  s.stop(rt::kExitError);
}

void fromKeyboard(rt::Session& s, PumpTest& p) {
  rt::Out& c = s.con();
  p.title = s.askText("ENTER TITLE OF PUMP TEST ");
  c << rt::nl;
  while (true) {
    int N = rt::rt_nearest(s.askNumPlain("ENTER NUMBER OF PUMPING STEPS: "));
    if (stepsInRange(N)) {
      p.N = std::max(0, N);
      break;
    }
    c << kStepsRange << rt::nl;
  }
  c << rt::nl;
  c << "ENTER CORRECT DISCHARGE AND DRAWDOWN UNITS" << rt::nl;
  c << "       ENTER  1 FOR DISCHARGE IN GPM AND DRAWDOWN IN FEET" << rt::nl;
  c << "       ENTER  2 FOR DISCHARGE IN LPS AND DRAWDOWN IN METERS" << rt::nl;
  p.units = s.askNum("");
  c << rt::nl;
  c << "REMEMBER TIME FOR Q(1) & S(1) IS 0" << rt::nl;
  for (int I = 1; I <= p.N; ++I) {
    size_t i = static_cast<size_t>(I - 1);
    c << rt::nl;
    c << "ENTER Q(" << I << "), S1(" << I << "), AND TIME.  SEPERATE BY A COMMA" << rt::nl;
    s.input("", {&p.Q[i], &p.S[i], &p.T[i]});
  }
  c << rt::nl;
  p.TOFF = s.askNum("ENTER TIME PUMP TURNED OFF ");
  c << rt::nl;
  c << " ENTER THE NUMBER OF RECOVERY MEASUREMENTS" << rt::nl;
  while (true) {
    p.NREC = rt::rt_nearest(s.askNum("IF NO RECOVERY DATA, ENTER ZERO OR [CR] "));
    if (recoveryInRange(p.NREC)) break;
    c << kRecoveryRange << rt::nl;
  }
  if (!p.hasRecovery()) return;
  for (int J = 1; J <= p.NREC; ++J) {
    size_t j = static_cast<size_t>(J - 1);
    c << rt::nl;
    c << "   ENTER TIME SINCE PUMP WAS TURNED OFF " << rt::nl;
    c << " AND ENTER RESIDUAL DRAWDOWN FOR MEASUREMENT " << J << rt::nl;
    c << "       REMEMBER TO SEPERATE THEM BY A COMMA" << rt::nl;
    s.input("", {&p.TR[j], &p.SR[j]});
  }
}

void fromFile(rt::Session& s, PumpTest& p) {
  std::string name = s.askTextPlain("ENTER FILE NAME. ");
  s.open(kFile, name, rt::FileMode::Input);
  p.title = s.readText(kFile);
  int N = rt::rt_nearest(s.readNum(kFile));
  if (!stepsInRange(N)) refuseFile(s, kStepsRange);
  p.N = std::max(0, N);
  p.units = s.readNum(kFile);
  for (size_t i = 0; i < static_cast<size_t>(p.N); ++i) {
    p.Q[i] = s.readNum(kFile);
    p.S[i] = s.readNum(kFile);
    p.T[i] = s.readNum(kFile);
  }
  p.TOFF = s.readNum(kFile);
  p.NREC = rt::rt_nearest(s.readNum(kFile));
  if (!recoveryInRange(p.NREC)) refuseFile(s, kRecoveryRange);
  if (p.hasRecovery()) {
    for (size_t j = 0; j < static_cast<size_t>(p.NREC); ++j) {
      p.TR[j] = s.readNum(kFile);
      p.SR[j] = s.readNum(kFile);
    }
  }
  s.close(kFile);
}

}  // namespace

PumpTest input(rt::Session& s) {
  PumpTest p;
  std::string answer = s.askTextPlain("WILL YOU ENTER DATA FROM A FILE ?(Y/N)");
  if (answer == "Y" || answer == "y")
    fromFile(s, p);
  else
    fromKeyboard(s, p);
  return p;
}

std::string message(Fault fault, double failedP, int failedJ) {
  switch (fault) {
    case Fault::None:
      return {};
    case Fault::TooFewSteps:  // the report asks for no fit then
    case Fault::FitOverflow:
      return "THE FIT OVERFLOWS: CHECK THE DISCHARGES AND DRAWDOWNS";
    case Fault::EqualDischarges:
      return "THE DISCHARGES OF THE STEPS ARE ALL EQUAL: NO LINE CAN BE FITTED";
    case Fault::NegativeDischarge:
      return "A DISCHARGE IS NEGATIVE: NO EXPONENT CAN BE FITTED";
    case Fault::Singular:
      return "THE DISCHARGES DO NOT DETERMINE B AND C AT P = " +
             rt::rt_formatGeneralBare(static_cast<float>(failedP));
    case Fault::Runaway:
      return "THE ERROR FALLS AS P GROWS UNTIL Q^P OVERFLOWS: NO EXPONENT FITS THE STEPS";
    case Fault::NoBest:
      return "NO TRIAL EXPONENT GAVE AN ERROR BELOW 1.7E+20";
    case Fault::TrialCap:
      return "THE EXPONENT SEARCH DID NOT END WITHIN " + std::to_string(kMaxTrials) + " TRIALS";
    case Fault::ZeroLastDischarge:
      return "THE DISCHARGE OF THE LAST STEP IS ZERO: NO TRANSMISSIVITY CAN BE COMPUTED";
    case Fault::RatioNotPositive:
      return "THE TIME RATIO OF RECOVERY MEASUREMENT " + std::to_string(failedJ) +
             " IS NOT POSITIVE: NO TRANSMISSIVITY";
    case Fault::RatioOverflow:
      return "THE TIME RATIO OF RECOVERY MEASUREMENT " + std::to_string(failedJ) +
             " OVERFLOWS: NO TRANSMISSIVITY";
    case Fault::OneTimeRatio:
      return "FEWER THAN TWO DISTINCT TIME RATIOS: NO TRANSMISSIVITY CAN BE COMPUTED";
    case Fault::NoDrawdownChange:
      return "THE RESIDUAL DRAWDOWN DOES NOT CHANGE WITH THE TIME RATIO: NO TRANSMISSIVITY";
    case Fault::RecoveryOverflow:
      return "THE RECOVERY LINE OVERFLOWS: CHECK THE RECOVERY DATA";
  }
  return {};
}

}  // namespace pumpfit
