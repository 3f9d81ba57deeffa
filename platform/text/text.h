#pragma once
// Text inside the program is UTF-8 in NFC. Widths ("text n, cut to n") count characters, that is
// code points of the NFC form, never bytes; nothing here splits a character.
//
// The single-byte code pages of the exchange and bank files (Windows-1250, CP852) are converted
// here and only here, one character to one byte: a character the code page lacks becomes "?"
// (never a transliteration, which would shift every later field), and a byte the code page does
// not define is a decoding error with its position.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::text {

enum class CodePage { Windows1250, Cp852 };

class DecodeError : public std::runtime_error {
public:
    DecodeError(std::string message, std::size_t position)
        : std::runtime_error(std::move(message)), position_(position) {}
    // Offset of the offending byte, from 0.
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool is_valid_utf8(std::string_view bytes);

// The text brought to Unicode NFC ("z" + U+0307 becomes "ż"). Malformed UTF-8 becomes U+FFFD.
std::string nfc(std::string_view utf8);

// Number of characters (code points of the NFC form).
std::size_t length(std::string_view utf8);

// NFC form, then: pad with blanks on the right to n characters (never shortens); the first n
// characters; pad then cut (exactly n characters).
std::string pad(std::string_view utf8, std::size_t n);
std::string cut(std::string_view utf8, std::size_t n);
std::string fit(std::string_view utf8, std::size_t n);

// Removes blanks and control characters (everything up to U+0020) at both ends, like the class
// library's Trim; trim_left / trim_right at one end only.
std::string trim(std::string_view utf8);
std::string trim_left(std::string_view utf8);
std::string trim_right(std::string_view utf8);

// Upper case by Unicode's rules (ą…ż to Ą…Ż), whatever the process locale.
std::string upper(std::string_view utf8);
std::string lower(std::string_view utf8);

// Case-insensitive equality by Unicode case folding (for INI keys, file names).
bool equal_ignoring_case(std::string_view a, std::string_view b);

// UTF-8 (brought to NFC first) to the code page, one byte per character; "?" for a character the
// code page lacks.
std::string encode(std::string_view utf8, CodePage cp);
// Code page bytes to UTF-8; throws DecodeError at the first byte the code page does not define.
std::string decode(std::string_view bytes, CodePage cp);

// Windows-1250 bytes in which each of the 18 Polish letters ĄĆĘŁŃÓŚŹŻąćęłńóśźż becomes its code
// page 852 byte and every other byte stays (the bank loader that reads its names in code page 852
// and the rest in Windows-1250). A byte table, never a round trip through Unicode: two of the
// results (88 and 98) are bytes that Windows-1250 leaves undefined.
std::string polish_letters_to_cp852(std::string_view windows1250_bytes);

}  // namespace platform::text
