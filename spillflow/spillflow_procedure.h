// spillflow_procedure.h -- one side-weir run after its data are typed:
// depths, flow classification and the procedure of each flow type,
// printing as it goes, as the users' reports show it (each profile's table
// follows the lines of the procedure that computed it).
//
// Glossary:
//   State           the program's whole state: the run data, the title and
//                   the working values the run's routines share
//   sectionQ, sectionB   discharge and bottom width the critical-depth,
//                   normal-depth and weir-summary routines work on
//   summarySides    weir sides counted in the weir-summary routine's area
//   printSwitch     1 once the subcritical search has converged
//   s               direction: -1 upstream (subcritical), +1 downstream
//   stepCounter     steps taken; below 10 a step is DELX / 10
//   startDepth, startQ   start section of the next profile
//   yc, yn          last critical and normal depths computed
//   outcome         1 the last profile reached the weir's end, 100 it
//                   stopped at critical depth
//   endDepth, endQ  depth and discharge last computed in the last profile
//   weirSoFar       Q0 minus the discharge at the last completed step
//   tables          the section tables the run printed, for its figure
#pragma once

#include <string>
#include <vector>

#include "rt_session.h"
#include "spillflow_hydraulics.h"
#include "spillflow_report.h"

namespace spillflow {

struct State {
  std::string title;
  RunData d;
  float sectionQ = 0, sectionB = 0, summarySides = 0;
  float g = kG;
  int printSwitch = 0;
  float s = -1;
  int stepCounter = 0;
  float startDepth = 0, startQ = 0;
  float yc = 0, yn = 0;
  int outcome = kReachedEnd;
  float endDepth = 0, endQ = 0;
  float weirSoFar = 0;
  std::vector<PrintedTable> tables;
};

// Prints the run's report on the printer (the data in st.d, the title in
// st.title) and computes it. A run that cannot be computed ends with a
// message on the printer and the console; the next run is asked.
void computeRun(rt::Session& s, State& st);

}  // namespace spillflow
