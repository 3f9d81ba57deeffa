#pragma once
// A document of another month read whole for the invoice payment and the copying of entries: its
// header row and every entry, in one read transaction, before anything is written into the
// registration. A miss gives nothing; a failed read passes the error on and nothing is kept.
// The month is given explicitly (the working month is never changed for it).
#include "platform/db/db.h"
#include "registration/decree.h"
#include "registration/registration_header.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace registration {

struct Dokument_Zrodlowy {
    Dokument_Zapisany dokument;
    std::vector<Zapis_Ksiegowy> zapisy;  // ordered by NUMPOZ and STRONA
};

// The document with that journal letter (case ignored), leading account, number and position in
// the month (1..12, else Blad).
std::optional<Dokument_Zrodlowy> Czytaj_Dokument_Zrodlowy(platform::db::Database& baza, int miesiac,
                                                          std::string_view litera, std::string_view kontow,
                                                          int numer, int pozycja);

// Tests only: the entries are read by this function instead (an empty function restores the
// table read).
using Czytnik_Zapisow = std::function<std::vector<Zapis_Ksiegowy>(platform::db::Transaction&, int, std::int64_t)>;
void Ustaw_Czytnik_Zapisow_Dla_Testow(Czytnik_Zapisow czytnik);

}  // namespace registration
