#pragma once
// Widths of UTF-8 text counted in characters (code points), never in bytes; cuts never split a
// letter's bytes. Fast forms without normalisation, for the in-memory table, the reports and the spreadsheets.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// Number of characters (code points) of UTF-8 text. Invalid bytes count one each.
std::size_t char_count(std::string_view text);

// The first n characters of the text (all of it when shorter).
std::string_view left_chars(std::string_view text, std::size_t n);

// The text without trailing blanks (' ').
std::string_view trim_blanks_right(std::string_view text);

// The text without leading and trailing blanks.
std::string_view trim_blanks(std::string_view text);

// Cut to n characters, then padded with blanks to n characters; right = padding on the left.
std::string fit_chars(std::string_view text, std::size_t n, bool align_right = false);

}  // namespace platform::text
