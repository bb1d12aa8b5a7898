// peakstat_dialog.cpp -- the questions of a peakstat run, the data file
// input, the skew choice, the probabilities and K values, and the run loop.
//
// Glossary:
//   mode       answer to the data file question; "N" or "n" means keyboard
//   channel 1  the flood data file, open from its naming to the end of run
//   channel 2  the printer device "LPT1:", open while a deviate is computed
//   choice     skew choice: 1 calculated, 2 weighted, 3 another skew
//   typed      the user types K values instead of having them computed

#include "peakstat_dialog.h"

#include <cmath>
#include <span>
#include <string>

#include "peakstat_report.h"
#include "peakstat_state.h"
#include "peakstat_stats.h"

namespace peakstat {

const rt::ProgramInfo peakstat_info = {
    "peakstat",
    "Flood flow frequency analysis of up to 100 annual peaks by the log-Pearson type III distribution.",
    "Dialogue: a run title; whether the floods come from a data file (any answer\n"
    "but N or n) or the keyboard; the plotting formula parameters A, B of\n"
    "P = (M-A)/(N-A-B+1) (0,0 gives Weibull positions); the floods; then the skew\n"
    "to adopt (1 calculated, 2 weighted with a generalized skew, 3 another), and\n"
    "exceedence probabilities (0 ends the list) with computed or typed K values.\n"
    "The printer gets the floods, sorted with their plotting positions, the flood\n"
    "flow at each probability and the statistics of the base-10 logs. Answer N\n"
    "or n to ARE YOU FINISHED? for another run; the generalized skew is kept.\n"
    "\n"
    "Data file: the flood flows only, separated by commas or line ends, read to\n"
    "its end; it is reopened for every run that uses one.\n"
    "\n"
    "Limits: 3 to 100 floods, each greater than zero; 49 probabilities. A typed\n"
    "number of years outside 3..100 (a fraction is rounded), a typed flood of\n"
    "zero or less, or an N-A-B+1 of zero is refused with a message and asked\n"
    "again. A data file with fewer than 3 or more than 100 floods or with a\n"
    "flood of zero or less, and floods that are all equal (no spread of the\n"
    "logs) end the run with a message (status 1). Skew choices other than\n"
    "exactly 1, 2 or 3 show the menu again.\n"
    "A probability must lie above 0 and below 1: one outside is refused with a\n"
    "message and asked again (with computed K its three error lines also go to\n"
    "the printer and the console; it gets no row). A probability too close to 0\n"
    "or 1 for single precision is refused and asked again, as is a probability\n"
    "or K value whose flood flow is too large to print. Any other K is used as\n"
    "typed. The generalized skew is printed only by a run that weights with it.\n",
    true};

namespace {

bool isNo(const std::string& a) { return a == "N" || a == "n"; }
bool isYes(const std::string& a) { return a == "Y" || a == "y"; }

void askPlottingParameters(rt::Session& s, State& st) {
  s.con() << "ENTER PARAMETERS 'A' & 'B' FOR PLOTTING FORMULA. SEPERATE BY COMMA." << rt::nl;
  s.input("P=(M-A)/(N-A-B+1) ", {&st.A, &st.B});
}

// The floods of a data file on channel 1, read to its end.
void readFileFloods(rt::Session& s, State& st) {
  int count = 0;
  while (!s.eof(1)) {
    if (count == kMaxFloods) {
      s.con() << "THE DATA FILE HOLDS MORE THAN 100 FLOODS; AT MOST 100 CAN BE ANALYZED." << rt::nl;
      s.stop(rt::kExitError);
    }
    float Q = s.readNum(1);
    ++count;
    if (!(Q > 0)) {
      // Two lines: a wide value would carry one line past the console width.
      s.con() << "FLOOD " << rt::rt_formatGeneralBare(count) << " OF THE DATA FILE IS "
              << rt::rt_formatGeneralBare(Q) << ":" << rt::nl;
      s.con() << "EVERY FLOOD MUST BE GREATER THAN ZERO." << rt::nl;
      s.stop(rt::kExitError);
    }
    st.Q[static_cast<size_t>(count - 1)] = Q;
    peakstat_printFileFlood(s.lpt(), Q);
  }
  if (count < 3) {
    s.con() << "THE DATA FILE HOLDS " << rt::rt_formatGeneralBare(count) << " FLOODS; AT LEAST 3 ARE NEEDED."
            << rt::nl;
    s.stop(rt::kExitError);
  }
  st.N = count;
  st.Ncopy = count;
  peakstat_printSortedHeading(s.lpt());
}

void readTypedFloods(rt::Session& s, State& st) {
  int N = 0;
  while (true) {
    N = rt::rt_nearest(s.askNum("ENTER NUMBERS OF YEARS OF RECORD. "));
    if (N >= 3 && N <= kMaxFloods) break;
    s.con() << "THE NUMBER OF YEARS MUST BE FROM 3 TO 100." << rt::nl;
  }
  st.N = N;
  st.Ncopy = N;
  for (int i = 1; i <= N; ++i) {
    float Q = 0;
    while (true) {
      s.con() << "ENTER FLOOD FOR YEAR " << i << rt::nl;
      Q = s.askNum("");
      if (Q > 0) break;
      s.con() << "A FLOOD MUST BE GREATER THAN ZERO. ENTER IT AGAIN." << rt::nl;
    }
    st.Q[static_cast<size_t>(i - 1)] = Q;
    peakstat_printTypedFlood(s.lpt(), Q);
  }
}

// A and B asked again while they give no printable plotting positions.
void checkPlottingParameters(rt::Session& s, State& st) {
  while (true) {
    const float denominator = static_cast<float>(st.N) - st.A - st.B + 1.0f;
    bool finite = std::isfinite(denominator);
    for (int m = 1; m <= st.N; ++m)
      if (!std::isfinite(peakstat_plottingPosition(m, st.N, st.A, st.B))) finite = false;
    if (denominator != 0 && finite) return;
    if (denominator == 0)
      s.con() << "N-A-B+1 IS ZERO FOR N = " << rt::rt_formatGeneralBare(st.N) << ": ENTER OTHER PARAMETERS."
              << rt::nl;
    else
      s.con() << "THESE PARAMETERS GIVE NO PRINTABLE PLOTTING POSITIONS: ENTER OTHERS." << rt::nl;
    askPlottingParameters(s, st);
  }
}

void computeStatistics(rt::Session& s, State& st) {
  s.lpt() << rt::nl;
  std::optional<LogStats> stats =
      peakstat_logStatistics(std::span<const float>(st.Q.data(), static_cast<size_t>(st.N)));
  if (!stats) {
    s.con() << "ALL FLOODS HAVE THE SAME LOGARITHM: THE STANDARD DEVIATION OF THE LOGS" << rt::nl;
    s.con() << "IS ZERO AND THEIR SKEW IS UNDEFINED. NO ANALYSIS IS POSSIBLE." << rt::nl;
    s.stop(rt::kExitError);
  }
  st.mean = stats->mean;
  st.S = stats->S;
  st.G = stats->G;
  st.MSE = peakstat_skewMSE(st.G, st.N);
  s.con() << rt::nl;
}

void chooseSkew(rt::Session& s, State& st) {
  s.con() << "CALCULATED SKEW IS " << st.G << rt::nl << rt::nl;
  st.weighted = false;
  while (true) {
    s.con() << "IF YOU WANT TO USE CALCULATED SKEW . . . . . . . ENTER 1." << rt::nl;
    s.con() << "IF YOU WANT TO USE THE WRC WEIGHTED SKEW . . . . ENTER 2." << rt::nl;
    s.con() << "IF YOU WANT TO USE ANOTHER SKEW. . . . . . . . . ENTER 3." << rt::nl << rt::nl;
    const float choice = s.askNum("ENTER CHOICE. ");
    s.con() << rt::nl;
    if (choice == 1) {
      st.Ga = st.G;
      return;
    }
    if (choice == 2) {
      const double Gg = s.askDbl("ENTER WRC GENERALIZED SKEW FOR THE STATION. ");
      const double Ga = peakstat_weightedSkew(st.G, st.MSE, Gg);
      if (std::isfinite(Ga)) {
        st.Gg = Gg;
        st.Ga = Ga;
        st.weighted = true;
        return;
      }
      s.con() << "THE WEIGHTED SKEW CANNOT BE COMPUTED FROM THESE SKEWS." << rt::nl << rt::nl;
      continue;
    }
    if (choice == 3) {
      st.Ga = s.askDbl("ENTER SKEW ");
      return;
    }
  }
}

// True when the user wants to type K values.
bool asksTypedK(rt::Session& s) {
  while (true) {
    s.con() << rt::nl;
    const std::string a = s.askText("DO YOU WANT TO ENTER K? (Y/N)");
    if (isYes(a)) return true;
    if (isNo(a)) return false;
  }
}

// The probability of the next place; 0 ends the list.
float askProbability(rt::Session& s) {
  s.con() << "ENTER DESIRED PROBABILITY FOR FLOOD FLOW CALCULATION." << rt::nl;
  return s.askNum("ENTER 'ZERO' WHEN FINISHED. ");
}

// An exceedence probability lies strictly between 0 and 1.
bool inOpenUnitRange(float P) { return P > 0 && P < 1; }

void refuseOutOfRange(rt::Session& s) {
  s.con() << "THE PROBABILITY MUST BE ABOVE 0 AND BELOW 1. ENTER ANOTHER PROBABILITY." << rt::nl;
}

void refuseFullList(rt::Session& s) {
  s.con() << "AT MOST 49 PROBABILITIES CAN BE USED. ENTER 'ZERO' TO FINISH." << rt::nl;
}

// The normal deviate of P into st.z, with its progress words and the
// printer device open for the error lines. False when P has no deviate
// that can be used (a probability outside 0..1, of 1, or one too close to
// 0 or 1).
bool normalDeviate(rt::Session& s, State& st, float P) {
  s.con() << "WORKING" << rt::nl;
  s.open(2, "LPT1:", rt::FileMode::Output);
  s.con() << "WORKING" << rt::nl;
  const Deviate d = peakstat_normalDeviate(P);
  bool usable = true;
  switch (d.kind) {
    case Deviate::Kind::Ok:
      st.z = d.z;
      break;
    case Deviate::Kind::OutOfRange:
      // The previous deviate would stand in for this one and give a row
      // that belongs to another probability: none is stored.
      peakstat_tellRangeError(s, d.x, P);
      refuseOutOfRange(s);
      usable = false;
      break;
    case Deviate::Kind::AtLimit:
      s.con() << "THIS PROBABILITY IS TOO CLOSE TO 0 OR 1: ITS NORMAL DEVIATE CANNOT BE" << rt::nl;
      s.con() << "COMPUTED. ENTER ANOTHER PROBABILITY." << rt::nl;
      usable = false;
      break;
  }
  s.con() << rt::nl << rt::nl;
  s.close(2);
  return usable;
}

// True when K gives a flood flow that can be printed; logQ is set.
bool flowFits(const State& st, float K, float& logQ) {
  logQ = peakstat_logFlow(st.mean, K, st.S);
  return std::isfinite(K) && std::isfinite(logQ) && std::isfinite(peakstat_flow(logQ));
}

void store(State& st, float P, float K, float logQ) {
  const size_t at = static_cast<size_t>(st.nP);
  st.P[at] = P;
  st.K[at] = K;
  st.logQ[at] = logQ;
  ++st.nP;
}

void computedK(rt::Session& s, State& st) {
  st.nP = 0;
  while (true) {
    const float P = askProbability(s);
    if (P == 0) break;
    if (st.nP == kMaxProbabilities) {
      refuseFullList(s);
      continue;
    }
    if (!normalDeviate(s, st, P)) continue;
    const float K = peakstat_frequencyFactor(st.z, st.Ga);
    float logQ = 0;
    if (!flowFits(st, K, logQ)) {
      s.con() << "THE FLOOD FLOW OF THIS PROBABILITY IS TOO LARGE TO PRINT." << rt::nl;
      continue;
    }
    store(st, P, K, logQ);
  }
  peakstat_printFlowReport(s.lpt(), st, false);
}

void typedK(rt::Session& s, State& st) {
  s.con() << rt::nl;
  st.nP = 0;
  while (true) {
    const float P = askProbability(s);
    s.con() << rt::nl;
    if (P == 0) break;
    if (st.nP == kMaxProbabilities) {
      refuseFullList(s);
      continue;
    }
    if (!inOpenUnitRange(P)) {
      refuseOutOfRange(s);
      continue;
    }
    float K = 0, logQ = 0;
    while (true) {
      s.con() << "ENTER 'K' VALUE FOR P = " << P << " & G = " << st.Ga << rt::nl;
      K = s.askNum("");
      s.con() << rt::nl << rt::nl;
      if (flowFits(st, K, logQ)) break;
      s.con() << "THE FLOOD FLOW OF THIS 'K' VALUE IS TOO LARGE TO PRINT." << rt::nl;
    }
    store(st, P, K, logQ);
  }
  peakstat_printFlowReport(s.lpt(), st, true);
}

// One run; true when the user asks for another.
bool runOnce(rt::Session& s, State& st) {
  const std::string title = s.askText("ENTER TITLE OF RUN. ");
  peakstat_printTitle(s.lpt(), title);
  const std::string mode = s.askText("WILL DATA BE READ FROM A DATA FILE? (Y/N) ");
  const bool fromFile = !isNo(mode);
  if (fromFile) {
    const std::string name = s.askText("ENTER NAME OF DATA FILE. ");
    s.open(1, name, rt::FileMode::Input);
  }
  askPlottingParameters(s, st);
  peakstat_printInputHeading(s.lpt());
  if (fromFile)
    readFileFloods(s, st);
  else
    readTypedFloods(s, st);
  checkPlottingParameters(s, st);

  for (int i = 1; i <= st.N; ++i) s.con() << "SORTING FLOODS" << rt::nl;
  peakstat_sortHighToLow(std::span<float>(st.Q.data(), static_cast<size_t>(st.N)));
  peakstat_printPositions(s.lpt(), st);

  computeStatistics(s, st);
  chooseSkew(s, st);
  const bool typed = asksTypedK(s);
  if (typed)
    typedK(s, st);
  else
    computedK(s, st);

  const std::string again = s.askText(typed ? "ARE YOU  FINISHED? (Y/N)" : "ARE YOU FINISHED? (Y/N)");
  s.close(1);
  return isNo(again);
}

}  // namespace

void peakstat_run(rt::Session& s) {
  State st;
  while (runOnce(s, st)) {
  }
}

}  // namespace peakstat
