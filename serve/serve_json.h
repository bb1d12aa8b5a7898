// serve_json.h -- JSON written by hand: the answers of the server.
//
// Purpose: a text becomes a JSON string that is always valid (bytes that
// are not UTF-8 become U+FFFD) and safe inside an HTML page (<, > and &
// escaped, so "</script>" cannot end a script element).
#pragma once

#include <string>
#include <string_view>

namespace serve {

// The quoted JSON string of text.
std::string serve_jsonString(std::string_view text);

}  // namespace serve
