#pragma once
// Base64 text of bytes (RFC 4648): the standard alphabet, "=" fill, and no line breaks, since the
// text goes whole into one XML element or one settings value. OpenSSL's Base64 filter breaks lines
// every 64 characters and is therefore not used.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::crypto {

std::string base64_encode(const unsigned char* bytes, std::size_t size);
std::string base64_encode(std::string_view bytes);

}  // namespace platform::crypto
