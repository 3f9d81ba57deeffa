/*
 * Describes the document-type table FJ_TYPD as data for the generic dictionary list: columns,
 * query, titles, log lines, printouts and defaults. Opis_Kartoteki_Oznaczen fills a new
 * description on each call, and Kartoteka_Oznaczen hands it to its base Lista_Slownika, which has
 * no further code here beyond the lookup by mark. The template columns come from a loop, so their
 * names follow the pattern of prefix plus line number.
 */
#include "core/document_types.h"

#include "platform/text/text.h"

namespace txt = platform::text;

namespace core {
namespace {

constexpr int Szerokosc_Oznaczenia = 2;
constexpr int Szerokosc_Wzoru = 25;

// "WB Wyciąg bankowy"
std::string Oznaczenie_I_Nazwa(const Wartosci& w)
{
    return w.at("OZNDO") + " " + w.at("NAZWA");
}

// A template column stays out of the grid, so its database name can double as its title; what
// varies is the label.
Kolumna_Slownika Wzor(const std::string& nazwa, std::string etykieta)
{
    return {.nazwa = nazwa, .tytul = nazwa, .etykieta = std::move(etykieta), .szerokosc = Szerokosc_Wzoru,
            .w_siatce = false};
}

}  // namespace

Opis_Slownika Opis_Kartoteki_Oznaczen()
{
    Opis_Slownika o;
    o.tabela = "FJ_TYPD";
    o.kolumny = {
        {.nazwa = "OZNDO", .tytul = "Oznacz", .etykieta = "Oznaczenie Dokumentu", .szerokosc = Szerokosc_Oznaczenia,
         .klucz = true, .wielkie_litery = true, .wyrozniona = true},
        {.nazwa = "NAZWA", .tytul = "Nazwa Typu Dokumentu", .etykieta = "Nazwa Dokumentu", .szerokosc = 20},
        {.nazwa = "NUMDO", .tytul = "Numer", .etykieta = "Numer", .szerokosc = 1, .wielkie_litery = true},
        {.nazwa = "TERMZ", .tytul = "Termin", .etykieta = "Termin", .szerokosc = 1, .wielkie_litery = true},
        {.nazwa = "PRVAT", .tytul = "VAT", .etykieta = "VAT", .szerokosc = 1, .wielkie_litery = true},
    };
    for (int i = 1; i <= 7; ++i) {
        const std::string n = std::to_string(i);
        // Line 7's debit and credit are kept as stored: without a label they get no edit.
        const bool widoczna = i <= Linie_Wzoru;
        o.kolumny.push_back(Wzor("WZORWN" + n, widoczna ? "Konto [WN] Pomoc" : ""));
        o.kolumny.push_back(Wzor("WZORMA" + n, widoczna ? "Konto [MA] Pomoc" : ""));
        o.kolumny.push_back(Wzor("WZORRV" + n, widoczna ? "Konto [VAT] Pomoc" : "Aktualny Max. Nr Dokumentu :"));
    }
    o.zapytanie = {"select * from FJ_TYPD order by OZNDO", {}};
    o.tytul_listy = "Kartoteka Oznaczeń Dokumentów";
    o.tytul_edytora = "Korekta Typu Dokumentu";
    o.log_dodanie = "Dodanie nowej pozycji w Kartotece Oznaczeń Dokumentów";
    o.log_zapis = [](const Wartosci& w) {
        return "Zapis pozycji [" + Oznaczenie_I_Nazwa(w) + "] w Kartotece Oznaczeń Dokumentów";
    };
    // The operators' log has always spelt the deletion line this way.
    o.log_usuniecie = [](const Wartosci& w) {
        return "Usunięcie pozycji [" + Oznaczenie_I_Nazwa(w) + "] w Kartotece Oznaczeń Dokumemnów";
    };
    o.komunikat_pustego_klucza = "Pole Oznaczenie nie może być puste !!! ...";
    o.wydruki = {{"Portret ciągły", "oznacz1"}, {"Pejzaż pojedynczy", "oznacz"}};
    o.wydruk_domyslny = 1;
    o.tytul_eksportu = "Kartoteka Oznaczeń Dokumentów";
    o.arkusz_eksportu = "Kartoteka Oznaczen";
    o.naglowek_eksportu = {"Kartoteka Oznaczeń Dolumentów"};
    o.wybor = Slownik::Typy_Dokumentow;
    // A new type: the number and the due date typed by the operator, no VAT.
    o.haki.nowa_pozycja = [](Wartosci& nowa) {
        nowa["NUMDO"] = "T";
        nowa["TERMZ"] = "T";
        nowa["PRVAT"] = "N";
    };
    return o;
}

Kartoteka_Oznaczen::Kartoteka_Oznaczen(TDataModule1& dm) : Lista_Slownika(dm, Opis_Kartoteki_Oznaczen()) {}

bool Kartoteka_Oznaczen::Ustaw_Na_Typie(std::string_view wpisany)
{
    // The mark is brought to the width of the key column: "w" becomes "W " and "wbx" becomes "WB".
    const std::string typ = txt::fit(txt::upper(txt::trim(wpisany)), Szerokosc_Oznaczenia);
    // Blank input has been padded to two blanks by now, so it must be trimmed again to be seen as
    // empty; returning here leaves the list where it stands.
    if (txt::trim(typ).empty())
        return false;
    return Tabela().locate({"OZNDO"}, {typ}, {.case_insensitive = true});
}

}  // namespace core
