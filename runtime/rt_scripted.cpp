// rt_scripted.cpp -- a program run on in-memory streams.

#include "rt_scripted.h"

#include <sstream>

namespace rt {

int rt_runBody(Session& s, const std::function<void(Session&)>& body) {
  int status = kExitOk;
  try {
    body(s);
  } catch (const Stop& stop) {
    status = stop.status;
  }
  // Files still open are written at a normal end and dropped after a stop
  // on an error, so no half-written file replaces an old one.
  try {
    if (status == kExitOk)
      s.closeAll();
    else
      s.abandonOutputs();
  } catch (const Stop& stop) {
    status = stop.status;
  }
  return status;
}

ScriptedRun rt_runScripted(const std::function<void(Session&)>& body, const std::string& answers,
                           const std::string& program) {
  std::istringstream in(answers);
  std::ostringstream out, err, printer;
  ScriptedRun r;
  {
    Session s(SessionOptions{program, &in, &out, &err, &printer, false, false});
    r.status = rt_runBody(s, body);
  }
  r.console = out.str();
  r.printer = printer.str();
  r.err = err.str();
  return r;
}

}  // namespace rt
