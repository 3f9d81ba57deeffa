#pragma once
// The logic of the registration's header, without a screen: the numbering of documents, the
// caption, the checks made when a header field is left, the document types with their templates,
// the contractor fill and the reading of a stored document. TForm29 shows what these decide.
#include "core/account_check.h"
#include "core/drugi_opis.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "registration/decree.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace registration {

class Lista_Dziennikow;

// ---- Numbering -------------------------------------------------------------------------------

// The last document of the journal in the month (ordered by number and position); 0, 0, 0 for an
// empty journal.
struct Ostatni_Dokument {
    int numdok = 0;
    int numpoz = 0;
    int datdok = 0;
};
Ostatni_Dokument Ostatni_Numer(platform::db::Transaction& tr, int miesiac, std::string_view litera,
                               std::string_view kontow);

// What the window proposes when it opens: outside F the next number with position 0, in F the
// last statement (1 when none) with its next position; the last day, 1 when there is none.
struct Propozycja_Numeru {
    int numer = 0;
    int pozycja = 0;
    int dzien = 1;
};
Propozycja_Numeru Zaproponuj_Numer(const Ostatni_Dokument& ostatni, bool finansowy);

// The document after the one abandoned by Esc: outside F the next number and position 0, in F the
// same statement and the next position.
Propozycja_Numeru Nastepny_Po_Esc(int numer, int pozycja, bool finansowy);

// A number or position field that may confirm a document: a whole number above 0 (a document
// stored under 0 could never be loaded again).
std::optional<int> Numer_Pola(std::string_view tekst);

// ---- Caption ---------------------------------------------------------------------------------

// "Dziennik " + name (and in F and I the list row's account, and in preview "TRYB PODGLĄDU"), cut
// or padded to 100 characters, then the working month's name, "20" and the year.
std::string Tytul_Rejestracji(const core::Stan_Wspolny& stan, const Lista_Dziennikow& lista);
// "/" + two-digit working month + "/20" + two-digit year.
std::string Etykieta_Dnia(const core::Stan_Wspolny& stan);
// The report button of journal F: "[F5]-Raport" on a cash account (second character "0"),
// "[F5]-Wyciąg" on a bank account ("3", or beginning "14"); empty: the button is hidden.
std::string Napis_Raportu(std::string_view litera, std::string_view konto_biezace);

// ---- Header checks ---------------------------------------------------------------------------

// The day of the working month: empty when it is a day of that month, else the message.
std::string Sprawdz_Dzien(std::string_view tekst, int rok, int miesiac);
// Document date + term in days, yyyy-mm-dd; empty when the date or the term does not read.
std::string Termin_Platnosci(std::string_view dokdat, std::string_view terdni);
// Due date − document date in days; none when either date does not read.
std::optional<int> Dni_Terminu(std::string_view dokdat, std::string_view terdat);

// ---- Document types --------------------------------------------------------------------------

struct Typ_Dokumentu {
    std::string ozndo, nazwa;  // trimmed
    std::string numdo, termz;  // trimmed, upper case
    std::array<std::string, 6> wzorwn, wzorma, wzorrv;  // template lines 1..6, as stored
    std::string wzorrv7;       // the type's last document number, as stored
};
// The type by its code (trimmed, upper-cased, padded to 2; letter case ignored); none when there
// is none. A database error passes on.
std::optional<Typ_Dokumentu> Znajdz_Typ(platform::db::Transaction& tr, std::string_view kod);

inline constexpr std::string_view Komunikat_Bledny_Typ = "Błędne oznaczenie Dokumentu .... naciśnij Pomoc [F3]";

// The templates of the type into lines 1..6 of a table (as many as it has): accounts only,
// without checks; the amounts stay.
void Wpisz_Wzorce(Dekret& dekret, const Typ_Dokumentu& typ);

// Ctrl+F1: the number after the type's last one (its first 6 characters read as an integer), "1"
// when that is blank or not a number.
std::string Numer_Z_Typu(const Typ_Dokumentu& typ);

// ---- Contractor ------------------------------------------------------------------------------

struct Kontrahent {
    std::string konto, ident, nazwa, adr1, adr2, bank2;  // trimmed
    std::string bank1;                                   // the bank's name, trimmed
};
inline constexpr std::string_view Komunikat_Nie_Rozrachunkowe = "Konto nie jest kontem rozrachunkowym ... ";
inline constexpr std::string_view Komunikat_Brak_Kontrahenta = "Brak takiego kontrahenta w Kartotece Kontrahentów ... ";

// Leaving the contractor field. Blank: nothing, no message. Not beginning "2" or refused by the
// account check: the message. Otherwise the contractor row (none when the check passed but the
// row cannot be found) and the account normalised to a five-digit code.
struct Wynik_Kontrahenta {
    std::string komunikat;              // empty: accepted (or blank)
    std::string konto;                  // normalised, trimmed
    std::optional<Kontrahent> dane;
};
Wynik_Kontrahenta Sprawdz_Kontrahenta(std::string_view tekst, core::Sprawdzanie_Konta& sprawdzanie,
                                      platform::db::Database& baza);
std::optional<Kontrahent> Czytaj_Kontrahenta(platform::db::Transaction& tr, std::string_view konto);

// ---- A stored document -----------------------------------------------------------------------

struct Dokument_Zapisany {
    std::int64_t numewi = 0;
    int datdok = 0;
    std::string doktyp, doknum, dokdat, terdni, terdat, opis1;  // trimmed; dates yyyy-mm-dd
    core::Drugi_Opis opis2;
    std::string k_kod, k_idn, k_naz, k_ad1, k_ad2, kto;         // trimmed
};
// The header of a document row (a cursor over every column of a month's document table).
Dokument_Zapisany Dokument_Z_Wiersza(const platform::db::Cursor& c);
// The document of the journal with that number and position in the month; none when there is
// none. A database error passes on.
std::optional<Dokument_Zapisany> Czytaj_Dokument(platform::db::Transaction& tr, int miesiac, std::string_view litera,
                                                 std::string_view kontow, int numdok, int numpoz);

}  // namespace registration
