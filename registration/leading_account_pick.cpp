/*
 * Keeps the pick as three fields of the shared state that are set together and emptied together,
 * and builds the list's caption from the same state.
 */
#include "registration/leading_account_pick.h"

#include "core/jpk_error_list.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <fstream>
#include <sstream>

namespace registration {

namespace text = platform::text;

std::string Tytul_Listy_Kont(const core::Stan_Wspolny& stan)
{
    const std::string litera = stan.Typ_Dziennika;
    std::string tytul;
    if (litera == "F")
        tytul = "Wybór Kont Wiodących Zespołu Nr 1";
    else if (litera == "I")
        tytul = "Wybór Dzienników Innych";
    else
        return {};
    // The padding puts the month in the same column under both captions. Two digits are needed
    // after "20": year 5 must read 2005.
    return text::pad(tytul, 55) + core::Nazwa_Miesiaca(stan.Miesiac_Roboczy) + "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

void Wybierz_Konto(core::Stan_Wspolny& stan, const Lista_Dziennikow& lista)
{
    // Without a current row there is nothing to read, and the earlier pick must go too, or it
    // would pass for the new one.
    if (lista.Tabela().position() < 0) {
        Porzuc_Wybor(stan);
        return;
    }
    stan.Konto_Biezace = text::fit(lista.Konto(), 25);
    stan.Typ_Konta_Fin = text::cut(lista.Typ(), 1);
    stan.Saldo_Konta_Wiodacego = lista.Saldo();
}

void Porzuc_Wybor(core::Stan_Wspolny& stan)
{
    stan.Konto_Biezace = "";
    stan.Typ_Konta_Fin = "";
    stan.Saldo_Konta_Wiodacego = platform::Money();
}

std::optional<std::string> Czytaj_Bledy_JPK_WB(const std::filesystem::path& folder, std::string_view nazwa_pliku)
{
    return core::Czytaj_Liste_Bledow_JPK(folder, nazwa_pliku);
}

}  // namespace registration
