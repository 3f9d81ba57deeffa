/*
 * Describes the table FJ_ZPUK to the dictionary list pattern: its columns, query, captions, log
 * lines, printouts and export. The log lines for a save and a deletion are functions called later
 * with the row's values, and both name the row through the same helper.
 */
#include "core/calculation_layouts.h"

namespace mt = platform::memtable;

namespace core {
namespace {

// "12/3 Materiały"
std::string Pozycja_I_Nazwa(const Wartosci& w)
{
    // Both log functions depend on w holding all three columns, as at() supplies no default.
    return w.at("NUMER") + "/" + w.at("POZYC") + " " + w.at("NAZWA");
}

}  // namespace

Opis_Slownika Opis_Ukladow_Kalkulacyjnych()
{
    Opis_Slownika o;
    o.tabela = "FJ_ZPUK";
    // Both numbers are marked as key, because NUMER repeats on every position of a layout.
    o.kolumny = {
        {.nazwa = "NUMER", .tytul = "Numer", .etykieta = "Numer", .typ = mt::Type::Integer, .klucz = true,
         .wyrozniona = true},
        {.nazwa = "POZYC", .tytul = "Pozycja", .etykieta = "Pozycja", .typ = mt::Type::Integer, .klucz = true,
         .wyrozniona = true},
        {.nazwa = "NAZWA", .tytul = "Nazwa", .etykieta = "Nazwa", .szerokosc = 30},
    };
    // Sorting by both numbers keeps a layout's positions together, 12/2 before 12/10.
    o.zapytanie = {"select * from FJ_ZPUK order by NUMER,POZYC", {}};
    o.tytul_listy = "Zakładowe Układy Kalkulacyjne";
    o.tytul_edytora = "Korekta Zakladowego Układu Kalkulacyjnego";
    o.log_dodanie = "Dodanie nowej pozycji w Zakładowych Układach Kalkulacyjnych";
    o.log_zapis = [](const Wartosci& w) {
        return "Zapis pozycji [" + Pozycja_I_Nazwa(w) + "] w Zakładowych Układach Kalkulacyjnych";
    };
    o.log_usuniecie = [](const Wartosci& w) {
        return "Usunięcie pozycji [" + Pozycja_I_Nazwa(w) + "] w Zakładowych Układach Kalkulacyjnych";
    };
    o.tytul_wydrukow = "Typ Wydruku";
    o.wydruki = {{"Papier ciągły A4", "zplk1"}, {"Papier pojedynczy A4", "zplk"}};
    o.wydruk_domyslny = 1;
    o.tytul_eksportu = "Zakładowe Układy Kalkulacyjne";
    o.arkusz_eksportu = "Zakladowe Uklady Kalkulacyjne";
    o.naglowek_eksportu = {"Zakładowe Układy Kalkulacyjne"};
    o.wybor = Slownik::Uklady;
    return o;
}

}  // namespace core
