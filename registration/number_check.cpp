/*
 * Builds a two-part message from the last document numbers around the working month. One lambda
 * serves both halves, and the database is read only for months 1 to 12.
 */
#include "registration/number_check.h"

#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/registration_header.h"

namespace registration {

namespace text = platform::text;

std::string Komunikat_Numerow(platform::db::Transaction& tr, const core::Stan_Wspolny& s, std::string_view konto_listy)
{
    const std::string litera = s.Typ_Dziennika;
    std::string dziennik = "Dzienniku " + text::trim(core::Nazwa_Dziennika(litera));
    if (litera == "F" || litera == "I")
        dziennik += " " + text::trim(konto_listy);
    const bool z_pozycja = litera == "F";

    // In January the previous month is 0 and in December the next is 13. Both skip the query,
    // because no such month table exists, and show an empty name with number 0, or "0/0" in F.
    auto czesc = [&](int miesiac) {
        std::string nazwa;
        Ostatni_Dokument o;
        if (miesiac >= 1 && miesiac <= 12) {
            nazwa = text::trim(core::Nazwa_Miesiaca(miesiac)) + "20" + core::Dwie_Cyfry(s.Rok_Ksiegowy);
            o = Ostatni_Numer(tr, miesiac, litera, s.Konto_Biezace);
        }
        std::string t = "Max nr pozycji w " + dziennik + " za " + nazwa + " to :" + std::to_string(o.numdok);
        if (z_pozycja)
            t += "/" + std::to_string(o.numpoz);
        return t;
    };
    return czesc(s.Miesiac_Roboczy - 1) + "\r\r" + czesc(s.Miesiac_Roboczy + 1);
}

}  // namespace registration
