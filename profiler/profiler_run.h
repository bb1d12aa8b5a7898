// profiler_run.h -- the profiler dialogue, data file and station loop.
//
// Purpose: one start of the program: the questions on the console, the
// channel data file read value by value, the head of the report, the loop
// over the station records with its changes of section, the closing
// questions and the copy of the input data.
//
// Glossary:
//   profiler_info   what --help shows
//   section name    "RECTANGULAR", "TRAPEZOIDAL", "CIRCULAR",
//                   "MODIFIED HORSESHOE" (exact, case-sensitive)
//   channel         the channel number the data file is open on
#pragma once

#include <string_view>

#include "profiler_conjugate.h"
#include "profiler_profile.h"
#include "rt_session.h"

namespace profiler {

extern const rt::ProgramInfo profiler_info;

// The section named by a first-section name of the data file; false for
// any other text.
bool profiler_sectionByName(std::string_view name, Shape& shape);

// One whole run: data file, run type, title, first section, station loop,
// conjugate depth, input data copy.
void profiler_run(rt::Session& s);

// Why the conjugate depth c from a last station of width B failed, for
// standard error.
const char* profiler_conjugateFailure(const Conjugate& c, float B);

// The input data copy: reads the open data file on `channel` again from
// the beginning, by the codes alone, and prints it.
void profiler_printInputData(rt::Session& s, int channel, std::string_view fileName);

}  // namespace profiler
