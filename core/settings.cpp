/*
 * Creates, reads and updates the program's INI settings files, and maps paths kept in settings
 * onto the program folder. One table per file ties each key to its creation value, default, width
 * and struct member, and both the creation of a file and its reading are driven by that table.
 * Reading goes through czytaj, which creates a missing file first and then fills the struct field
 * by field. Writing passes key and value pairs to the INI routines. Overloads without a folder
 * take platform::os::program_folder().
 */
#include "core/settings.h"

#include "platform/os/program_folder.h"
#include "platform/text/text.h"

namespace core {

namespace fs = std::filesystem;
namespace txt = platform::text;

namespace {

// One key of a settings file: its creation value (nullptr: not written at creation), the default
// when missing, and the width it is cut to (0: no limit).
template <class S>
struct Opis_Klucza {
    const char* nazwa;
    // At least one of tworzenie and domyslna must be set in an entry: with both null, czytaj would
    // build a std::string from a null pointer.
    const char* tworzenie;  // nullptr: not written at creation
    const char* domyslna;   // value when missing; nullptr: the creation value
    std::size_t szerokosc;  // 0: no limit
    // The pointer to the member lets the single loop in czytaj fill any of the settings structs. A
    // new setting needs a string member in its struct and a line in its table.
    std::string S::*pole;
};

constexpr const char* kSciezka = "\x01";  // placeholder: the program folder + "/MOXO_INTER"

const std::vector<Opis_Klucza<Ustawienia_Setup>>& klucze_setup()
{
    using U = Ustawienia_Setup;
    // The keys from d1 to www_komentarze are not written to a new file and read as empty while
    // they are missing. w64 differs from both groups: a new file gets "N", but a file without the
    // key reads as empty, so the two states can be told apart.
    static const std::vector<Opis_Klucza<U>> k = {
        {"sciezka", kSciezka, nullptr, 0, &U::sciezka},
        {"user", "SYSDBA", nullptr, 0, &U::user},
        {"import", "N", nullptr, 1, &U::import},
        {"adrz1", "adresat RB-28", nullptr, 80, &U::adrz1},
        {"adrz2", "adresat RB-28", nullptr, 80, &U::adrz2},
        {"adrz3", "adresat RB-28", nullptr, 80, &U::adrz3},
        {"twp", "N", nullptr, 1, &U::twp},
        {"plan", "N", nullptr, 1, &U::plan},
        {"nrkp", "01", nullptr, 2, &U::nrkp},
        {"dane1", "nazwa województwa", nullptr, 80, &U::dane1},
        {"dane2", "nazwa powiatu", nullptr, 80, &U::dane2},
        {"dane3", "nazwa gminy", nullptr, 80, &U::dane3},
        {"nrjed", "1234567", nullptr, 7, &U::nrjed},
        {"naybn", "10", nullptr, 2, &U::naybn},
        {"nadzi", "JN", nullptr, 2, &U::nadzi},
        {"czbud", "42", nullptr, 2, &U::czbud},
        {"sywoj", "T", nullptr, 1, &U::sywoj},
        {"nazip", "", nullptr, 0, &U::nazip},
        {"namd5", "", nullptr, 0, &U::namd5},
        {"nasem", "", nullptr, 0, &U::nasem},
        {"naarch", "", nullptr, 0, &U::naarch},
        {"sftp", "S", nullptr, 1, &U::sftp},
        {"w64", "N", "", 1, &U::w64},
        {"d1", nullptr, "", 10, &U::d1},
        {"d2", nullptr, "", 10, &U::d2},
        {"serwer", nullptr, "", 0, &U::serwer},
        {"protokol", nullptr, "", 0, &U::protokol},
        {"cien", nullptr, "", 0, &U::cien},
        {"www_komentarze", nullptr, "", 0, &U::www_komentarze},
    };
    return k;
}

const std::vector<Opis_Klucza<Ustawienia_JPK>>& klucze_jpk()
{
    using U = Ustawienia_JPK;
    // No entry has a default of its own, so a key missing from the file reads as the value a new
    // file would get; a file without kodurz gives "1234".
    static const std::vector<Opis_Klucza<U>> k = {
        {"warfor", "1", nullptr, 1, &U::warfor},
        {"celzlo", "1", nullptr, 1, &U::celzlo},
        {"kodurz", "1234", nullptr, 4, &U::kodurz},
        {"wojewo", "nazwa województwa", nullptr, 0, &U::wojewo},
        {"powiat", "nazwa powiatu", nullptr, 0, &U::powiat},
        {"gmina", "nazwa gminy", nullptr, 0, &U::gmina},
        {"ulica", "nazwa ulicy", nullptr, 0, &U::ulica},
        {"nrdomu", "1", nullptr, 0, &U::nrdomu},
        {"miejsc", "nazwa miejscowości", nullptr, 0, &U::miejsc},
        {"kodpocz", "00-000", nullptr, 6, &U::kodpocz},
        {"poczta", "nazwa poczty", nullptr, 0, &U::poczta},
        {"email", "jednostka@example.com", nullptr, 0, &U::email},
    };
    return k;
}

const std::vector<Opis_Klucza<Ustawienia_XML>>& klucze_xml()
{
    using U = Ustawienia_XML;
    // Missing keys fall back to the creation value, as in jpk.ini. Every width is 0, so a value is
    // taken at whatever length the file holds.
    static const std::vector<Opis_Klucza<U>> k = {
        {"typokr", "kwartal", nullptr, 0, &U::typokr},
        {"okres", "1", nullptr, 0, &U::okres},
        {"nazjed", "TALV", nullptr, 0, &U::nazjed},
        {"typ", "JB", nullptr, 0, &U::typ},
        {"wk", "04", nullptr, 0, &U::wk},
        {"pk", "11", nullptr, 0, &U::pk},
        {"gk", "01", nullptr, 0, &U::gk},
        {"gt", "1", nullptr, 0, &U::gt},
        {"pt", "0", nullptr, 0, &U::pt},
        {"wersja", "0", nullptr, 0, &U::wersja},
        {"dyspon", "00/00", nullptr, 0, &U::dyspon},
    };
    return k;
}

std::string wartosc_tworzenia(const char* tworzenie, const fs::path& folder)
{
    // The pointers are compared, not the texts: a table entry must use the constant kSciezka
    // itself, since an equal literal may lie at another address.
    if (tworzenie == kSciezka)
        return (folder / "MOXO_INTER").string();
    return tworzenie;
}

// Lists the keys for a new file in the table's order, leaving out those without a creation value.
template <class S>
std::vector<std::pair<std::string, std::string>> tworzenie(const std::vector<Opis_Klucza<S>>& opisy,
                                                           const fs::path& folder)
{
    std::vector<std::pair<std::string, std::string>> wynik;
    for (const auto& o : opisy)
        if (o.tworzenie)
            wynik.emplace_back(o.nazwa, wartosc_tworzenia(o.tworzenie, folder));
    return wynik;
}

template <class S>
S czytaj(Plik_Ustawien rodzaj, const std::vector<Opis_Klucza<S>>& opisy, const fs::path& folder)
{
    // Creating the file first lets a first start proceed on the creation values and leaves the
    // operator a file to edit. An existing file is not touched.
    Utworz_Plik_Ustawien(rodzaj, folder);
    const fs::path plik = Sciezka_Pliku_Ustawien(rodzaj, folder);
    const Plik_Ini ini = Plik_Ini::Czytaj(plik);
    // The file can disappear between the call above and the read. Without this check the program
    // would quietly run on defaults in place of the unit's own settings.
    if (!ini.Istnial())
        throw Blad("Nie można odczytać pliku " + plik.string() + ": plik zniknął ... !!!");
    const std::string sekcja = Sekcja_Pliku_Ustawien(rodzaj);
    S s{};
    for (const auto& o : opisy) {
        const std::string domyslna =
            o.domyslna ? std::string(o.domyslna) : wartosc_tworzenia(o.tworzenie, folder);
        std::string w = ini.Wartosc(sekcja, o.nazwa, domyslna);
        // The cut applies on reading, to a default as well as to a value from the file: an nrkp of
        // "0123" becomes "01". The file itself keeps the longer text.
        if (o.szerokosc > 0)
            w = txt::cut(w, o.szerokosc);
        s.*(o.pole) = std::move(w);
    }
    return s;
}

}  // namespace

std::string Nazwa_Pliku_Ustawien(Plik_Ustawien plik)
{
    // With no default label, a compiler can warn when a new enumerator has no case. A new file
    // needs a case here, in Sekcja_Pliku_Ustawien and in Klucze_Tworzenia.
    switch (plik) {
    case Plik_Ustawien::Setup:
        return "setup.ini";
    case Plik_Ustawien::JPK:
        return "jpk.ini";
    case Plik_Ustawien::XML:
        return "xml.ini";
    }
    return {};
}

// Creation, reading and writing all take the section name from here. Changing one would leave the
// values in existing files unread, and czytaj would fall back to the defaults.
std::string Sekcja_Pliku_Ustawien(Plik_Ustawien plik)
{
    switch (plik) {
    case Plik_Ustawien::Setup:
        return "Ogolne";
    case Plik_Ustawien::JPK:
        return "JPK";
    case Plik_Ustawien::XML:
        return "RB28";
    }
    return {};
}

fs::path Sciezka_Pliku_Ustawien(Plik_Ustawien plik, const fs::path& folder)
{
    return folder / Nazwa_Pliku_Ustawien(plik);
}

fs::path Sciezka_Pliku_Ustawien(Plik_Ustawien plik)
{
    return Sciezka_Pliku_Ustawien(plik, platform::os::program_folder());
}

std::vector<std::pair<std::string, std::string>> Klucze_Tworzenia(Plik_Ustawien plik,
                                                                  const fs::path& folder)
{
    // Each table is a vector of a different type, one per settings struct, so the choice has to be
    // made by a switch before the template is called.
    switch (plik) {
    case Plik_Ustawien::Setup:
        return tworzenie(klucze_setup(), folder);
    case Plik_Ustawien::JPK:
        return tworzenie(klucze_jpk(), folder);
    case Plik_Ustawien::XML:
        return tworzenie(klucze_xml(), folder);
    }
    return {};
}

bool Utworz_Plik_Ustawien(Plik_Ustawien plik, const fs::path& folder)
{
    const fs::path sciezka = Sciezka_Pliku_Ustawien(plik, folder);
    std::error_code ec;
    // With an error code, exists gives false when the check itself fails too. Creation is then
    // attempted, and its outcome decides the result.
    if (fs::exists(sciezka, ec))
        return false;
    return Utworz_Plik_Ini(sciezka, Sekcja_Pliku_Ustawien(plik), Klucze_Tworzenia(plik, folder));
}

Ustawienia_Setup Czytaj_Setup_Ini(const fs::path& folder)
{
    // The enum value and the table must belong together: czytaj takes the path and section from
    // the first and the fields from the second, and a mismatch between them would still compile.
    return czytaj(Plik_Ustawien::Setup, klucze_setup(), folder);
}

Ustawienia_Setup Czytaj_Setup_Ini()
{
    return Czytaj_Setup_Ini(platform::os::program_folder());
}

Ustawienia_JPK Czytaj_JPK_Ini(const fs::path& folder)
{
    return czytaj(Plik_Ustawien::JPK, klucze_jpk(), folder);
}

Ustawienia_JPK Czytaj_JPK_Ini()
{
    return Czytaj_JPK_Ini(platform::os::program_folder());
}

Ustawienia_XML Czytaj_XML_Ini(const fs::path& folder)
{
    return czytaj(Plik_Ustawien::XML, klucze_xml(), folder);
}

Ustawienia_XML Czytaj_XML_Ini()
{
    return Czytaj_XML_Ini(platform::os::program_folder());
}

void Zapisz_Ustawienia(Plik_Ustawien plik, const std::vector<std::pair<std::string, std::string>>& klucze,
                       const fs::path& folder)
{
    // Keys and values are handed on as given, without a look at the table. An overlong value is
    // shortened only when czytaj reads it back.
    Zapisz_Klucze_Ini(Sciezka_Pliku_Ustawien(plik, folder), Sekcja_Pliku_Ustawien(plik), klucze);
}

void Zapisz_Ustawienie(Plik_Ustawien plik, std::string_view klucz, std::string_view wartosc,
                       const fs::path& folder)
{
    Zapisz_Ustawienia(plik, {{std::string(klucz), std::string(wartosc)}}, folder);
}

void Zapisz_Ustawienie(Plik_Ustawien plik, std::string_view klucz, std::string_view wartosc)
{
    Zapisz_Ustawienie(plik, klucz, wartosc, platform::os::program_folder());
}

void Zapisz_Uzytkownika(std::string_view user, const fs::path& folder)
{
    Zapisz_Ustawienie(Plik_Ustawien::Setup, "user", user, folder);
}

void Zapisz_Uzytkownika(std::string_view user)
{
    Zapisz_Uzytkownika(user, platform::os::program_folder());
}

void Zapisz_D1(std::string_view d1, const fs::path& folder)
{
    // d1 and d2 have a width of 10 in the table, so a longer text written here comes back cut to
    // 10 characters at the next reading.
    Zapisz_Ustawienie(Plik_Ustawien::Setup, "d1", d1, folder);
}

void Zapisz_D1(std::string_view d1)
{
    Zapisz_D1(d1, platform::os::program_folder());
}

void Zapisz_D2(std::string_view d2, const fs::path& folder)
{
    Zapisz_Ustawienie(Plik_Ustawien::Setup, "d2", d2, folder);
}

void Zapisz_D2(std::string_view d2)
{
    Zapisz_D2(d2, platform::os::program_folder());
}

void Zapisz_Nazwy_Archiwum(std::string_view nazip, std::string_view namd5, std::string_view nasem,
                           std::string_view naarch, const fs::path& folder)
{
    // The four names go to the INI writer in a single call, as one list, not as four separate
    // updates of the file.
    Zapisz_Ustawienia(Plik_Ustawien::Setup,
                      {{"nazip", std::string(nazip)},
                       {"namd5", std::string(namd5)},
                       {"nasem", std::string(nasem)},
                       {"naarch", std::string(naarch)}},
                      folder);
}

void Zapisz_Nazwy_Archiwum(std::string_view nazip, std::string_view namd5, std::string_view nasem,
                           std::string_view naarch)
{
    Zapisz_Nazwy_Archiwum(nazip, namd5, nasem, naarch, platform::os::program_folder());
}

// Brings a path from the settings, often in Windows form, under folder. With the folder
// /home/moxu, "C:\MOXO\dane\" loses its drive, has its backslashes turned and its outer slashes
// removed, and becomes "/home/moxu/MOXO/dane". A relative path is placed under folder in the same
// way.
std::string Mapuj_Sciezke(std::string_view sciezka, const fs::path& folder)
{
    const std::string s = txt::trim(sciezka);
    // A Linux absolute path stays.
    if (!s.empty() && s[0] == '/')
        return s;
    std::string reszta;
    // The drive is tested before the general search for a colon, because "C:\dane" contains one
    // too and would otherwise be returned unchanged as a server name. A single letter before the
    // colon therefore counts as a drive, not as a host.
    const bool dysk = s.size() >= 2 && s[1] == ':' &&
                      ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
    if (dysk) {
        reszta = s.substr(2);
    } else if (s.find(':') != std::string::npos) {
        // host[/port]:/folder (or a server's Windows path): a Firebird server name stays.
        return s;
    } else {
        reszta = s;
    }
    for (char& c : reszta)
        if (c == '\\')
            c = '/';
    // Leading slashes have to go: joining folder with a path that starts with "/" would discard
    // folder and give the absolute path alone.
    while (!reszta.empty() && reszta.front() == '/')
        reszta.erase(0, 1);
    while (!reszta.empty() && reszta.back() == '/')
        reszta.pop_back();
    // An empty text, or a bare drive such as "C:\", leaves nothing to append and stands for the
    // folder itself. Joining an empty path would add a trailing slash.
    if (reszta.empty())
        return folder.string();
    return (folder / reszta).string();
}

std::string Mapuj_Sciezke(std::string_view sciezka)
{
    return Mapuj_Sciezke(sciezka, platform::os::program_folder());
}

}  // namespace core
