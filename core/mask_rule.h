#pragma once
// Regula_Wzoru: the account mask test of the statements and cards. Position by position over the
// mask, a blank or "*" matches any character and any other character must equal the account's
// character at that place. The account is read as padded with blanks (KONTO is 25 characters), so
// a mask longer than the account still compares its extra places with blanks. Positions count
// characters, never bytes.
#include <string_view>

namespace core {

bool Regula_Wzoru(std::string_view wzor, std::string_view konto);

}  // namespace core
