#pragma once
// A remembered password kept in a settings file beside the program, not in the clear: encrypted
// with AES-256-GCM under a key of 32 random bytes that lives outside the program folder, in a
// file only its user may read. The stored form is "v1:" + base64(nonce | ciphertext | tag), with
// a fresh nonce at every write. A value that does not open (another user, a lost or replaced key,
// a changed text) opens to nothing, and the operator types the password again.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

// $XDG_CONFIG_HOME/moxu/klucz, or ~/.config/moxu/klucz when XDG_CONFIG_HOME is unset or empty.
std::filesystem::path default_key_file();

// True for a value in the stored form ("v1:" ...); anything else is a plain value.
bool is_protected(std::string_view stored);

// The stored form of `plain`. Makes the key file (folder 0700, file 0600) when it is missing.
// Throws Crypto_Error when the key cannot be made or read, or when others may read it.
std::string protect(std::string_view plain, const std::filesystem::path& key_file = default_key_file());

// The password of a stored form, or none when it does not open: a missing key file, a key file
// that others may read or that belongs to another user, a damaged value or a wrong key.
std::optional<std::string> unprotect(std::string_view stored,
                                     const std::filesystem::path& key_file = default_key_file());

}  // namespace platform::crypto
