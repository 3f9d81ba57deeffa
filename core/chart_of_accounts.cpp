/*
 * Describes the table FJ_ZPLK to the dictionary list pattern and adds an exact search by account.
 * The description carries a query hook that looks at the caller number in the shared state and
 * narrows the list for the settlement pickers. Plan_Kont hands the description to its base class
 * and searches the rows which that class has loaded.
 */
#include "core/chart_of_accounts.h"

#include "core/shared_state.h"
#include "platform/text/text.h"

#include <algorithm>

namespace mt = platform::memtable;
namespace txt = platform::text;

namespace core {
namespace {

// Shared by the column and the search, which must pad to the column's full width.
constexpr int Szerokosc_Konta = 25;

std::string Konto_I_Nazwa(const Wartosci& w)
{
    return w.at("KONTO") + " " + w.at("NAZWA");
}

}  // namespace

Opis_Slownika Opis_Planu_Kont()
{
    Opis_Slownika o;
    o.tabela = "FJ_ZPLK";
    // KONTO lacks the wielkie_litery flag that POZIOM, RODZAJ and REJFIN carry; Szukaj likewise
    // tells upper from lower case.
    o.kolumny = {
        {.nazwa = "KONTO", .tytul = "Konto", .etykieta = "Konto", .szerokosc = Szerokosc_Konta, .klucz = true,
         .wyrozniona = true},
        {.nazwa = "NAZWA", .tytul = "Nazwa", .etykieta = "Nazwa Konta", .szerokosc = 60},
        {.nazwa = "POZIOM", .tytul = "Poziom", .etykieta = "Poziom", .szerokosc = 10, .wielkie_litery = true},
        {.nazwa = "RODZAJ", .tytul = "Rodzaj", .etykieta = "Rodzaj", .szerokosc = 10, .wielkie_litery = true},
        {.nazwa = "NUMUKL", .tytul = "Num.Ukł.", .etykieta = "Num.Ukł.", .typ = mt::Type::Integer},
        {.nazwa = "REJFIN", .tytul = "Rej.Fin.", .etykieta = "Rej.Fin.", .szerokosc = 10, .wielkie_litery = true},
    };
    o.zapytanie = {"select * from FJ_ZPLK order by KONTO", {}};
    o.tytul_listy = "Wykaz Kont Roboczych";
    o.tytul_edytora = "Korekta Konta Roboczego";
    o.log_dodanie = "Dodanie nowego konta w Wykazie Kont Roboczych";
    o.log_zapis = [](const Wartosci& w) { return "Zapis konta [" + Konto_I_Nazwa(w) + "] w Wykazie Kont Roboczych"; };
    o.log_usuniecie = [](const Wartosci& w) {
        return "Usunięcie konta [" + Konto_I_Nazwa(w) + "] w Wykazie Kont Roboczych";
    };
    o.komunikat_pustego_klucza = "Pole Konto nie może być puste !!! ...";
    o.wydruki = {{"Portret ciągły", "konrob1"}, {"Pejzaż pojedynczy", "konrob"}};
    o.wydruk_domyslny = 1;
    o.kolumna_zakresu = "KONTO";
    o.tytul_eksportu = "Zakładowy Plan Kont";
    o.arkusz_eksportu = "Wykaz Kont Roboczych";
    o.naglowek_eksportu = {"Wykaz Kont Roboczych"};
    o.wybor = Slownik::Plan_Kont;
    // Callers 55 and 56 get the narrowed query; for any other number the hook offers no query of
    // its own.
    o.haki.zapytanie = [](const Stan_Wspolny& stan) -> std::optional<Zapytanie_Listy> {
        const auto& r = Wywolujacy_Rozrachunkow;
        if (std::find(std::begin(r), std::end(r), stan.Nr_Wywolujacego) == std::end(r))
            return std::nullopt;
        // The prefix test lets 201-02/00012 through and leaves 130 out.
        return Zapytanie_Listy{"select * from FJ_ZPLK where KONTO starting with ? order by KONTO", {"2"}};
    };
    return o;
}

Plan_Kont::Plan_Kont(TDataModule1& dm) : Lista_Slownika(dm, Opis_Planu_Kont()) {}

bool Plan_Kont::Szukaj(std::string_view tekst)
{
    // Trimming comes before padding, so that leading blanks do not shift the account. A typed
    // "201-02" becomes six characters and 19 blanks, and therefore does not stop at 201-02/00012.
    const std::string konto = txt::fit(txt::trim(tekst), Szerokosc_Konta);
    // The key is as long as the column: "the beginning of the stored account" is the account.
    return Tabela().locate({"KONTO"}, {konto}, {.case_insensitive = false, .partial = true});
}

}  // namespace core
