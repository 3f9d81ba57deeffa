#pragma once
// The reader of open items: every entry of a settlement account that is not yet wholly settled
// (core/open_item.h), from the opening balance and the entries of months 1 to a last month, with
// its document's values. The settlement card builds its rows from it; the listing of entries on
// settlement accounts reads through it as well.
//
// Entries are selected on the server by the prefix (KONTO STARTING WITH, stored accounts carry no
// leading blanks); with a code, a month's lines only in the ranges of the index that can hold the
// code (code_ranges.h), so the read stays the size of the account and not of its synthetic part.
// The code rule of the account is then applied to every line. The opening balance comes in the
// order of NUMZAP. Each month's lines come joined with their documents (a line whose document is
// missing is skipped) in the order of KONTO, NUMEWI, NUMPOZ, STRONA. Each month's tables are named
// explicitly; the working month is never touched.
//
// A taken line of a currency document whose rate does not read stops the read with core::Blad
// carrying Komunikat_Zlego_Kursu; database errors pass to the caller.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace settlements {

struct Pozycja_Otwarta {
    int miesiac = 0;            // 0: the opening balance
    std::string konto;          // the entry's KONTO, trimmed
    std::int64_t numer = 0;     // NUMZAP of the opening balance, NUMEWI of a month
    std::int64_t numpoz = 0;    // the line's NUMPOZ (0 for the opening balance)
    std::string strona;         // "W", "M" (a month line: its STRONA)
    platform::Money kwota, kworo, pozostalo;
    std::string opis;           // OPIS of the entry, OPIS1 of the document; trimmed
    std::optional<QDate> terdat;
    // The document of a month line.
    std::int64_t datdok = 0, numdok = 0, dok_numpoz = 0;
    std::string typrej, kontow, doktyp, doknum, k_ad1;  // trimmed
    std::optional<long double> kurs;  // a currency document's rate
};

class Czytnik_Pozycji_Otwartych {
public:
    // prefiks: the account or its synthetic part (trimmed); kod: empty for no code rule.
    Czytnik_Pozycji_Otwartych(platform::db::Database& baza, std::string prefiks, std::string kod, int ostatni_miesiac);

    // Called once per row read with the progress bar's position (1..100, then 1 again).
    std::function<void(int postep)> Postep;

    // Every open entry, in reading order, in one read transaction.
    void Czytaj(const std::function<void(const Pozycja_Otwarta&)>& na_pozycje);

private:
    platform::db::Database& baza_;
    std::string prefiks_, kod_;
    int ostatni_miesiac_;
};

}  // namespace settlements
