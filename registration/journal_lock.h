#pragma once
// The journal lock: BLOK of the journal's FJ_DKSI row is "T" exactly while one operator has the
// journal open, so that two operators never propose the same numbers or overwrite each other's
// documents.
//
// Taking the lock is one conditional update in a transaction of its own ("T" only where BLOK is
// not "T" yet, letter case ignored); the number of rows it changed decides, so two programs
// trying at the same moment can never both win. The lock is a row flag: a program that dies while
// holding it leaves "T", which the journal register, its rebuild or the administration tool's
// reset clears.
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace registration {

// The messages of opening a journal.
inline constexpr std::string_view Komunikat_Brak_Dziennika = "Sprawdź Kartotekę dzienników ... !!!";
std::string Komunikat_Dziennik_Zajety(std::string_view nazwa);           // "Dziennik [..] zajety ..."
std::string Komunikat_Blad_Blokady(std::string_view nazwa, std::string_view blad);
std::string Komunikat_Blad_Zwolnienia(std::string_view nazwa, std::string_view blad);

// One row of FJ_DKSI, as stored (TYPR 1 character, KONR 25, NAZW 25, BLOK 1).
struct Wiersz_Dziennika {
    std::string typr, konr, nazw, blok;
};

class Blokada_Dziennika {
public:
    enum class Wynik {
        Wzieta,        // BLOK set to "T" by us and committed
        Zajety,        // another operator holds the journal
        Brak_Wiersza,  // the journal row is gone
        Blad,          // the database refused; the text says why
    };

    // Takes the lock of the row (its stored TYPR and KONR). `blad` receives the database error
    // text of Wynik::Blad.
    static Wynik Wez(platform::db::Database& baza, const Wiersz_Dziennika& wiersz, std::string* blad = nullptr);
    // Sets BLOK back to "N". False, with the error text, when the database refused.
    static bool Zwolnij(platform::db::Database& baza, const Wiersz_Dziennika& wiersz, std::string* blad = nullptr);
};

// Finds the journal row of Typ_Dziennika and Konto_Biezace (compared as padded to 1 and 25
// characters, letter case ignored) among the rows of FJ_DKSI; none when there is no such row.
// A database error passes on.
std::optional<Wiersz_Dziennika> Znajdz_Dziennik(platform::db::Database& baza, std::string_view typ,
                                                std::string_view konto);

// Opens the journal of the shared state's Typ_Dziennika and Konto_Biezace: finds its row, takes
// its lock, runs `pokaz_menu` (the journal menu, shown modally by the caller's window) and, on
// every way out of the menu (errors included), puts the journal context back as it was when the
// journal was opened and releases the lock. Every refusal and failure is shown to the operator.
// Returns true when the menu ran.
bool Otworz_Dziennik(platform::db::Database& baza, core::Stan_Wspolny& stan, const std::function<void()>& pokaz_menu);

}  // namespace registration
