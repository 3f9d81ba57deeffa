#pragma once
// The analytic card's own copies of the dictionaries its account check reads (structures, chart
// of accounts, calculation layouts, expenditure and revenue classifications, contractors). The
// check sees them through the lookups of Slowniki_Karty; the card fills Slowniki_Karty_W_Pamieci
// from the database when it becomes active (Otworz_Slowniki_Karty), tests fill it by hand.
//
// Keys are compared without their trailing blanks, as the database compares CHAR values.
#include "platform/db/db.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace ledger {

struct Struktura_Karty {
    std::optional<std::int64_t> po_roz, po_par, po_poz, po_kre;
    std::string typs;  // "W", "D" or another
};

struct Konto_Planu_Karty {
    std::string nazwa, rodzaj, rejfin;  // trimmed
    std::int64_t numukl = 0;            // NULL reads 0
    std::string poziom;                 // trimmed: "S" marks a cost account with layout columns
};

struct Klasyfikacja_Karty {
    std::string nazwa1, nazwa2;
};

class Slowniki_Karty {
public:
    virtual ~Slowniki_Karty() = default;
    virtual const Struktura_Karty* Struktura(std::string_view konto) const = 0;
    virtual const Konto_Planu_Karty* Plan(std::string_view konto) const = 0;
    virtual const std::string* Uklad(std::int64_t numer, std::int64_t pozycja) const = 0;
    // wydatki: FJ_BWYD, else FJ_BDOC.
    virtual const Klasyfikacja_Karty* Klasyfikacja(bool wydatki, std::string_view rozdz, std::string_view parag,
                                                   std::string_view anal) const = 0;
    virtual const std::string* Kontrahent(std::string_view konto) const = 0;  // its name
};

class Slowniki_Karty_W_Pamieci : public Slowniki_Karty {
public:
    void Dodaj_Strukture(std::string_view konto, Struktura_Karty s);
    void Dodaj_Konto(std::string_view konto, Konto_Planu_Karty k);
    void Dodaj_Uklad(std::int64_t numer, std::int64_t pozycja, std::string nazwa);
    void Dodaj_Klasyfikacje(bool wydatki, std::string_view rozdz, std::string_view parag, std::string_view anal,
                            Klasyfikacja_Karty k);
    void Dodaj_Kontrahenta(std::string_view konto, std::string nazwa);
    void Wyczysc();
    bool Otwarte() const { return otwarte_; }
    void Ustaw_Otwarte(bool otwarte) { otwarte_ = otwarte; }

    const Struktura_Karty* Struktura(std::string_view konto) const override;
    const Konto_Planu_Karty* Plan(std::string_view konto) const override;
    const std::string* Uklad(std::int64_t numer, std::int64_t pozycja) const override;
    const Klasyfikacja_Karty* Klasyfikacja(bool wydatki, std::string_view rozdz, std::string_view parag,
                                           std::string_view anal) const override;
    const std::string* Kontrahent(std::string_view konto) const override;

private:
    using Klucz_Klasyfikacji = std::tuple<std::string, std::string, std::string>;
    std::map<std::string, Struktura_Karty> struktury_;
    std::map<std::string, Konto_Planu_Karty> plan_;
    std::map<std::pair<std::int64_t, std::int64_t>, std::string> uklady_;
    std::map<Klucz_Klasyfikacji, Klasyfikacja_Karty> wydatki_, dochody_;
    std::map<std::string, std::string> kontrahenci_;
    bool otwarte_ = false;
};

// Reads the six dictionaries, in a transaction of its own committed at once, into `slowniki`
// (emptied first). A failure leaves them empty and closed and passes on.
void Otworz_Slowniki_Karty(platform::db::Database& baza, Slowniki_Karty_W_Pamieci& slowniki);
void Zamknij_Slowniki_Karty(Slowniki_Karty_W_Pamieci& slowniki);

}  // namespace ledger
