#pragma once
// Log lines that a client's text cannot forge or garble.
//
// Lines carry text the client chose (a product id, an event name it sent, a reader's error about
// its payload). Written as it came, a newline in it would start a line of the client's making,
// and terminal controls or bidirectional overrides would change what a reader sees. Every line
// the server logs goes through LogText first.
//
// Points of attention:
// - Newline, carriage return and tab become \n, \r and \t; other C0 controls, DEL, C1 controls
//   and bytes that are not UTF-8 become \xNN; line and paragraph separators and the bidirectional
//   embeddings, overrides and isolates become \u{NNNN}; a backslash becomes \\, so an escape is
//   never ambiguous. Every other character, Persian letters and the zero-width non-joiner
//   included, stays as it is.
// - A line longer than MaxLogLine code points is cut there and says how many bytes were left out.

#include <cstddef>
#include <string>
#include <string_view>

namespace Server {

inline constexpr std::size_t MaxLogLine = 400;

[[nodiscard]] std::string LogText(std::string_view line);

} // namespace Server
