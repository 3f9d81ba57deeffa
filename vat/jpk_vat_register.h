#pragma once
// Rejestr_JPK: the register table rebuilt for the JPK files of one month. Every purchase register
// (accounts beginning "3") and every sales register ("9") of the month goes into one table, one
// row per document, the amounts of its VAT lines in złoty placed by Miejsce_Kwoty_JPK, the rows
// numbered in table order (trej, tdok, data). Licz_Rejestr_JPK2 builds it for JPK_VAT (1) and (2),
// Licz_Rejestr_JPK3 for JPK_VAT (3) and both JPK_V7M, with the country code, the due date and the
// JPK description as well.
//
// A VAT line whose document header is missing adds to no row (it would otherwise land in the
// previous document's row of a statutory file); each such line is recorded as a finding, which
// the writers' frame puts into the error list right after its heading.
//
// The working month is the rebuilt month during the read and the system month again however the
// run ends. A read that fails (a database error, a currency rate that does not read) shows its
// error and leaves the table empty, never half-built.
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "vat/vat_register_computation.h"
#include "vat/vat_register_table.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vat {

// The country code and the tax number without it (variants 3 to 5): a number beginning with a
// digit keeps its text under two blanks; "BRAK" in any case keeps its text under an empty code;
// any other starts with its country code. An empty or blank number leaves both empty.
struct Kraj_Kontrahenta {
    std::string kod_kraju;  // KodKraj
    std::string numer;      // kide
};
Kraj_Kontrahenta Kraj_Z_Numeru(std::string_view k_idn);

// "Brak dokumentu dla zapisu VAT o numerze ewidencyjnym 7 (konto 301/01)".
std::string Komunikat_Braku_Dokumentu(std::int64_t numewi, std::string_view konto);

class Rejestr_JPK {
public:
    // `rejestry`: the window's FJ_REJV list, which gives each row's rodzajVAT.
    Rejestr_JPK(platform::db::Database& baza, core::Stan_Wspolny& stan, Tabela_Rejestru_VAT& tabela,
                const std::vector<Rejestr_VAT>& rejestry);

    // The progress bar's position after each line read (1..100, then 1 again) and, from 0 again,
    // after each row numbered.
    std::function<void(int pozycja)> Postep;

    // True when the table was rebuilt; false after the error has been shown.
    bool Licz_Rejestr_JPK2(int miesiac);
    bool Licz_Rejestr_JPK3(int miesiac);
    bool Licz(int miesiac, Grupa_JPK grupa);

    // The findings of the last rebuild, one line per VAT line without its document.
    const std::vector<std::string>& Ustalenia() const { return ustalenia_; }

private:
    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    Tabela_Rejestru_VAT& tabela_;
    const std::vector<Rejestr_VAT>& rejestry_;
    std::vector<std::string> ustalenia_;
};

}  // namespace vat
