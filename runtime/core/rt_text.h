// rt_text.h -- small helpers on reals used as integers and on answer texts.
//
// Purpose: what both the computations and the dialogues need and that has
// nothing to do with the console: rounding a real that serves as an index,
// count or column, and trimming or cutting answer texts.
//
// Glossary:
//   nearest   the integer nearest a real, halves away from zero; reals
//             beyond the int range give the largest int of their sign
//   entity    &lt; &gt; &amp; &quot; &#39;: a character as XML text
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Nearest integer of a real used as an index, count or column (halves
// away from zero).
int rt_nearest(double x);

// The first n characters of s.
std::string rt_left(std::string_view s, int n);
// s without leading and trailing blanks and tabs.
std::string rt_trim(std::string_view s);

// s with the characters XML and HTML give a meaning (< > & " ') written
// as their entities, for text put into an SVG or a page.
std::string rt_xmlEscape(std::string_view s);

}  // namespace rt
