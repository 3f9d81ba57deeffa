#pragma once
// Paying a loaded document: the data of one transfer (the firm pays the document's contractor the
// document's Ma sum), the refusals that come before anything leaves, the two bank lines and the
// row added to a transfer package of the settlements. The bank layouts themselves live in
// core/bank_files.h; this file only says which document value goes to which field.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <QDate>

#include <string>
#include <string_view>

namespace core {
struct Stan_Wspolny;
}

namespace registration {

struct Kontrahent;

struct Dane_Przelewu {
    // Payer: the firm.
    std::string nzwpe1, nzwpe2, adr1, adr2, bank1;
    // Payee: the contractor row (all empty when there is none).
    std::string nazwa, adres1, adres2, bank, rachunek;
    // The document.
    std::string konto, typ, numer, data, opis;
    platform::Money kwota;  // the Ma sum
    QDate dzis;

    // Contractor account, type, document number, date and description, each trimmed, joined by
    // single blanks (an empty part keeps its blank).
    std::string Tytul() const;
    // The same without the contractor account: the package's description before its suffix.
    std::string Tytul_Bez_Konta() const;
    std::string Dzis() const;  // yyyymmdd
    std::string Kwota() const; // shortest text with "."
};

// The firm's fields from the shared state, the payee's from the contractor row (when found).
void Wpisz_Firme(Dane_Przelewu& d, const core::Stan_Wspolny& stan);
void Wpisz_Kontrahenta(Dane_Przelewu& d, const Kontrahent* kontrahent);

inline constexpr std::string_view Komunikat_Kwoty_Przelewu = "Uwaga , Kwota przelewu musi być > 0.00 ...";
inline constexpr std::string_view Komunikat_Przelewu_Walutowego =
    "Przelew z dokumentu walutowego nie jest możliwy ... !!!";
// Empty when the transfer may leave; otherwise the refusal: a currency document first (its sum
// is not in złoty), then an amount that is not above zero.
std::string Odmowa_Przelewu(platform::Money kwota, bool walutowy);

// The two lines of the registration (no line end).
std::string Linia_VideoTel_Dokumentu(const Dane_Przelewu& d);
std::string Linia_Wzoru_Dokumentu(const Dane_Przelewu& d);

// "Czy napewno chcesz wyeksportować bieżący Przelew do Paczki Nr <n> ?"
std::string Pytanie_Paczki(int paczka);
inline constexpr std::string_view Zastrzezenie_Zwrotu = " z zastrzeżeniem zwrotu";

// Adds the transfer to the package in one transaction: the next number read inside it, the row
// inserted with every value bound. Returns the number given; a database error is rolled back and
// passes on.
int Dodaj_Do_Paczki(platform::db::Database& baza, int paczka, const Dane_Przelewu& d);

}  // namespace registration
