// loopflow_dialog.cpp -- the questions of a loopflow run and the reading of
// its data file, in the order of the data file's sections: settings,
// elements, loops, known junction heads, head paths.
//
// Glossary:
//   answer     the reply to "WILL YOU ENTER DATA FROM A DATA FILE? (Y/N)"
//   kFile      the channel the data file is read on
//   word       the type word of an element record, or the word opening a
//              loop ("LL"), junction head ("JE") or head path ("HP") record
//   refusal    why a record is not taken (see loopflow_input.h)

#include "loopflow_dialog.h"

#include "loopflow_heads.h"
#include "loopflow_hydraul.h"
#include "loopflow_input.h"
#include "loopflow_report.h"
#include "rt_format.h"

namespace loopflow {

const rt::ProgramInfo loopflow_info = {
    "loopflow",
    "Flows in a looped pipe network by successive loop corrections, then junction heads along head paths.",
    "Dialogue: Y or y reads the whole network from a data file; N or n types it at\n"
    "the prompts; any other answer asks for a data file too, but only the junction\n"
    "number and head of each known-head record are read from it, the rest is typed.\n"
    "Then the units (SI or METRIC for SI, EN, ENGLISH or US for English, in any\n"
    "case), the number of iterations, the flow tolerance and the kinematic\n"
    "viscosity; the element records; the loop records; the known junction heads;\n"
    "the head path records.\n"
    "\n"
    "Data file (values separated by commas or line ends), in this order:\n"
    "  units, iterations, tolerance, viscosity\n"
    "  element records, then END:  HW or DW, element no., flow, length, diameter,\n"
    "      C (HW) or roughness (DW);  PS, element no., 0, head drop;\n"
    "      PU, element no., discharge, delta Q, heads at 0, dQ, 2dQ and 3dQ\n"
    "  loop records, then END:  LL and 15 numbers (count, signed element numbers,\n"
    "      next count, ...; a count of 0 ends the list)\n"
    "  known heads, then END:  JE, junction no., head\n"
    "  head paths, then END:  HP and 15 numbers (J0, E1, J1, ...; 0 ends a path,\n"
    "      two zeros end the list)\n"
    "Type words are upper case; any other word (hw too) is refused, as is any\n"
    "other units word: typed, it is asked again; from the data file, the run\n"
    "stops naming the file and the line. Each pipe uses its own law's flow\n"
    "exponent (1.852 HW, 2 DW).\n"
    "\n"
    "Warnings (status stays 0): a balancing that runs out of iterations with the\n"
    "corrections still at or above the tolerance prints *** NOT BALANCED ... ***\n"
    "and names each DW pipe within 5 % of Re 2000, where the friction law jumps;\n"
    "a pump whose flow is outside 0 to 3 delta Q, or where its cubic rises, gets\n"
    "*** PUMP n RUNS OUTSIDE ITS CURVE ***. Both on the printer and the console.\n"
    "\n"
    "Limits: element and junction numbers 1 to 100, 33 loop records, 20 elements\n"
    "in a loop, 16 head path records closed by two zeros within their 240\n"
    "numbers. A zero or negative diameter, C or roughness, a zero delta Q, a\n"
    "viscosity not above zero with a DW pipe, or values whose coefficients\n"
    "overflow are refused with a message: a typed record is then entered again,\n"
    "a data file record stops the run. A loop list or head path list beyond the\n"
    "limits, and flows or heads that diverge, stop the run with a message on the\n"
    "console and the printer. The number of iterations is rounded and limited to\n"
    "1000. After the head path records the list positions from 101 to the next\n"
    "free one are printed as IX( ... ) lines (none for fewer than seven records).\n"
    "The banner's pause is a short fixed delay, made only when the console is a\n"
    "terminal.\n",
    true};

namespace {

constexpr int kFile = 1;

// One run's session and network.
struct Dialog {
  rt::Session& s;
  Network net;
};

std::string word(Dialog& d, std::string_view prompt) {
  return d.net.fromFile ? d.s.readText(kFile) : d.s.askText(prompt);
}

float number(Dialog& d, std::string_view prompt) {
  return d.net.fromFile ? d.s.readNum(kFile) : d.s.askNum(prompt);
}

// Several numbers: from the file one after another, or on one typed line.
template <typename... T>
void numbers(Dialog& d, bool fromFile, std::string_view prompt, T*... v) {
  if (fromFile)
    ((*v = d.s.readNum(kFile)), ...);
  else
    d.s.input(prompt, {v...});
}

// A refused record: typed, it is entered again (returns false); read from
// the data file, the run stops with the reason on the printer too. A word
// no record can start with also names the file and line on stderr.
bool taken(Dialog& d, const Refusal& refusal, bool fromFile, bool nameLine = false) {
  if (refusal.empty()) return true;
  if (fromFile) {
    d.s.tell(refusal);
    d.s.tell("THE DATA FILE RECORD CANNOT BE USED. RUN STOPPED.");
    if (nameLine) d.s.dataError(kFile, refusal);
    d.s.stop(rt::kExitError);
  }
  d.s.con() << refusal << rt::nl << "RECORD NOT TAKEN." << rt::nl;
  return false;
}

[[noreturn]] void fail(Dialog& d, const std::string& message) {
  d.s.tell(message);
  d.s.fail("RUN STOPPED.");
}

void readSettings(Dialog& d) {
  std::string U;
  float iterations = 0, tolerance = 0, nu = 0;
  if (d.net.fromFile) {
    U = d.s.readText(kFile);
    // Checked before the numbers, so the stop names the word's line.
    if (loopflow_units(U) == Units::Unknown) taken(d, loopflow_unknownUnits(U), true, true);
    numbers(d, true, "", &iterations, &tolerance, &nu);
  } else {
    while (true) {
      d.s.con() << "UNITS (SI OR EN), NO. OF ITERATIONS, TOLERANCE, &" << rt::nl
                << "    KINEMATIC VISCOSITY, SEPERATE BY COMMAS" << rt::nl;
      d.s.input("", {&U, &iterations, &tolerance, &nu});
      if (loopflow_units(U) != Units::Unknown) break;
      d.s.con() << loopflow_unknownUnits(U) << rt::nl;
    }
  }
  loopflow_setSettings(d.net, U, iterations, tolerance, nu);
  loopflow_printSettings(d.s, d.net);
  if (iterations >= kMaxIterations + 0.5f)
    d.s.con() << "NO. OF ITERATIONS LIMITED TO " << std::to_string(kMaxIterations) << "." << rt::nl;
}

void readElements(Dialog& d) {
  const bool file = d.net.fromFile;
  while (true) {
    std::string type = word(d, "ENTER ELEMENT TYPE OR 'END' ");
    if (loopflow_isEnd(type)) return;
    int kind = loopflow_kindCode(type);
    // An unknown word is refused before its values: how many it has is unknown.
    if (kind == kUndefined) {
      taken(d, loopflow_unknownType(type), file, true);
      continue;
    }
    if (kind == kPS) {
      float N = 0, Q = 0, hd = 0;
      numbers(d, file, "ENTER ELEMENT NO., ZERO, AND HEAD DROP OVER PSEUDO LOOP. ", &N, &Q, &hd);
      if (taken(d, loopflow_addPseudo(d.net, N, Q, hd), file)) loopflow_printPseudo(d.s, N, hd);
    } else if (kind == kPU) {
      float N = 0, Q = 0, dQ = 0, h0 = 0, h1 = 0, h2 = 0, h3 = 0;
      if (!file) d.s.con() << "ENTER ELEMENT NO., DISCHARGE, DELTA Q, AND FOUR" << rt::nl;
      numbers(d, file, "CORRESPONDING PUMP CURVE HEAD VALUES. ", &N, &Q, &dQ, &h0, &h1, &h2, &h3);
      if (taken(d, loopflow_addPump(d.net, N, Q, dQ, h0, h1, h2, h3), file))
        loopflow_printPump(d.s, d.net, loopflow_index(N, kElements), dQ, h0, h1, h2, h3);
    } else {
      float N = 0, Q = 0, L = 0, D = 0, C = 0;
      numbers(d, file, "ENTER ELEM. NO., FLOW, LENGTH, DIA., AND COEF. ", &N, &Q, &L, &D, &C);
      if (taken(d, loopflow_addPipe(d.net, kind, N, Q, L, D, C), file))
        loopflow_printPipe(d.s, N, Q, L, D, C);
    }
  }
}

void readLoops(Dialog& d) {
  loopflow_printLoopHeading(d.s);
  while (true) {
    std::string w = word(d, "ENTER 'LL' OR 'END'. ");
    if (loopflow_isEnd(w)) return;
    Refusal full = loopflow_startLoopRecord(d.net);
    // The file's loop numbers so far stand on one open printer line.
    if (!full.empty() && d.net.fromFile) loopflow_printEndOfLine(d.s);
    if (!taken(d, full, d.net.fromFile)) continue;
    for (int k = 0; k < kRecordNumbers; ++k) {
      float x = number(d, "ENTER NUMBER. FILL IN WITH ZEROS IF NEEDED. ");
      loopflow_putLoopNumber(d.net, x);
      if (d.net.fromFile) loopflow_printListNumber(d.s, x);
    }
  }
}

void balance(Dialog& d) {
  loopflow_printBalanceStart(d.s);
  Refusal bad = loopflow_checkLoops(d.net);
  if (!bad.empty()) fail(d, bad);
  const int count = loopflow_iterationCount(d.net);
  bool balanced = false;
  float last = 0;
  for (int iteration = 1; iteration <= count; ++iteration) {
    d.s.con() << "WORKING TO BALANCE LOOPS" << rt::nl;
    std::optional<float> sum = loopflow_correctLoops(d.net);
    if (!sum)
      fail(d, "THE LOOP CORRECTIONS DIVERGE IN ITERATION " + std::to_string(iteration) +
                  "; THE FLOWS CANNOT BE BALANCED.");
    loopflow_printIteration(d.s, iteration, *sum);
    last = *sum;
    if (*sum < d.net.tolerance) {
      balanced = true;
      break;
    }
  }
  // A last sum of 0 corrected nothing: the loops balance whatever the
  // tolerance. Without an iteration, any loop is left as typed.
  bool loopsLeft = count > 0 ? last > 0 : d.net.loop(1) != 0;
  if (!balanced && loopsLeft) {
    d.s.tell("*** NOT BALANCED: FLOW CORRECTIONS STILL ABOVE THE TOLERANCE ***");
    for (int e = 1; e <= kElements; ++e)
      if (d.net.kind(e) == kDW && loopflow_nearLaminarLimit(d.net, e))
        d.s.tell("DW PIPE " + std::to_string(e) +
                 " RUNS AT RE = " + rt::rt_formatGeneralBare(loopflow_reynolds(d.net, e)) +
                 ", WHERE ITS FRICTION LAW JUMPS AT RE = 2000");
  }
  loopflow_printOutputHeading(d.s);
}

void readKnownHeads(Dialog& d) {
  while (true) {
    std::string w = word(d, "ENTER 'JE' OR 'END'. ");
    if (loopflow_isEnd(w)) return;
    float J = 0, H = 0;
    // Whenever a data file is open, the junction and head come from it.
    numbers(d, d.net.fileOpened, "ENTER JUNCTION NO. AND HEAD. ", &J, &H);
    taken(d, loopflow_setKnownHead(d.net, J, H), d.net.fileOpened);
  }
}

void readHeadPaths(Dialog& d) {
  while (true) {
    std::string w = word(d, "ENTER 'HP' OR 'END'.");
    if (loopflow_isEnd(w)) return;
    if (!taken(d, loopflow_startPathRecord(d.net), d.net.fromFile)) continue;
    loopflow_printPathHeading(d.s, w);
    if (!d.net.fromFile)
      d.s.con() << "HEAD CALCULATION PATH MUST START WITH KNOWN JUNCTION" << rt::nl
                << "ELEVATION AND ALTERNATE JUNCTIONS AND ELEMENTS." << rt::nl
                << "THESE MUST BE ENTERED IN ROWS OF 8 NUMBERS.  USE ZEROS" << rt::nl
                << "TO FILL OUT THE LINE AFTER LAST NUMBER IS ENTERED." << rt::nl;
    for (int k = 0; k < kRecordNumbers; ++k) {
      float x = number(d, "ENTER PATH (JUNCTION OR ELEMENT) NO. ");
      loopflow_putPathNumber(d.net, x);
      loopflow_printListNumber(d.s, x);
    }
    loopflow_printEndOfLine(d.s);
  }
}

}  // namespace

void loopflow_run(rt::Session& s) {
  Dialog d{s, {}};
  s.banner("RIVERWORKS");
  loopflow_printTitle(s);
  s.con() << rt::nl << "PLEASE WAIT. INITIALIZING." << rt::nl;
  s.lpt() << rt::nl;
  loopflow_init(d.net);

  std::string answer = s.askText("WILL YOU ENTER DATA FROM A DATA FILE? (Y/N) ");
  d.net.fromFile = answer == "Y" || answer == "y";
  d.net.fileOpened = answer != "N" && answer != "n";
  if (d.net.fileOpened) {
    std::string name = s.askText("ENTER DATA FILE NAME. ");
    s.open(kFile, name, rt::FileMode::Input);
  }

  readSettings(d);
  readElements(d);
  readLoops(d);
  // Typed without a single loop record, there is nothing to balance.
  if (d.net.fromFile || d.net.loopRecords > 0) balance(d);
  loopflow_printElementFlows(s, d.net);
  for (int e = 1; e <= kElements; ++e)
    if (d.net.kind(e) == kPU && loopflow_pumpOutsideCurve(d.net, e))
      s.tell("*** PUMP " + std::to_string(e) + " RUNS OUTSIDE ITS CURVE ***");

  readKnownHeads(d);
  readHeadPaths(d);
  loopflow_printPathListing(s, d.net);
  std::string bad = loopflow_walkPaths(d.net);
  if (!bad.empty()) fail(d, bad);
  loopflow_printJunctionHeads(s, d.net);
  if (d.net.fileOpened) s.close(kFile);
}

}  // namespace loopflow
