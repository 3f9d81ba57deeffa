/*
 * Keeps one table that describes the editable program parameters: control id, place of storage,
 * kind, width, page and label. Loading, checking and saving work from that table and pass the
 * values in a map keyed by id. Wczytaj_Parametry fills the map from the database row, the shared
 * Setup copy and the settings files; Zapisz_Parametry validates the map, updates the row and then
 * writes the files. The shared state takes new values only after the write they belong to has
 * succeeded. Setup, XML and JPK keys are saved only when they also stand in their order list.
 */
#include "core/system_parameters.h"

#include "core/data_module.h"
#include "core/dictionary_list.h"
#include "core/exchange_records.h"
#include "core/journal_register.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "platform/text/text.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace fs = std::filesystem;
namespace db = platform::db;
namespace txt = platform::text;

namespace core {

namespace {

using M = Miejsce_Parametru;
using R = Rodzaj_Parametru;

const char* const S_Ogolne = "Dane Ogólne";
const char* const S_Banki = "Konta Bankowe";
const char* const S_Logo = "Logo+RB-28";
const char* const S_RB28 = "RB-28 cdn.";
const char* const S_YBN = "YBN KG";
const char* const S_Parametry = "Parametry Programu";
const char* const S_Bloki = "Aktywne Bloki";
const char* const S_Program = "O programie";
const char* const S_KW = "Export do KW JQT";
const char* const S_JPK = "Dane do JPK";

// The order of the calls is the order of every walk over the table, including the columns of the
// update statement. Ids must be unique because they key the value map, and a limit of 0 means that
// nothing is cut.
std::vector<Pole_Parametru> zbuduj_pola()
{
    std::vector<Pole_Parametru> p;
    auto baza = [&](std::string id, R r, int limit, const char* strona, std::string etykieta) {
        // The column name is taken before id is moved into the entry; read afterwards it could be
        // empty. Upper-casing turns "BilO" into the column BILO, while the id keeps its own case
        // for lookups.
        const std::string kolumna = txt::upper(id);
        p.push_back({std::move(id), kolumna, M::Baza, r, limit, strona, std::move(etykieta)});
    };
    auto plik = [&](M m, std::string id, std::string klucz, R r, int limit, const char* strona, std::string etykieta) {
        p.push_back({std::move(id), std::move(klucz), m, r, limit, strona, std::move(etykieta)});
    };
    baza("NZWSKR", R::Tekst, 40, S_Ogolne, "Nazwa skrócona Firmy");
    baza("NZWPE1", R::Tekst, 80, S_Ogolne, "Pełna nazwa Firmy");
    baza("NZWPE2", R::Tekst, 80, S_Ogolne, "");
    baza("ADR1", R::Tekst, 80, S_Ogolne, "Adres Firmy");
    baza("ADR2", R::Tekst, 80, S_Ogolne, "");
    baza("NIP", R::Tekst, 13, S_Ogolne, "NIP");
    baza("REGON", R::Tekst, 14, S_Ogolne, "Regon");
    // The column holds 50 characters; the edit takes 14, as the window always did.
    baza("miejsc", R::Tekst, 14, S_Ogolne, "Miejscowość (dla noty saldowej)");
    for (int n = 1; n <= 7; ++n)
        baza("BANK" + std::to_string(n), R::Tekst, 40, S_Banki, "Konto Bankowe Nr " + std::to_string(n));
    baza("LOGO", R::Tekst, 80, S_Logo, "");
    for (int n = 1; n <= 3; ++n)
        plik(M::Setup, "adrz" + std::to_string(n), "adrz" + std::to_string(n), R::Tekst, 80, S_Logo,
             n == 1 ? "Adresat druku RB-28/RB-27" : "");
    plik(M::Setup, "dane1", "dane1", R::Tekst, 80, S_Logo, "Nazwa województwa");
    plik(M::Setup, "dane2", "dane2", R::Tekst, 80, S_Logo, "Nazwa powiatu");
    plik(M::Setup, "dane3", "dane3", R::Tekst, 80, S_Logo, "Nazwa gminy");
    for (const auto& [k, e] : std::vector<std::pair<const char*, const char*>>{
             {"typokr", "Typ Okresu"}, {"okres", "Okres"}, {"nazjed", "Nazwa Jednostki"}, {"typ", "Typ Jednostki"},
             {"wk", "WK"}, {"pk", "PK"}, {"gk", "GK"}, {"gt", "GT"}, {"pt", "PT"}, {"wersja", "wersja"},
             {"dyspon", "Dysponent Dotacji"}})
        plik(M::XML, k, k, R::Tekst, 0, S_RB28, e);
    plik(M::Setup, "nrjed", "nrjed", R::Tekst, 7, S_YBN, "Nr jednostki wg Obrenta (7 znaków)");
    plik(M::Setup, "naybn", "naybn", R::Tekst, 2, S_YBN, "Nr wersji interfejsu YBN");
    plik(M::Setup, "nadzi", "nadzi", R::Tekst, 2, S_YBN, "Znakowa nazwa programu MOXO");
    plik(M::Setup, "czbud", "czbud", R::Tekst, 2, S_YBN, "Nr Części Budżetu");
    plik(M::Setup, "sywoj", "sywoj", R::Wielkie, 1, S_YBN, "Oznaczenie województwa");
    // Odczyt marks values that are only shown: klucze_pliku leaves them out, so saving the
    // parameters does not write these four keys.
    plik(M::Setup, "nazip", "nazip", R::Odczyt, 0, S_YBN, "Ostatni plik ZIP");
    plik(M::Setup, "namd5", "namd5", R::Odczyt, 0, S_YBN, "Ostatni plik MD5");
    plik(M::Setup, "nasem", "nasem", R::Odczyt, 0, S_YBN, "Ostatni plik SEM");
    plik(M::Setup, "naarch", "naarch", R::Odczyt, 0, S_YBN, "Ostatna nazwa");
    plik(M::Setup, "sftp", "sftp", R::Wielkie, 1, S_YBN, "Standard wysyłki");
    // A Liczba field has no width; its text is parsed instead. Each such field must also be in the
    // list of Sprawdz_Parametry, since Zapisz_Parametry takes the parsed number without testing
    // it.
    baza("ROK", R::Liczba, 0, S_Parametry, "Rok księgowy");
    baza("MIE", R::Liczba, 0, S_Parametry, "Miesiąc księgowy");
    baza("KWY", R::Tekst, 10, S_Parametry, "Konto Wydatki Budżetowe");
    baza("KDO", R::Tekst, 10, S_Parametry, "Konto Dochody Budżetowe");
    baza("KSS", R::Tekst, 10, S_Parametry, "Konto Środka Specjalnego");
    baza("ILL", R::Liczba, 0, S_Parametry, "Ilość linijek Dekretu");
    baza("Z4I5", R::Wielkie, 1, S_Parametry, "Uzgodnienie [z.4] / [z.5]");
    baza("zaang", R::Wielkie, 1, S_Parametry, "RB-28 zaangażowanie");
    baza("BilO", R::Wielkie, 1, S_Parametry, "zobowiązania");
    baza("wymag", R::Wielkie, 1, S_Parametry, "zob.wymagalne");
    baza("grupa", R::Liczba, 0, S_Parametry, "Pozycja Grupy wydatki");
    baza("Tech", R::Tekst, 1, S_Parametry, "Pozycja Grupy zaangażowanie w stosunku do wydatków");
    baza("Doku", R::Znacznik, 1, S_Parametry, "Czy jest konto 490");
    plik(M::Setup, "nrkp", "nrkp", R::Wielkie, 2, S_Parametry, "Nr KP/KM JQT");
    plik(M::Setup, "import", "import", R::Znacznik, 1, S_Parametry, "Import Danych");
    plik(M::Setup, "plan", "plan", R::Znacznik, 1, S_Parametry, "Plan Wydatków z Klasyfikacji");
    for (const auto& [k, e] : std::vector<std::pair<const char*, const char*>>{
             {"RFin", "Finansowy"}, {"RSpr", "Sprzedaży"}, {"RHan", "Handlowy"}, {"RZak", "Zakupu"},
             {"RUsl", "Usług O."}, {"RRoz", "Rozliczeń"}, {"RPoz", "Pozostałe"}, {"RDet", "Detal"},
             {"Stat", "Inne"}, {"SGlo", "Księga Główna"}, {"SRoz", "Rozrachunki"}, {"SVat", "Rejestry VAT"},
             {"SKos", "Koszty"}, {"SPoz", "Konta Pozabilansowe"}, {"SWyd", "Wydatki Budżetowe"},
             {"SDoc", "Dochody Budżetowe"}})
        baza(k, R::Znacznik, 1, S_Bloki, e);
    baza("zapi", R::Znacznik, 1, S_Program, "Blokada pracy w sieci");
    baza("obro", R::Znacznik, 1, S_Program, "Blokada dźwięku");
    plik(M::Setup, "w64", "w64", R::Znacznik, 1, S_Program, "Windows 7--> 64-bit");
    plik(M::Kopia, "sciezkaKW", "sciezkaKW", R::Tekst, 0, S_KW, "Plik zostanie stworzony w katalogu :");
    plik(M::Kopia, "sciezkaKWExport", "sciezkaKWExport", R::Tekst, 0, S_KW, "do następującej lokalizacji :");
    plik(M::JPK, "celzlo", "celzlo", R::Tekst, 1, S_JPK, "Cel Złożenia");
    plik(M::JPK, "warfor", "warfor", R::Tekst, 1, S_JPK, "Wariant Formularza");
    plik(M::JPK, "kodurz", "kodurz", R::Tekst, 4, S_JPK, "Kod Urzędu  Skarbowego");
    for (const auto& [k, e] : std::vector<std::pair<const char*, const char*>>{
             {"wojewo", "Województwo"}, {"powiat", "Powiat"}, {"gmina", "Gmina"}, {"ulica", "Ulica"},
             {"nrdomu", "Nr domu"}, {"miejsc", "Miejscowość"}, {"kodpocz", "Kod pocztowy"}, {"poczta", "Poczta"},
             {"email", "E-mail"}}) {
        // The settings file gives the postal code 6 characters; the edit keeps to it, so what is
        // saved reads back as typed. "miejsc" is also a column: this control is "jpk_miejsc".
        const std::string klucz = k;
        plik(M::JPK, klucz == "miejsc" ? "jpk_miejsc" : klucz, klucz, R::Tekst, klucz == "kodpocz" ? 6 : 80, S_JPK, e);
    }
    return p;
}

std::string znacznik(bool t)
{
    return t ? "T" : "N";
}

// A value as the window would hold it: cut to its limit, upper-cased where typed so.
std::string jak_wpisane(const Pole_Parametru& p, std::string_view v)
{
    std::string s(v);
    if (p.rodzaj == R::Wielkie)
        s = txt::upper(s);
    // Only an exact "T" counts as set; "t", an empty text and a missing value all give "N".
    if (p.rodzaj == R::Znacznik)
        s = s == "T" ? "T" : "N";
    if (p.limit > 0 && (p.rodzaj == R::Tekst || p.rodzaj == R::Wielkie))
        s = txt::cut(s, std::size_t(p.limit));
    return s;
}

// Gives the value in the form in which it is saved. An id missing from the map counts as empty, so
// a missing Znacznik is saved as "N" and a missing Tekst clears its column or key.
std::string wartosc(const Wartosci_Parametrow& w, const Pole_Parametru& p)
{
    const auto it = w.find(p.id);
    std::string v = jak_wpisane(p, it == w.end() ? std::string() : it->second);
    if (p.id == "nrkp")
        v = Normuj_Nr_KP(v);
    return v;
}

// Builds the key list for one settings file. The outer loop fixes the written order; a key without
// a matching field is skipped, and a field absent from kolejnosc is left out. With przytnij the
// blanks at both ends are dropped, which the setup.ini call does not ask for.
std::vector<std::pair<std::string, std::string>> klucze_pliku(const Wartosci_Parametrow& w, M miejsce,
                                                              const std::vector<std::string>& kolejnosc, bool przytnij)
{
    std::vector<std::pair<std::string, std::string>> k;
    for (const auto& klucz : kolejnosc) {
        for (const auto& p : Pola_Parametrow()) {
            if (p.miejsce == miejsce && p.klucz == klucz && p.rodzaj != R::Odczyt) {
                const std::string v = wartosc(w, p);
                k.emplace_back(klucz, przytnij ? txt::trim(v) : v);
            }
        }
    }
    return k;
}

// Each key listed here must also be known to pole_setup, because Zapisz_Parametry writes through
// the returned pointer without testing it.
const std::vector<std::string> Kolejnosc_Setup = {"import", "plan", "w64", "adrz1", "adrz2", "adrz3", "dane1", "dane2",
                                                 "dane3", "nrjed", "naybn", "nadzi", "czbud", "sywoj", "sftp", "nrkp"};
const std::vector<std::string> Kolejnosc_XML = {"typokr", "okres", "nazjed", "typ", "wk", "pk",
                                               "gk", "gt", "pt", "wersja", "dyspon"};
const std::vector<std::string> Kolejnosc_JPK = {"warfor", "celzlo", "kodurz", "wojewo", "powiat", "gmina",
                                               "ulica", "nrdomu", "miejsc", "kodpocz", "poczta", "email"};

// Finds the field of s for a key and returns a pointer into s, valid only while s lives; an
// unknown key gives null. The read-only names are included because Wczytaj_Parametry looks up
// every Setup field here.
std::string* pole_setup(Ustawienia_Setup& s, std::string_view klucz)
{
    static const std::map<std::string, std::string Ustawienia_Setup::*, std::less<>> pola = {
        {"import", &Ustawienia_Setup::import}, {"plan", &Ustawienia_Setup::plan}, {"w64", &Ustawienia_Setup::w64},
        {"adrz1", &Ustawienia_Setup::adrz1},   {"adrz2", &Ustawienia_Setup::adrz2}, {"adrz3", &Ustawienia_Setup::adrz3},
        {"dane1", &Ustawienia_Setup::dane1},   {"dane2", &Ustawienia_Setup::dane2}, {"dane3", &Ustawienia_Setup::dane3},
        {"nrjed", &Ustawienia_Setup::nrjed},   {"naybn", &Ustawienia_Setup::naybn}, {"nadzi", &Ustawienia_Setup::nadzi},
        {"czbud", &Ustawienia_Setup::czbud},   {"sywoj", &Ustawienia_Setup::sywoj}, {"sftp", &Ustawienia_Setup::sftp},
        {"nrkp", &Ustawienia_Setup::nrkp},     {"nazip", &Ustawienia_Setup::nazip}, {"namd5", &Ustawienia_Setup::namd5},
        {"nasem", &Ustawienia_Setup::nasem},   {"naarch", &Ustawienia_Setup::naarch},
    };
    const auto it = pola.find(klucz);
    return it == pola.end() ? nullptr : &(s.*(it->second));
}

}  // namespace

const std::vector<Pole_Parametru>& Pola_Parametrow()
{
    static const std::vector<Pole_Parametru> pola = zbuduj_pola();
    return pola;
}

const Pole_Parametru* Znajdz_Pole_Parametru(std::string_view id)
{
    for (const auto& p : Pola_Parametrow())
        if (p.id == id)
            return &p;
    return nullptr;
}

const std::vector<std::string>& Strony_Parametrow()
{
    static const std::vector<std::string> strony = {S_Ogolne, S_Banki,   S_Logo,    S_RB28, S_YBN,
                                                    S_Parametry, S_Bloki, S_Program, S_KW,   S_JPK};
    return strony;
}

std::string Normuj_Nr_KP(std::string_view tekst)
{
    // Blanks go first so that they do not use up the two characters: " a1x" gives "A1". A single
    // character gets a leading zero, "7" becoming "07", and an empty text stays empty.
    std::string s = txt::cut(txt::upper(txt::trim(tekst)), 2);
    if (txt::length(s) == 1)
        s = "0" + s;
    return s;
}

std::string Opis_Standardu_Wysylki(std::string_view sftp)
{
    const std::string s = txt::upper(txt::trim(sftp));
    if (s == "S")
        return "SFTP - standard";
    if (s == "F")
        return "FTP - standard";
    return {};
}

std::string Tytul_Planu(bool zaznaczony)
{
    return zaznaczony ? "Plan Wydatków z Dekretów" : "Plan Wydatków z Klasyfikacji";
}

// Tries the named picture first and falls back to brak.bmp in the program folder when the name is
// blank, not found or not a regular file. Without either file the result is empty.
std::optional<fs::path> Plik_Logo(std::string_view logo, const fs::path& folder)
{
    // Found without regard to letter case: a path typed on Windows may differ from the disk's.
    auto plik = [](const fs::path& p) -> std::optional<fs::path> {
        // The error_code overload makes a failing file query answer false instead of throwing, so
        // the fallback still gets its turn.
        std::error_code ec;
        const auto z = Znajdz_Plik(p);
        return z && fs::is_regular_file(*z, ec) ? z : std::nullopt;
    };
    const std::string nazwa = txt::trim(logo);
    // A blank name is skipped because Mapuj_Sciezke would turn it into the program folder itself.
    if (!nazwa.empty())
        if (auto p = plik(Mapuj_Sciezke(nazwa, folder)))
            return p;
    return plik(folder / "brak.bmp");
}

std::optional<long long> Liczba_Calkowita(std::string_view tekst)
{
    std::string t = txt::trim(tekst);
    // std::from_chars does not accept a leading plus, so "+12" is parsed as "12".
    if (!t.empty() && t.front() == '+')
        t.erase(0, 1);
    if (t.empty() || t == "-")
        return std::nullopt;
    long long n = 0;
    const auto [koniec, blad] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The parse must use up the whole text: "12a" stops at the letter and is refused. The bounds
    // refuse numbers that fit long long but not 32 bits, such as 3000000000.
    if (blad != std::errc() || koniec != t.data() + t.size() || n < INT32_MIN || n > INT32_MAX)
        return std::nullopt;
    return n;
}

// Returns the message of the first failed test, or an empty text when the values can be saved. All
// four numbers are parsed before a range is tested, so a malformed grupa is reported ahead of a
// month of 13.
std::string Sprawdz_Parametry(const Wartosci_Parametrow& w)
{
    auto tekst = [&](const char* id) {
        const auto it = w.find(id);
        return it == w.end() ? std::string() : it->second;
    };
    std::map<std::string, long long> liczby;
    for (const char* id : {"ROK", "MIE", "ILL", "grupa"}) {
        const auto n = Liczba_Calkowita(tekst(id));
        if (!n)
            return Komunikat_Liczby_Calkowitej(id == std::string("grupa") ? "Pozycja Grupy"
                                                                          : Znajdz_Pole_Parametru(id)->etykieta);
        liczby[id] = *n;
    }
    struct Zakres {
        const char* id;
        long long od, do_;
    };
    // A month outside 1..12 names no month table; fewer than two decree lines break the closing
    // postings; 9999 is the widest line number of the entry exchange record.
    for (const Zakres& z : {Zakres{"MIE", 1, 12}, Zakres{"ROK", 0, 99}, Zakres{"ILL", 2, 9999}}) {
        const long long n = liczby[z.id];
        if (n < z.od || n > z.do_)
            return Komunikat_Zakresu(Znajdz_Pole_Parametru(z.id)->etykieta, z.od, z.do_);
    }
    return {};
}

// Loads the database and the files independently: a failure in one is shown and the other is still
// read. The map may thus be partly filled, and wczytane is true only when both parts succeeded.
Wczytane_Parametry Wczytaj_Parametry(TDataModule1& dm)
{
    Wczytane_Parametry wynik;
    auto& w = wynik.wartosci;
    const fs::path folder = dm.Folder();
    bool baza_ok = false;
    try {
        db::Transaction tr(dm.IBDatabase1());
        const auto wiersz = Wiersz_Bazy::Czytaj(tr);
        tr.commit();
        if (!wiersz) {
            Pokaz_Blad(Komunikat_Brak_Wiersza_Parametrow);
        } else {
            for (const auto& p : Pola_Parametrow()) {
                if (p.miejsce != M::Baza)
                    continue;
                const std::string v = wiersz->Tekst(p.klucz);
                // A stored flag is read leniently, "t " counting as "T"; other columns lose only
                // trailing blanks, so leading ones reach the edit.
                w[p.id] = p.rodzaj == R::Znacznik ? znacznik(txt::upper(txt::trim(v)) == "T") : txt::trim_right(v);
            }
            wynik.ile = wiersz->Liczba("ILE");
            baza_ok = true;
        }
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
    }

    bool pliki_ok = true;
    // The setup.ini values come from the shared state, not from a new read of the file; the copy
    // keeps this loop from altering the state.
    Ustawienia_Setup setup = dm.Stan().Setup;
    for (const auto& p : Pola_Parametrow())
        if (p.miejsce == M::Setup) {
            const std::string v = *pole_setup(setup, p.klucz);
            w[p.id] = p.rodzaj == R::Znacznik ? znacznik(v == "T") : v;
        }
    try {
        // All three files are read before their first value enters the map, so an error in one
        // leaves out the values of all three.
        const auto xml = Czytaj_XML_Ini(folder);
        const std::map<std::string, std::string> x = {
            {"typokr", xml.typokr}, {"okres", xml.okres}, {"nazjed", xml.nazjed}, {"typ", xml.typ},
            {"wk", xml.wk},         {"pk", xml.pk},       {"gk", xml.gk},         {"gt", xml.gt},
            {"pt", xml.pt},         {"wersja", xml.wersja}, {"dyspon", xml.dyspon}};
        const auto jpk = Czytaj_JPK_Ini(folder);
        const std::map<std::string, std::string> j = {
            {"warfor", jpk.warfor}, {"celzlo", jpk.celzlo}, {"kodurz", jpk.kodurz}, {"wojewo", jpk.wojewo},
            {"powiat", jpk.powiat}, {"gmina", jpk.gmina},   {"ulica", jpk.ulica},   {"nrdomu", jpk.nrdomu},
            {"miejsc", jpk.miejsc}, {"kodpocz", jpk.kodpocz}, {"poczta", jpk.poczta}, {"email", jpk.email}};
        const auto kw = Czytaj_Kopia_Ini(folder);
        for (const auto& p : Pola_Parametrow()) {
            // at() throws for a field that is missing from x or j, and the handler below then
            // reports it; a new XML or JPK field needs its entry there too.
            if (p.miejsce == M::XML)
                w[p.id] = x.at(p.klucz);
            else if (p.miejsce == M::JPK)
                w[p.id] = j.at(p.klucz);
        }
        w["sciezkaKW"] = kw.sciezkaKW;
        w["sciezkaKWExport"] = kw.sciezkaKWExport;
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
        pliki_ok = false;
    }
    wynik.wczytane = baza_ok && pliki_ok;
    return wynik;
}

// The order matters: rights, other connections and values are tested before anything is written,
// then the row is committed, and the files follow. Odmowa means that saving was not permitted;
// Blad means that a value or a write failed.
Wynik_Zapisu_Parametrow Zapisz_Parametry(TDataModule1& dm, const Wartosci_Parametrow& w)
{
    auto& stan = dm.Stan();
    if (stan.Poziom_Dostepu != 0) {
        Pokaz_Informacje(Komunikat_Uprawnien);
        return Wynik_Zapisu_Parametrow::Odmowa;
    }
    if (dm.Blokada()) {
        Pokaz_Informacje(Komunikat_Blokady);
        return Wynik_Zapisu_Parametrow::Odmowa;
    }
    if (const std::string odmowa = Sprawdz_Parametry(w); !odmowa.empty()) {
        Pokaz_Informacje(odmowa);
        return Wynik_Zapisu_Parametrow::Blad;
    }

    // One statement for every column the window edits; LP, ile, ftech and Bila never change.
    std::string sql = "update FJ_BAZA set ";
    db::Params params;
    for (const auto& p : Pola_Parametrow()) {
        if (p.miejsce != M::Baza)
            continue;
        // params grows with each column, so it is empty only before the first, and the text runs
        // "NZWSKR = ?, NZWPE1 = ?". Name and parameter must be added in the same turn to stay
        // paired.
        if (!params.empty())
            sql += ", ";
        sql += p.klucz + " = ?";
        if (p.rodzaj == R::Liczba)
            params.emplace_back(*Liczba_Calkowita(wartosc(w, p)));
        else
            params.emplace_back(wartosc(w, p));
    }
    sql += " where LP = 1";
    std::optional<Wiersz_Bazy> wiersz;
    try {
        db::Transaction tr(dm.IBDatabase1());
        tr.execute(sql, params);
        // An update that matches no row is not an error in SQL, so the row is read back before the
        // commit; if it is absent, the exception skips the commit. The values read also feed the
        // shared state.
        wiersz = Wiersz_Bazy::Czytaj(tr);
        if (!wiersz)
            throw Blad(std::string(Komunikat_Brak_Wiersza_Parametrow));
        tr.commit();
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return Wynik_Zapisu_Parametrow::Blad;
    }
    // Copied only after the commit, so the shared state does not hold values the database refused.
    wiersz->Przenies_Do(stan);

    // The settings files, each written whole, in their order; a failure stops before the next.
    const fs::path folder = dm.Folder();
    // The files lie outside the database transaction: when one fails, the row and the files before
    // it stay saved although the result is Blad.
    try {
        const auto setup = klucze_pliku(w, M::Setup, Kolejnosc_Setup, false);
        Zapisz_Ustawienia(Plik_Ustawien::Setup, setup, folder);
        // Reached only once setup.ini is written, so a failed write leaves the shared copy as it
        // was.
        for (const auto& [klucz, v] : setup)
            *pole_setup(stan.Setup, klucz) = v;  // already cut to the key's width
        Zapisz_Kopia_Ini({wartosc(w, *Znajdz_Pole_Parametru("sciezkaKW")),
                          wartosc(w, *Znajdz_Pole_Parametru("sciezkaKWExport"))},
                         folder);
        Zapisz_Ustawienia(Plik_Ustawien::XML, klucze_pliku(w, M::XML, Kolejnosc_XML, true), folder);
        Zapisz_Ustawienia(Plik_Ustawien::JPK, klucze_pliku(w, M::JPK, Kolejnosc_JPK, true), folder);
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
        return Wynik_Zapisu_Parametrow::Blad;
    }
    return Wynik_Zapisu_Parametrow::Zapisano;
}

}  // namespace core
