/*
 * Supplies the revenue texts, table name, grid widths and print layouts to the classification
 * dictionary shared with expenditure. The settings are a constant built on the first call and
 * returned by reference afterwards, so a caller may keep the reference.
 */
#include "budget_revenues/revenue_classification.h"

namespace budget_revenues {

const budget_expenditures::Konfiguracja_Klasyfikacji& Konfiguracja_Dochodow()
{
    // Designated initialisers must follow the order in which the structure declares its members,
    // so a new entry goes at its declared place. A member left out takes its default.
    static const budget_expenditures::Konfiguracja_Klasyfikacji k = {
        .tabela = "FJ_BDOC",
        .wybor = core::Slownik::Dochody,
        .nazwa_okna = "TForm18",
        .nazwa_edytora = "TForm19",
        .tytul_listy = "Klasyfikacja Dochodów Budżetowych",
        .tytul_edytora = "Korekta Klasyfikacji Dochodu Budżetowego",
        .tytul_planu = "Plan Dochodów Budżetowych na miesiąc ",
        .tytul_anal = "Pozycja",
        .tytul_nazwa1 = "Nazwa Paragrafu",
        .tytul_nazwa2 = "Nazwa Pozycji",
        .szerokosci_siatki = {30, 58, 30, 255, 255, 98},
        .w_klasyfikacji = "w Klasyfikacji Dochodów Budżetowych",
        .wyszukiwanie = false,
        .napis_kopii = "&Kopiuj Plan",
        .pytanie_kopii = "Czy skopiować Plan Budżetowy Dochodów z zeszłego miesiąca ?",
        .komunikat_kopii = "Kopiowanie Planu Budżetowego Dochodów zakończone pomyślnie ... ",
        .wydruki = {{"Papier ciągły A4", "dochody1"}, {"Papier pojedynczy A4", "dochody"}},
        .tytul_eksportu = "Klasyfikacja Dochodów Budżetowych",
        .arkusz_eksportu = "Klasyfikacja Dochodow",
        .naglowek_eksportu = "Klasyfikacja Dochodów Budżetowych",
    };
    return k;
}

}  // namespace budget_revenues
