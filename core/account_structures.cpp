#include "core/account_structures.h"

#include <charconv>

namespace mt = platform::memtable;

namespace core {
namespace {

constexpr int Dlugosc_Konta = 25;

struct Zakres_Pozycji {
    const char* kolumna;
    int najmniej;    // the smallest value other than 0
    int najwiecej;
};

// In the order of the editor's edits, so the first wrong one is named.
constexpr Zakres_Pozycji Zakresy[] = {
    {"PO_ROZ", 2, Dlugosc_Konta - 1},  // a 2-character chapter code
    {"PO_PAR", 2, Dlugosc_Konta - 3},  // a 4-character paragraph code
    {"PO_POZ", 2, Dlugosc_Konta - 1},  // a 2-character position code
    {"PO_KRE", 0, Dlugosc_Konta},
    {"DLUG", 0, Dlugosc_Konta},
};

}  // namespace

Opis_Slownika Opis_Struktur_Kont()
{
    Opis_Slownika o;
    o.tabela = "FJ_STRU";
    o.kolumny = {
        {.nazwa = "KONTO", .tytul = "Konto", .etykieta = "Konto", .szerokosc = 10, .klucz = true},
        {.nazwa = "PO_ROZ", .tytul = "Poz.Rozdział", .etykieta = "Poz.Rozdział", .typ = mt::Type::Integer},
        {.nazwa = "PO_PAR", .tytul = "Poz.Paragraf", .etykieta = "Poz.Paragraf", .typ = mt::Type::Integer},
        {.nazwa = "PO_POZ", .tytul = "Poz.Pozycja", .etykieta = "Poz.Pozycja", .typ = mt::Type::Integer},
        {.nazwa = "PO_KRE", .tytul = "Poz./", .etykieta = "Poz./", .typ = mt::Type::Integer},
        {.nazwa = "DLUG", .tytul = "długość", .etykieta = "Długość", .typ = mt::Type::Integer},
        {.nazwa = "TYPS", .tytul = "Typ", .etykieta = "Typ", .szerokosc = 1, .wielkie_litery = true},
    };
    o.zapytanie = {"select * from FJ_STRU order by KONTO", {}};
    o.tytul_listy = "Struktury Kont";
    o.tytul_edytora = "Korekta Struktur Kont";
    o.log_dodanie = "Dodanie nowego konta w Wykazie Struktur";
    o.log_zapis = [](const Wartosci& w) { return "Zapis konta [" + w.at("KONTO") + "] w Wykazie Struktur"; };
    o.log_usuniecie = [](const Wartosci& w) { return "Usunięcie konta [" + w.at("KONTO") + "] w Wykazie Struktur"; };
    // Structures are deleted with a question of their own.
    o.pytanie_usuniecia = "Czy napewno wykasować daną linijkę z Kartoteki ?";
    o.komunikat_pustego_klucza = "Pole Konto nie może być puste !!! ...";
    o.wydruki = {{"", "stru"}};
    o.tytul_eksportu = "Wykaz Struktur Kont";
    o.haki.sprawdz = [](const Wartosci& wpisane, bool) { return Sprawdz_Pozycje_Struktury(wpisane); };
    // The key copy (the account padded and cut to its 10 characters) is the pattern's default.
    return o;
}

std::string Sprawdz_Pozycje_Struktury(const Wartosci& wpisane)
{
    static const Opis_Slownika opis = Opis_Struktur_Kont();  // for the editor's labels
    for (const auto& z : Zakresy) {
        const auto it = wpisane.find(z.kolumna);
        if (it == wpisane.end() || it->second.empty())
            continue;
        long long n = 0;
        const std::string& t = it->second;
        const auto [koniec, blad] = std::from_chars(t.data(), t.data() + t.size(), n);
        const std::string& etykieta = opis.Kolumna(z.kolumna).etykieta;
        if (blad != std::errc() || koniec != t.data() + t.size())
            return Komunikat_Liczby_Calkowitej(etykieta);
        if (n == 0 || (n >= z.najmniej && n <= z.najwiecej))
            continue;
        if (z.najmniej == 0)
            return Komunikat_Zakresu(etykieta, 0, z.najwiecej);
        return "Pole " + etykieta + " musi mieć wartość 0 lub od " + std::to_string(z.najmniej) + " do " +
               std::to_string(z.najwiecej) + " !!! ...";
    }
    return {};
}

}  // namespace core
