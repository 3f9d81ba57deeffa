/*
 * Turns the raw control values into typed choices, checking the amount before any choice is filled
 * in. A refused amount returns early with its message and leaves wybor empty; zero is accepted.
 */
#include "vat/declaration_choices.h"

#include "core/dictionary_list.h"
#include "platform/text/text.h"

#include <algorithm>

namespace vat {

std::string Komunikat_Ujemnej_Nadwyzki()
{
    return "Pole " + std::string(Etykieta_Nadwyzki) + " nie może być ujemne !!! ...";
}

Odczyt_Wyboru Czytaj_Wybor_Deklaracji(const Pola_Deklaracji& pola)
{
    Odczyt_Wyboru o;
    const auto kwota = platform::Money::parse_typed(platform::text::trim(pola.edit2));
    if (!kwota) {
        o.komunikat = core::Komunikat_Kwoty(Etykieta_Nadwyzki);
        return o;
    }
    if (*kwota < platform::Money()) {
        o.komunikat = Komunikat_Ujemnej_Nadwyzki();
        return o;
    }
    Wybor_Deklaracji w;
    w.zaokraglenie_1gr = pola.checkbox5;
    w.nadwyzka = *kwota;
    // Only the listed indices are tested, here and in the groups below; any other value falls to
    // the first option, so radiogroup4 = -1 gives 26 days.
    w.nadwyzka_podatku = pola.radiogroup2 == 1 ? Nadwyzka_Podatku::Zwrot : Nadwyzka_Podatku::Przeniesienie;
    w.rachunek = pola.radiogroup3 == 1 ? Rachunek_Zwrotu::Rozliczeniowy : Rachunek_Zwrotu::VAT_Podatnika;
    w.termin = pola.radiogroup4 == 2   ? Termin_Zwrotu::Dni_180
               : pola.radiogroup4 == 1 ? Termin_Zwrotu::Dni_60
                                       : Termin_Zwrotu::Dni_26;
    w.cel = pola.radiogroup5 == 1 ? Cel_Zlozenia::Korekta : Cel_Zlozenia::Zlozenie;
    w.uzasadnienie = platform::text::trim(pola.edit3);
    o.wybor = std::move(w);
    return o;
}

}  // namespace vat
