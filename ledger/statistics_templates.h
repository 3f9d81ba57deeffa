#pragma once
// The statement's amounts filled into the user's own templates ("Raporty Excel", "Raporty Word"):
// position n's placeholder is "[" + n as three digits + "]". A spreadsheet gets the amount as a
// number in the first cell of its active sheet holding the placeholder (one message per missing
// placeholder); a document gets the amount as text (1 250,50) in place of every occurrence. The
// filled copy goes to eksport/ under the template's base name with the moment and its extension,
// and opens with the desktop's program; the template is never changed. Legacy .xls / .doc
// templates cannot be patched and are refused.
#include "platform/money/money.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ledger {

struct Wartosc_Pozycji {
    std::int64_t lp = 0;
    platform::Money kwota;  // an empty amount counts as 0
};

// "[007]" for position 7.
std::string Znacznik_Pozycji(std::int64_t lp);

// "Nie można odczytać szablonu <nazwa>: <powód> ... !!!"
std::string Komunikat_Blednego_Szablonu(const std::string& nazwa, const std::string& powod);

// Fills the chosen template (`word`: a document, else a workbook) from the positions, in LP
// order. Every message goes through the message service; returns the copy written, or none.
std::optional<std::filesystem::path> Wypelnij_Szablon_Zestawienia(const std::filesystem::path& szablon, bool word,
                                                                 std::vector<Wartosc_Pozycji> wartosci);

}  // namespace ledger
