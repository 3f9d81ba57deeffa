#pragma once
// The search of the open journal's entries in the working month by account or by amount (the
// logic of TForm32). Rows show each entry's amount as booked; the totals count each entry in
// złoty, converted once at its document's rate.
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "registration/registration_context.h"

#include <functional>
#include <string>
#include <string_view>

namespace registration {

enum class Rodzaj_Szukania { Konto, Kwota };

inline constexpr std::string_view Naglowek_Konta = "WYKAZ ZAPISÓW DLA KONTA";
inline constexpr std::string_view Naglowek_Kwoty = "WYKAZ ZAPISÓW DLA KWOTY";

// The account field's text normalised when left: a non-blank text with Normuj_Konto, code width
// 5 when it begins with "2", else 2; trimmed. A blank text stays as it is.
std::string Normuj_Konto_Szukania(std::string_view tekst);

class Szukanie_Zapisow {
public:
    explicit Szukanie_Zapisow(Kontekst_Rejestracji& kontekst);

    enum class Wynik {
        Znalezione,  // the month was read (the list may be empty), "notify.wav"
        Pusty,       // no document of the journal in the month: "mail.wav" and the warning
        Blad,        // a read failed or a rate did not read: the error shown, list and totals empty
    };
    // `szukane`: the account (normalised by the caller) or the amount text ("12,5").
    Wynik Szukaj(Rodzaj_Szukania rodzaj, std::string_view szukane, const std::function<void(int)>& postep = {});

    platform::memtable::Table& Tabela() { return tabela_; }
    platform::Money Suma_Wn, Suma_Ma;

private:
    Kontekst_Rejestracji& k_;
    platform::memtable::Table tabela_;
};

}  // namespace registration
