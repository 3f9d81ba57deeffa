#pragma once
// The contractors (FJ_ROZR, "Kartoteka Kontrahentów") as a dictionary of the list pattern. A
// contractor is known by its settlement account: an account of group 2 ("2" first), "/" and a
// five-character code; the account check finds the contractor of a settlement account through
// it. The windows are TForm11 (the list, also the contractor picker) and TForm12 (the editor);
// the contractors' own "E&xcel New" is in contractors_export.h.
//
// The data set's fields, and so the columns of "E&xcel New" (A to G), stand in the order KONTO,
// NAZWA, ADR_2, ADR_1, IDENT, BANK_1, BANK_2; the grid shows ADR_1 ("Adres(2)") before ADR_2
// ("Adres(1)"), as the operators know it.
//
// Beyond the pattern: three searches, the order cycle (F5), the account normalisation of the
// account edits, and the editor's checks of the account and, after Enter, of the NIP.
#include "core/dictionary_list.h"

#include <string>
#include <string_view>

namespace core {

class TDataModule1;

inline constexpr std::string_view Komunikat_Koniec_Bazy = "Koniec Bazy Danych ... pa,pa";

Opis_Slownika Opis_Kartoteki_Kontrahentow();

// The account edits' normalisation (on leaving the editor's account field and the list's "konto",
// "od" and "do"). The text upper-cased, padded and cut to 25; when it begins with "2" and holds
// a "/", the five characters after the first "/" are brought to five with Uzupelnij_Zerami
// (letters first kept, the rest left-padded with "0") and what follows them is dropped:
// 201-02/12 gives 201-02/00012. Any other text comes back exactly as typed (not even
// upper-cased). The result is given without its padding blanks.
std::string Normuj_Konto_Kontrahenta(std::string_view konto);

class Kartoteka_Kontrahentow : public Lista_Slownika {
public:
    explicit Kartoteka_Kontrahentow(TDataModule1& dm);

    // One of the three search edits has the focus (the window keeps it up to date).
    bool Szukanie_Aktywne = false;
    // The place in the order cycle: 0 by account, 1 by name, 2 by NIP.
    int Porzadek_Listy = 0;
    // The editor now running was opened with Enter: its OK checks the NIP as well.
    bool Sprawdz_NIP = false;

    // From the row after the current one forward in the list's order, the first row whose value,
    // trimmed and upper-cased, contains the text, trimmed and upper-cased: the name (Polish
    // letters upper-cased), the NIP or the account (Latin letters only). Found: the list stands
    // on it. Not found, or an empty text: "Koniec Bazy Danych ... pa,pa" and the list stands on
    // its last row; false then.
    bool Szukaj_Nazwy(std::string_view tekst);
    bool Szukaj_NIP(std::string_view tekst);
    bool Szukaj_Konta(std::string_view tekst);

    // F5: the next order of the cycle (account, name, NIP). The loaded rows are sorted (names by
    // the Polish collation, NIP and accounts byte-wise) and stay in that order when the list is
    // reopened after an edit. The list then stands on the first row whose value of the new
    // order's column contains the current row's value (both trimmed, upper-cased), else on its
    // last row.
    void Zmien_Indeks();
    // The caption of the order button for the current order: "&Index wg Konta [F5]", ...
    std::string Napis_Indeksu() const;

    // The picker's start for the registration: stands on the contractor whose account is the
    // typed text trimmed, upper-cased and padded to 25 (compared without regard to case). False,
    // the list unmoved, when none.
    bool Ustaw_Na_Koncie(std::string_view wpisane);

    // The editor's checks after the empty account: group 2, a "/", and while Sprawdz_NIP no other
    // contractor (another account, another row) with the same trimmed NIP, the first one in the
    // list's order named. The refusal, or empty.
    std::string Sprawdz_Kontrahenta(const Wartosci& wpisane);

private:
    bool Szukaj(std::string_view kolumna, std::string_view tekst, bool polskie_litery);
};

}  // namespace core
