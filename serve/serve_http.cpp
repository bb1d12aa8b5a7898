// serve_http.cpp -- routes, request checks and the JSON of a run.

#include "serve_http.h"

#include <httplib.h>

#include <algorithm>
#include <set>

#include "serve_json.h"
#include "serve_page.h"

namespace serve {

namespace {

const char* kHtmlPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob: data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

void fail(httplib::Response& res, int code, const std::string& message) {
  res.status = code;
  res.set_header("Cache-Control", "no-store");
  res.set_content("{\"error\":" + serve_jsonString(message) + "}\n", "application/json");
}

void html(httplib::Response& res, const std::string& body) {
  res.set_header("Content-Security-Policy", kHtmlPolicy);
  res.set_content(body, "text/html; charset=utf-8");
}

const char* stateOf(int status) {
  switch (status) {
    case rt::kExitOk:
      return "ended";
    case rt::kExitEndOfInput:
      return "waiting";
    case rt::kExitInternal:
      return "internal";
    default:
      return "stopped";
  }
}

// The host part of a Host header: "127.0.0.1:8080" -> "127.0.0.1",
// "[::1]:8080" -> "[::1]".
std::string hostName(const std::string& host) {
  if (!host.empty() && host[0] == '[') return host.substr(0, host.find(']') + 1);
  return host.substr(0, host.find(':'));
}

// Checks a run request and takes its answers and files. Returns 0, or the
// status of the refusal with why.
int takeRun(const httplib::Request& req, SessionInput& in, std::string& why) {
  if (!req.is_multipart_form_data()) {
    why =
        "a run request is multipart/form-data with a field \"answers\" (answers.txt text) and a part "
        "\"file\" per data file";
    return 400;
  }
  std::set<std::string> names;
  size_t answerFields = 0;
  size_t fileBytes = 0;
  for (const auto& [field, part] : req.files) {
    if (field == "answers") {
      ++answerFields;
      in.answers = part.content;
    } else if (field == "file") {
      if (part.filename.empty()) {
        why = "a data file part has no file name";
        return 400;
      }
      if (part.filename.size() > kMaxFileName || part.filename.find('\0') != std::string::npos) {
        why = "the data file name \"" + part.filename.substr(0, 40) + "\" is not a usable name (at most " +
              std::to_string(kMaxFileName) + " bytes)";
        return 400;
      }
      if (!names.insert(part.filename).second) {
        why = "two data files are named \"" + part.filename + "\"";
        return 400;
      }
      if (names.size() > kMaxFiles) {
        why = "more than " + std::to_string(kMaxFiles) + " data files";
        return 413;
      }
      fileBytes += part.content.size();
      if (part.content.size() > kMaxFileBytes || fileBytes > kMaxFileBytes) {
        why = "the data files are larger than 16 MB together; a data file is at most 16 MB";
        return 413;
      }
      in.files[part.filename] = part.content;
    } else {
      why = "unknown field \"" + field.substr(0, 40) + "\" (expected \"answers\" and \"file\")";
      return 400;
    }
  }
  if (answerFields != 1) {
    why = answerFields == 0 ? "the field \"answers\" is missing" : "the field \"answers\" is given twice";
    return 400;
  }
  size_t count = 0, pos = 0;
  const std::string& a = in.answers;
  while (pos < a.size()) {
    size_t end = std::min(a.find('\n', pos), a.size());
    if (end - pos > kMaxAnswerBytes) {
      why = "answer " + std::to_string(count + 1) + " is longer than " + std::to_string(kMaxAnswerBytes) +
            " bytes";
      return 413;
    }
    if (++count > kMaxAnswers) {
      why = "more than " + std::to_string(kMaxAnswers) + " answers";
      return 413;
    }
    pos = end + 1;
  }
  return 0;
}

}  // namespace

std::string serve_resultJson(const Program& p, const SessionInput& in, const SessionResult& r) {
  std::string j = "{\"program\":" + serve_jsonString(p.info->name);
  j += ",\"status\":" + std::to_string(r.status);
  j += ",\"state\":" + serve_jsonString(stateOf(r.status));
  j += ",\"console\":" + serve_jsonString(r.console);
  j += ",\"printer\":" + serve_jsonString(r.printer);
  j += ",\"usesPrinter\":" + std::string(p.info->usesPrinter ? "true" : "false");
  j += ",\"messages\":" + serve_jsonString(r.err);
  j +=
      ",\"pending\":" + (r.status == rt::kExitEndOfInput ? serve_jsonString(r.pending) : std::string("null"));
  j += ",\"used\":" + std::to_string(r.prompts.size());
  j += ",\"prompts\":[";
  for (size_t i = 0; i < r.prompts.size(); ++i) j += (i ? "," : "") + serve_jsonString(r.prompts[i]);
  j += "],\"figures\":[";
  for (size_t i = 0; i < r.drawn.size(); ++i) {
    const Drawn& d = r.drawn[i];
    j += std::string(i ? "," : "") + "{\"name\":" + serve_jsonString(d.name) +
         ",\"title\":" + serve_jsonString(d.title) + ",\"svg\":" + serve_jsonString(d.svg) +
         ",\"csv\":" + serve_jsonString(d.csv) + ",\"problem\":" + serve_jsonString(d.problem) + "}";
  }
  j += "],\"files\":[";
  bool first = true;
  for (const auto& [name, content] : r.written) {
    j += std::string(first ? "" : ",") + "{\"name\":" + serve_jsonString(name) +
         ",\"content\":" + serve_jsonString(content) + "}";
    first = false;
  }
  (void)in;
  j += "]}\n";
  return j;
}

void serve_routes(httplib::Server& svr, Runner& runner, const HttpOptions& options) {
  svr.set_payload_max_length(kMaxRequestBytes);
  svr.set_default_headers({{"X-Content-Type-Options", "nosniff"}, {"Referrer-Policy", "no-referrer"}});

  svr.set_pre_routing_handler([options](const httplib::Request& req, httplib::Response& res) {
    if (options.loopbackOnly) {
      // A page of another site reaching this server through a name of its
      // own (DNS rebinding) is refused: on loopback only these hosts mean us.
      std::string host = hostName(req.get_header_value("Host"));
      if (host != "127.0.0.1" && host != "localhost" && host != "[::1]") {
        fail(res, 403, "this server answers only requests for 127.0.0.1 or localhost");
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    if (req.method == "POST" && req.has_header("Origin") &&
        req.get_header_value("Origin") != "http://" + req.get_header_value("Host")) {
      fail(res, 403, "a run request must come from this server's own pages");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  svr.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    if (res.status == 413)
      fail(res, 413, "the request is larger than 17 MB; a data file is at most 16 MB");
    else if (res.status == 404)
      fail(res, 404, "no such page");
    else if (res.status == 405)
      fail(res, 405, "that method is not used here");
    else
      fail(res, res.status, "bad request");
  });

  svr.Get("/", [](const httplib::Request&, httplib::Response& res) { html(res, serve_startPage()); });
  svr.Get("/app.js", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(serve_appJs(), "text/javascript; charset=utf-8");
  });
  svr.Get("/style.css", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(serve_styleCss(), "text/css; charset=utf-8");
  });
  svr.Get("/api/programs", [](const httplib::Request&, httplib::Response& res) {
    std::string j = "[";
    for (const Program& p : serve_programs())
      j += std::string(j.size() > 1 ? "," : "") + "{\"name\":" + serve_jsonString(p.info->name) +
           ",\"summary\":" + serve_jsonString(p.info->summary) + "}";
    res.set_content(j + "]\n", "application/json");
  });
  svr.Get(R"(/p/([^/]*))", [](const httplib::Request& req, httplib::Response& res) {
    const Program* p = serve_findProgram(req.matches[1].str());
    if (!p) return fail(res, 404, "no program named \"" + req.matches[1].str().substr(0, 40) + "\"");
    html(res, serve_programPage(*p));
  });
  svr.Post(R"(/api/run/([^/]*))", [&runner](const httplib::Request& req, httplib::Response& res) {
    const Program* p = serve_findProgram(req.matches[1].str());
    if (!p) return fail(res, 404, "no program named \"" + req.matches[1].str().substr(0, 40) + "\"");
    SessionInput in;
    std::string why;
    if (int code = takeRun(req, in, why)) return fail(res, code, why);
    SessionResult r;
    switch (runner.run(*p, in, r, why)) {
      case Outcome::Done:
        res.set_header("Cache-Control", "no-store");
        res.set_content(serve_resultJson(*p, in, r), "application/json");
        return;
      case Outcome::Busy:
        res.set_header("Retry-After", "1");
        return fail(res, 503, why);
      case Outcome::TimedOut:
        return fail(res, 504, why);
      case Outcome::Failed:
        return fail(res, 500, why);
    }
  });
}

}  // namespace serve
