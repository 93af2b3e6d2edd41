// The run's trace: one line per observable event, "MS WORD FIELDS...".
// The headless runner writes it; the desktop build drops it unless
// PELIKOR_TRACE names a file.
#pragma once
#include <string>

namespace plat {

bool traceEnabled();
// `fields` is everything after the word, already formatted.
void traceEvent(const char* word, const std::string& fields);
// A text field: double quotes, C-style escapes, UTF-8 kept.
std::string traceQuote(const char* text);

}  // namespace plat
