#pragma once
// Who the operator is: the program reads its own account after login (first and last name, and
// the tags POZIOM, the access level, and USER_ID) from the security tables its connection can
// see. No administrator credentials are needed: an operator's connection sees its own account.
#include "platform/db/db.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

struct Tozsamosc_Operatora {
    std::string Nazwa_Operatora;  // trimmed first name + one blank + trimmed last name
    int Poziom_Dostepu = 2;       // tag POZIOM as a whole number; missing or not a number: 2
    std::string Identyfikator = "0";  // tag USER_ID cut to 6 characters; missing: "0"
};

// The account name as the engine stores a plain login name: upper case.
std::string Nazwa_Konta(std::string_view login);

// The access level a POZIOM tag gives (empty optional: no tag).
int Poziom_Z_Tagu(const std::optional<std::string>& poziom);

// Reads the account of `login` in the caller's transaction; empty when the connection sees no
// such account. A database error passes to the caller.
std::optional<Tozsamosc_Operatora> Czytaj_Tozsamosc(platform::db::Transaction& tr, std::string_view login);

// The NAZWA of the operator's FJ_FLOP row: the name padded (or cut) to 50 characters, then the
// identifier, trimmed.
std::string Nazwa_Operatora_FJ_FLOP(const Tozsamosc_Operatora& t);

}  // namespace core
