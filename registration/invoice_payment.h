#pragma once
// The payment of an invoice registered earlier: the invoice's header becomes the payment's header
// and its entry lines come back turned round (the contractor on the Wn side), the cost accounts
// turned into the budget expenditure account. TForm86 asks for the invoice; this is its logic.
#include "registration/decree.h"
#include "registration/registration_header.h"

#include <string>
#include <string_view>
#include <vector>

namespace registration {

// The account for the payment: an account beginning with "4" becomes the trimmed KWY followed by
// the account from its fourth character; a result beginning with "5" becomes empty; trimmed.
std::string Konto_Zaplaty(std::string_view konto, std::string_view kwy);

// The invoice's key: journal letter, no leading account, the number, position 0.
inline constexpr std::string_view Konto_Faktury = ".";

// "Zapł.za fak.Nr " + number + " z dnia " + date + ", " + description, cut to 100 characters.
std::string Opis_Zaplaty(const Dokument_Zapisany& faktura);

// The invoice's entries into the decree table: entries on accounts beginning with "5" are
// skipped; each other goes to the line whose lp equals its NUMPOZ (none: skipped) and sets the
// amount, and "W" the Ma account, "M" the Wn account (through Konto_Zaplaty). No checks run.
void Wczytaj_Dekrety_Faktury(Dekret& dekret, const std::vector<Zapis_Ksiegowy>& zapisy, std::string_view kwy);

// "Brak dokumentu nr <n> w dzienniku <letter> za miesiąc <name> ... !!!"
std::string Komunikat_Braku_Faktury(int numer, std::string_view litera, int miesiac);

// The card's pick counts when its letter is a journal's, its number above 0 and its month 1..12.
struct Wybor_Faktury {
    int miesiac = 0;
    std::string litera;
    int numer = 0;
};
std::optional<Wybor_Faktury> Wybor_Z_Karty(std::string_view litera, std::string_view numer, int miesiac);

}  // namespace registration
