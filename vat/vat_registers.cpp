#include "vat/vat_registers.h"

namespace mt = platform::memtable;

namespace vat {
namespace {

// "301 Zakupy pozostałe"
std::string Konto_I_Nazwa(const core::Wartosci& w)
{
    return w.at("KONTO") + " " + w.at("NAZWA");
}

}  // namespace

core::Opis_Slownika Opis_Rejestrow_VAT()
{
    core::Opis_Slownika o;
    o.tabela = "FJ_REJV";
    o.kolumny = {
        {.nazwa = "KONTO", .tytul = "Konto", .etykieta = "Konto", .szerokosc = 25, .klucz = true},
        {.nazwa = "NAZWA", .tytul = "Nazwa", .etykieta = "Nazwa", .szerokosc = 35},
        {.nazwa = "RODZAJ", .tytul = "Rodzaj", .etykieta = "Rodzaj", .szerokosc = 1, .wielkie_litery = true},
    };
    o.zapytanie = {"select * from FJ_REJV order by KONTO", {}};
    o.tytul_listy = "Kartoteka Rejestr VAT";
    o.tytul_edytora = "Korekta Rejestru VAT";
    o.log_dodanie = "Dodanie nowego konta w Wykazie Rejestrów VAT";
    o.log_zapis = [](const core::Wartosci& w) {
        return "Zapis konta [" + Konto_I_Nazwa(w) + "] w Wykazie Rejestrów VAT";
    };
    o.log_usuniecie = [](const core::Wartosci& w) {
        return "Usunięcie konta [" + Konto_I_Nazwa(w) + "] w Wykazie Rejestrów VAT";
    };
    o.komunikat_pustego_klucza = "Pole Konto nie może być puste !!! ...";
    // One layout, printed without a choice.
    o.wydruki = {{"", "Vat"}};
    // "&Export Excel" is the window's own (TForm13): it exports under whatever title the program
    // holds, so the pattern's button, which sets a title, is not made.
    o.wybor = core::Slownik::Rejestry_VAT;
    return o;
}

}  // namespace vat
