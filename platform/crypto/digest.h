#pragma once
// Digests of files (the checksum of a delivery) and of byte strings (the digest of a document
// sent), both as 32 upper-case hexadecimal digits.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::crypto {

class Crypto_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The MD5 digest of the file's bytes as 32 upper-case hexadecimal digits. Throws Crypto_Error
// when the file cannot be read.
std::string md5_file_hex(const std::filesystem::path& file);

// The MD5 digest (RFC 1321) of the bytes, written the same way.
std::string md5_hex(std::string_view bytes);

}  // namespace platform::crypto
