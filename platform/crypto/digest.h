#pragma once
// Digests of files (the checksum of a delivery).
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform::crypto {

class Crypto_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The MD5 digest of the file's bytes as 32 upper-case hexadecimal digits. Throws Crypto_Error
// when the file cannot be read.
std::string md5_file_hex(const std::filesystem::path& file);

}  // namespace platform::crypto
