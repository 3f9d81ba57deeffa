#pragma once
// Licz_Rejestr_VAT: the register view's "&Start" without a screen. It draws the register of the
// account the window shows for the window's month into a Tabela_Rejestru_VAT: one row per
// document with VAT lines of the register (Odczyt_Miesiaca_VAT), the lines' złoty amounts placed
// by their analytic codes, the rows numbered in table order and the totals of invoices and of
// corrections appended.
//
// The working month is the window's month while the run lasts and the system month again however
// it ends, so a later save never goes to the month that was drawn. A read that fails (a database
// error, a currency rate that does not read) shows its error and leaves the table empty, without
// the totals rows and without the closing sound. Month 0 (the opening balance, which holds no
// documents) and an account of fewer than three characters read nothing and give the two totals
// rows with zeros.
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "vat/vat_register_table.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vat {

// A row of FJ_REJV, trimmed.
struct Rejestr_VAT {
    std::string konto, nazwa, rodzaj;
};

// The register of an account among the list: the account padded to 25 characters, compared
// without regard to case.
std::optional<Rejestr_VAT> Znajdz_Rejestr(const std::vector<Rejestr_VAT>& rejestry, std::string_view konto);

// The working month is the drawn month during a run and the system month after it, whichever way
// the run ends.
class Miesiac_Rejestru {
public:
    Miesiac_Rejestru(core::Stan_Wspolny& stan, int miesiac) : stan_(stan) { stan_.Miesiac_Roboczy = miesiac; }
    ~Miesiac_Rejestru() { stan_.Miesiac_Roboczy = stan_.Miesiac_Ksiegowy; }
    Miesiac_Rejestru(const Miesiac_Rejestru&) = delete;
    Miesiac_Rejestru& operator=(const Miesiac_Rejestru&) = delete;

private:
    core::Stan_Wspolny& stan_;
};

class Licz_Rejestr_VAT {
public:
    Licz_Rejestr_VAT(platform::db::Database& baza, core::Stan_Wspolny& stan, Tabela_Rejestru_VAT& tabela);

    // FJ_REJV ordered by KONTO: read when the window opens and again after the picker closes.
    // A failed read shows its error and leaves the list empty.
    void Czytaj_Rejestry();
    const std::vector<Rejestr_VAT>& Rejestry() const { return rejestry_; }
    // The register of an account padded to 25 characters, compared without regard to case.
    std::optional<Rejestr_VAT> Znajdz(std::string_view konto) const;

    // Called after each line read and each row numbered with the progress bar's position
    // (1..100, then 1 again).
    std::function<void(int pozycja)> Postep;

    // "&Start" for the account as typed and the month. True when the register was drawn.
    bool Licz(std::string_view konto, int miesiac);

private:
    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    Tabela_Rejestru_VAT& tabela_;
    std::vector<Rejestr_VAT> rejestry_;
};

}  // namespace vat
