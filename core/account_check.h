#pragma once
// The account check: every account number typed or imported anywhere in MOXU goes through
// Sprawdzanie_Konta::Konto_OK (full check with a fixed message per failure and a readable
// description), Konto_OK_Zest (classification for statements, never refuses) or KontoRV_OK (VAT
// register code). The checks read an in-memory snapshot of seven dictionaries taken by
// Otworz_Zapytania; a window reopens it to see rows added meanwhile.
//
// Ownership: the results live in the shared state (a Wyniki_Konta member there). The checker
// holds a reference to that struct and writes into it; it never owns it. So the struct must
// outlive the checker:
//
//   core::Wyniki_Konta wyniki;                 // a member of the shared state
//   core::Sprawdzanie_Konta sprawdzanie(wyniki);
//   sprawdzanie.Otworz_Zapytania(db);
//   if (!sprawdzanie.Konto_OK("201/12")) show(wyniki.Komunikat_Konta);
//
// The checks show nothing; callers show Komunikat_Konta themselves.
#include "platform/db/db.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace core {

// Results of the last check, read by callers right after the call. Texts are UTF-8; the widths
// are in characters and the checker cuts what it writes to them.
struct Wyniki_Konta {
    std::string Komunikat_Konta;    // message of the last failed check, empty after a passed one
    std::string Opis_Konta;         // text 100: account name, contractor/layout, classification
    std::string Opis_Konta_Kopia;   // text 100: the registration's copy, written while Kopiuj_Opis
    bool Kopiuj_Opis = false;       // set by the registration's decree grid around its checks
    std::string Rodzaj_Konta;       // text 1: RODZAJ of the chart row ("B", "P", "R")
    std::string Rejfin_Konta;       // text 1: REJFIN of the chart row ("Z", "A", "N")
    std::string Konto_Syntetyczne;  // text 25
    std::string Konto_Z_Kodem;      // text 25: synthetic account + "/" + two-character code
    std::string Konto_Kasowe;       // text 1: "T" for a cash or bank account of group 1, else empty
    bool Konto_Proste = false;      // no structure (written by Konto_OK_Zest)
    std::string Typ_Struktury;      // text 1: TYPS of the structure ("W", "D")
    bool Tryb_Opisu = false;        // lenient check: a failed rule goes on building the description
};

// A check asked while the snapshot is closed: a programming error of the caller, who must call
// Otworz_Zapytania first.
class Zapytania_Zamkniete : public std::logic_error {
public:
    Zapytania_Zamkniete();
};

class Sprawdzanie_Konta {
public:
    explicit Sprawdzanie_Konta(Wyniki_Konta& wyniki);

    // Reads the seven dictionaries (structures, chart of accounts, calculation layouts,
    // expenditure and revenue classifications, contractors, VAT registers) in a transaction of its
    // own, committed at once, into a new snapshot that replaces the old one. A database error is
    // rolled back without a message and leaves the snapshot closed (a half-read dictionary would
    // pass or refuse accounts wrongly); the result tells whether it opened.
    bool Otworz_Zapytania(platform::db::Database& db);
    // Drops the snapshot.
    void Zamknij_Zapytania();
    bool Zapytania_Otwarte() const;

    // All three throw Zapytania_Zamkniete on a closed snapshot (an empty account included).
    bool Konto_OK(std::string_view spr);
    bool Konto_OK_Zest(std::string_view spr);  // always true
    bool KontoRV_OK(std::string_view spr);

    Wyniki_Konta& Wyniki() { return wyniki_; }
    const Wyniki_Konta& Wyniki() const { return wyniki_; }

    // A row of the account structures FJ_STRU as the snapshot holds it (positions 1-based, as
    // stored; NULL is none).
    struct Struktura {
        std::string konto;  // trimmed
        std::optional<std::int64_t> po_roz, po_par, po_poz, po_kre, dlug;
        std::string typs;   // trimmed
    };
    // The structure of a synthetic account, looked up in the snapshot with trailing blanks and
    // letter case ignored; null when there is none. Throws Zapytania_Zamkniete on a closed
    // snapshot. The pointer lives until the snapshot is reopened or dropped.
    const Struktura* Znajdz_Strukture(std::string_view syntetyczne) const;

private:
    struct Konto_Planu {
        std::string nazwa, rodzaj, rejfin;  // trimmed
        std::int64_t numukl = 0;            // NULL reads 0
    };
    struct Klasyfikacja {
        std::string nazwa1, nazwa2;
    };
    // (ROZDZ, PARAG, ANAL), trimmed; ordered as the queries order them, so lower_bound on
    // (ROZDZ, PARAG, "") finds the first position of a paragraph.
    using Klucz_Klasyfikacji = std::tuple<std::string, std::string, std::string>;

    struct Migawka {
        // Keys are trimmed of trailing blanks, as CHAR comparison in the database ignores them.
        std::map<std::string, Struktura> struktury;
        std::map<std::string, Konto_Planu> plan;
        std::map<std::pair<std::int64_t, std::int64_t>, std::string> uklady;  // (NUMER, POZYC)
        std::map<Klucz_Klasyfikacji, Klasyfikacja> wydatki;
        std::map<Klucz_Klasyfikacji, Klasyfikacja> dochody;
        std::map<std::string, std::string> kontrahenci;  // KONTO -> NAZWA
        std::set<std::string> rejestry_vat;
    };

    const Migawka& migawka() const;
    // Description building: "set" writes Opis_Konta and, while Kopiuj_Opis, the copy; "store only"
    // writes Opis_Konta alone; "append" sets Opis_Konta + "-" + trimmed text.
    void ustaw_opis(std::string_view tekst);
    void zapisz_opis(std::string_view tekst);
    void dopisz_opis(std::string_view tekst);
    void wyczysc_wyniki(bool z_kontem_prostym);

    Wyniki_Konta& wyniki_;
    std::optional<Migawka> migawka_;
};

}  // namespace core
