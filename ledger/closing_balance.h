#pragma once
// The closing-balance file BZBO.TXT of the program folder, from which the next year's database
// loads its opening balance: one opening-balance record (exchange layout BO) per account of the
// statement with a balance.
//
// Only a statement that is a whole closing balance may become next year's opening balance: the
// balance accounts of December without a month range, every account its own row (25 asterisks)
// and bounds that hold every account. The check reads what the statement was computed with, never
// the window's inputs as they stand.
#include "core/exchange_records.h"
#include "core/shared_state.h"
#include "ledger/trial_balance.h"
#include "platform/memtable/table.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace ledger {

inline constexpr std::string_view Komunikat_Zlego_Zestawienia_BZBO =
    "Plik BZBO.TXT tworzy się z Zestawienia Obrotów i Sald kont bilansowych za Grudzień, bez zakresu m-cy, od "
    "Konta 0 do Konta A, z pełnym wzorem konta (25 znaków *) ... przelicz zestawienie ... !!!";

// True when a statement computed with these inputs is a whole closing balance.
bool Zestawienie_Zamykajace(const std::optional<Parametry_Liczenia>& policzone);

// The record of one statement row: number, account, the two balances, "0.00", "Bilans Otwarcia
// 20" + the next year, the due date "01-01-40" and the name.
core::Rekord Rekord_BZBO(int numer, const platform::memtable::RowRef& wiersz, int rok_ksiegowy);

class Tworz_BZBO {
public:
    enum class Wynik {
        Zapisany,
        Odmowa,  // not a closing statement: the message shown, nothing written
        Blad,    // the error shown, an earlier file as it was
    };
    // "&Twórz BZ->BO": the rows in order, zero balances and the totals row skipped, written to
    // `plik` whole or not at all. The sound follows Obro; no message on success.
    static Wynik Zapisz(const platform::memtable::Table& zestawienie,
                        const std::optional<Parametry_Liczenia>& policzone, const core::Stan_Wspolny& stan,
                        const std::filesystem::path& plik = core::Sciezka_BZBO());
};

}  // namespace ledger
