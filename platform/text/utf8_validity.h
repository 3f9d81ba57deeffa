#pragma once
// Where UTF-8 stops being well-formed: for a message that names the byte. The check is the one
// is_valid_utf8 (text.h) makes, with the same decoder.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::text {

// The offset (from 0) of the first byte that starts no well-formed character (an overlong form, a
// surrogate, a stray or cut sequence); none when the bytes are well-formed UTF-8.
std::optional<std::size_t> first_invalid_utf8(std::string_view bytes);

}  // namespace platform::text
