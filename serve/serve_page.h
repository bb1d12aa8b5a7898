// serve_page.h -- the pages of flowbench-serve, all held in the binary
// (no external fetches: the pages work offline).
#pragma once

#include <string>

#include "serve_programs.h"

namespace serve {

// The start page: every linked program with its one-line summary.
std::string serve_startPage();
// The page of one program; its script (app.js) holds the session.
std::string serve_programPage(const Program& p);
// The script and the style sheet (web/app.js, web/style.css, embedded at
// build time).
const std::string& serve_appJs();
const std::string& serve_styleCss();

}  // namespace serve
