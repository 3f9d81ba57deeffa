#pragma once
// The load of an empty opening balance from the previous year's closing-balance file BZBO.TXT
// ("BZ --> BO"), without a screen. The file holds one 256-character record per line in
// Windows-1250, each line ending in CR LF (a last line without one counts too); each line becomes
// one FJ_BIL row (Dopisz_BO): its account, debit, credit, description and first name line, the
// database numbering the row, KWORO 0, no due date, the other name lines blank.
//
// The whole file is one transaction: first FJ_BIL must still be empty, then every good line is
// inserted, and one commit stores them all. A bad line (wrong length, a byte Windows-1250 does not
// define, a blank amount or one not in the file form, an insert the database refuses) is skipped
// and remembered with its reason; the others go on. A failure of the transaction itself (the
// commit, the connection) stores nothing.
#include "core/exchange_records.h"
#include "platform/db/db.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ledger {

inline constexpr std::string_view Komunikat_Brak_BZBO = "Brak pliku --> bzbo.txt";
inline constexpr std::string_view Komunikat_BO_Niepusty =
    "Bilans Otwarcia nie jest pusty ... wczytanie pliku bzbo.txt niemożliwe ...!!!";

struct Wynik_BZBO {
    enum class Stan {
        Brak_Pliku,  // no file: nothing happened
        Niepusty,    // FJ_BIL holds rows: nothing read
        Wczytano,    // committed (some lines may have been skipped)
    };
    Stan stan = Stan::Brak_Pliku;
    std::filesystem::path plik;          // the file found
    int wczytane = 0;                    // rows stored
    std::vector<std::string> pominiete;  // one message per skipped line, in file order
};

// Each line as it is read: its number (from 1) and the bar's position (1..100, wrapping).
using Postep_BZBO = std::function<void(int wiersz, int postep)>;

// Inserts one FJ_BIL row from a record of the BO layout holding KONTO, KWOWN, KWOMA, OPIS and
// NAZWA1 (the other fields are ignored). Throws the database's error.
void Dopisz_BO(platform::db::Transaction& tr, const core::Rekord& rekord);

// The line as a record of the BO layout with the fields Dopisz_BO reads; a fault throws core::Blad
// with the exchange files' message for that line (a blank amount included).
core::Rekord Rekord_BO(std::string_view wiersz, std::size_t numer, const std::filesystem::path& plik);

// The load of `plik` (found without regard to case) in one transaction of `baza`. Throws on a
// failure of the transaction or of reading the file; nothing is stored then.
Wynik_BZBO Wczytaj_BZBO(platform::db::Database& baza, const std::filesystem::path& plik,
                        const Postep_BZBO& postep = {});

}  // namespace ledger
