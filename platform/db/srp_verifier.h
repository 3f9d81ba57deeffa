#pragma once
// The password check of the embedded engine, which itself checks none: the Srp verifier that
// Firebird 3's Srp plug-in keeps for an account (security database table PLG$SRP), computed
// from a typed password in exactly the plug-in's way, so a password set by CREATE USER (or by the
// administration tool) is accepted here and nothing else is.
//
//   x = SHA-1(salt_text || SHA-1(account || ":" || password)),  v = g^x mod N
//
// with the plug-in's fixed 1024-bit prime N and generator g = 2; salt_text is the stored salt
// read as a big number and written in upper-case hexadecimal without leading zeros; the
// account is the name as the security database stores it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::db {

// The verifier as a big-endian number without leading zero bytes (as the plug-in stores it).
std::string srp_verifier(std::string_view account, std::string_view salt, std::string_view password);

// One row of PLG$SRP.
struct SrpAccount {
    std::string name;      // as stored (plain names upper-cased)
    std::string salt;      // raw bytes
    std::string verifier;  // raw bytes
    bool active = false;
};

// The private security database of this program folder (prepare_firebird must have run).
std::filesystem::path private_security_database();

// The account whose stored name equals `name` (the caller upper-cases a plain login name as the
// engine does); empty when there is none. A security database that has never held a user (no
// PLG$SRP table yet) has no accounts. Other failures throw DbError.
std::optional<SrpAccount> read_srp_account(std::string_view name,
                                           const std::filesystem::path& security_database = private_security_database());

// Whether the security database holds any account at all (active or not).
bool srp_has_accounts(const std::filesystem::path& security_database = private_security_database());

// True when the account is active and the password gives its stored verifier.
bool srp_password_matches(const SrpAccount& account, std::string_view password);

}  // namespace platform::db
