// serve_http.h -- the server's requests and answers.
//
// Purpose: the routes of flowbench-serve on an httplib server: the start
// page, one page per program, the page's script and style, and the run
// request (POST /api/run/PROGRAM, multipart/form-data: a field "answers"
// holding answers.txt text, and one part "file" per data file, named by
// its file name). Every bad request gets a 4xx answer with a message; the
// server keeps no state between requests.
//
// Glossary:
//   loopbackOnly  the server listens on a loopback address, so requests
//                 naming another host (DNS rebinding) are refused
#pragma once

#include <string>

#include "serve_session.h"

namespace httplib {
class Server;
}

namespace serve {

// The bounds of a request.
inline constexpr size_t kMaxFileBytes = size_t{16} << 20;  // the runtime's data-file limit
inline constexpr size_t kMaxRequestBytes = kMaxFileBytes + (size_t{1} << 20);
inline constexpr size_t kMaxAnswers = 5000;
inline constexpr size_t kMaxAnswerBytes = 4096;
inline constexpr size_t kMaxFiles = 16;
inline constexpr size_t kMaxFileName = 255;

struct HttpOptions {
  bool loopbackOnly = true;
};

// The result of a run as the JSON the page reads.
std::string serve_resultJson(const Program& p, const SessionInput& in, const SessionResult& r);

// Installs every route on svr; runner and options must outlive it.
void serve_routes(httplib::Server& svr, Runner& runner, const HttpOptions& options);

}  // namespace serve
