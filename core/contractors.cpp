/*
 * Describes the table FJ_ROZR to the dictionary list pattern and adds searching, reordering and
 * checks on top of it. The three public searches share one forward scan, while F5 steps through a
 * small table of orders, sorts the loaded rows and looks for the former value again. The editor's
 * check is attached as a hook that points back to the list object, because finding a repeated NIP
 * needs the loaded rows. All of these work on the current position, so they depend on where the
 * previous action left the list.
 */
#include "core/contractors.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"

namespace mt = platform::memtable;
namespace txt = platform::text;

namespace core {
namespace {

constexpr int Szerokosc_Konta = 25;
constexpr int Szerokosc_Kodu = 5;

// Porzadek_Listy is the index into the table of these entries, so their order and that numbering
// must change together.
struct Porzadek {
    const char* kolumna;  // its column, also the one remembered for repositioning
    const char* napis;    // caption of the order button
};

// Porzadek_Listy 0, 1, 2.
constexpr Porzadek Porzadki[] = {
    {"KONTO", "&Index wg Konta [F5]"},
    {"NAZWA", "&Index wg Nazwy [F5]"},
    {"IDENT", "&Index wg NIP [F5]"},
};

// Upper case of the Latin letters only, as accounts and tax numbers are compared.
std::string Wielkie_Lacinskie(std::string tekst)
{
    // Bytes outside a to z pass unchanged, so Polish letters keep their case.
    for (char& z : tekst)
        if (z >= 'a' && z <= 'z')
            z = char(z - 'a' + 'A');
    return tekst;
}

std::string Konto_I_Nazwa(const Wartosci& w)
{
    return w.at("KONTO") + " " + w.at("NAZWA");
}

// The description with the editor's checks, which need the list's rows.
Opis_Slownika Z_Kontrolami(Kartoteka_Kontrahentow* kartoteka)
{
    Opis_Slownika o = Opis_Kartoteki_Kontrahentow();
    // The hook keeps a bare pointer, so it is valid only while the list object exists at the same
    // address.
    o.haki.sprawdz = [kartoteka](const Wartosci& wpisane, bool) { return kartoteka->Sprawdz_Kontrahenta(wpisane); };
    return o;
}

}  // namespace

Opis_Slownika Opis_Kartoteki_Kontrahentow()
{
    Opis_Slownika o;
    o.tabela = "FJ_ROZR";
    // The export writes IDENT to column E and BANK_2 to column G by fixed letters, which matches
    // their fifth and seventh places here.
    o.kolumny = {
        {.nazwa = "KONTO", .tytul = "Konto", .etykieta = "Konto", .szerokosc = Szerokosc_Konta, .klucz = true,
         .wyrozniona = true},
        {.nazwa = "NAZWA", .tytul = "Nazwa Kontrahenta", .etykieta = "Nazwa", .szerokosc = 60,
         .porzadek = mt::Collation::Polish},
        // The grid's titles of the two address lines are the other way round than the editor's.
        {.nazwa = "ADR_2", .tytul = "Adres(1)", .etykieta = "Adres(2)", .szerokosc = 30},
        {.nazwa = "ADR_1", .tytul = "Adres(2)", .etykieta = "Adres(1)", .szerokosc = 30},
        {.nazwa = "IDENT", .tytul = "NIP", .etykieta = "NIP", .szerokosc = 13},
        {.nazwa = "BANK_1", .tytul = "Nazwa banku", .etykieta = "Nazwa Banku", .szerokosc = 40},
        {.nazwa = "BANK_2", .tytul = "Konto bankowe", .etykieta = "Konto bankowe", .szerokosc = 40},
    };
    // The starting order by KONTO agrees with the initial Porzadek_Listy of 0.
    o.zapytanie = {"select * from FJ_ROZR order by KONTO", {}};
    o.tytul_listy = "Kartoteka Kontrahentów";
    o.tytul_edytora = "Korekta Kartoteki Kontrahentów";
    o.log_dodanie = "Dodanie nowego kontrahenta w Kartotece Kontrahentów";
    o.log_zapis = [](const Wartosci& w) { return "Zapis kontrahenta [" + Konto_I_Nazwa(w) + "] w Kartotece Kontrahentów"; };
    o.log_usuniecie = [](const Wartosci& w) {
        return "Usunięcie kontrahenta [" + Konto_I_Nazwa(w) + "] w Kartotece Kontrahentów";
    };
    o.komunikat_pustego_klucza = "Pole Konto nie może być puste !!! ...";
    o.wydruki = {{"Portret ciągły", "kontr1"}, {"Pejzaż pojedynczy", "kontr"}};
    o.wydruk_domyslny = 1;
    o.kolumna_zakresu = "KONTO";
    o.tytul_eksportu = "Kartoteka Kontrahentów";
    // "E&xcel New" is the contractors' own (contractors_export.h); the sheet names its button.
    o.arkusz_eksportu = "Kartoteka Kontrahentow";
    o.naglowek_eksportu = {"Kartoteka Kontrahentow"};
    o.wybor = Slownik::Kontrahenci;
    return o;
}

std::string Normuj_Konto_Kontrahenta(std::string_view konto)
{
    // Cutting comes before the search for "/", so a slash beyond the 25th character does not
    // count. "202/7" becomes "202/00007", while "130/7" returns as typed.
    const std::string a = txt::fit(txt::upper(konto), Szerokosc_Konta);
    if (a.empty() || a[0] != '2' || a.find('/', 1) == std::string::npos)
        return std::string(konto);
    return txt::trim_right(Normuj_Konto(a, Szerokosc_Kodu));
}

// The base class is not yet constructed when this is passed, so Z_Kontrolami may only store the
// pointer and must not call through it.
Kartoteka_Kontrahentow::Kartoteka_Kontrahentow(TDataModule1& dm) : Lista_Slownika(dm, Z_Kontrolami(this)) {}

// ---- Searches ---------------------------------------------------------------------------------------

bool Kartoteka_Kontrahentow::Szukaj(std::string_view kolumna, std::string_view tekst, bool polskie_litery)
{
    // The typed text and the row values go through the same folding; otherwise the comparison
    // would miss equal texts.
    auto wielkie = [polskie_litery](std::string_view s) {
        return polskie_litery ? txt::upper(txt::trim(s)) : Wielkie_Lacinskie(txt::trim(s));
    };
    auto& t = Tabela();
    const std::string szukany = wielkie(tekst);
    // An empty text is contained in every value and would just step one row on, so it is treated
    // as not found.
    if (!szukany.empty()) {
        // Starting after the current row makes a repeated search move on: with hits in rows 3 and
        // 7, a list standing on 3 goes to 7, and the next call ends with the message.
        for (int w = t.position() + 1; w < t.count(); ++w)
            if (wielkie(t.row(w).text(kolumna)).find(szukany) != std::string::npos) {
                t.move_to(w);
                return true;
            }
    }
    Pokaz_Informacje(Komunikat_Koniec_Bazy);
    t.last();
    return false;
}

bool Kartoteka_Kontrahentow::Szukaj_Nazwy(std::string_view tekst)
{
    return Szukaj("NAZWA", tekst, true);
}

bool Kartoteka_Kontrahentow::Szukaj_NIP(std::string_view tekst)
{
    // Hyphens are compared as they stand, so a NIP typed without them does not find one stored
    // with them.
    return Szukaj("IDENT", tekst, false);
}

bool Kartoteka_Kontrahentow::Szukaj_Konta(std::string_view tekst)
{
    return Szukaj("KONTO", tekst, false);
}

// ---- Order cycle ------------------------------------------------------------------------------------

void Kartoteka_Kontrahentow::Zmien_Indeks()
{
    // The remainder wraps 2 back to 0 and keeps the index inside the table.
    Porzadek_Listy = (Porzadek_Listy + 1) % int(std::size(Porzadki));
    const char* kolumna = Porzadki[Porzadek_Listy].kolumna;
    auto& t = Tabela();
    // Read before sorting, while the position still points to the operator's row. The value comes
    // from the new order's column, not from the account.
    const std::string pamietany = t.position() >= 0 ? txt::upper(txt::trim(t.text(kolumna))) : std::string();
    t.sort({{kolumna}});
    // The match is by containment, so the list may stop on another row: for the name LAS, an ATLAS
    // sorted earlier is taken.
    if (!pamietany.empty())
        for (int w = 0; w < t.count(); ++w)
            if (txt::upper(txt::trim(t.row(w).text(kolumna))).find(pamietany) != std::string::npos) {
                t.move_to(w);
                return;
            }
    // Reached when there was no current row or its value was blank, since otherwise the former row
    // itself matches.
    t.last();
}

std::string Kartoteka_Kontrahentow::Napis_Indeksu() const
{
    return Porzadki[Porzadek_Listy].napis;
}

// ---- Picker -----------------------------------------------------------------------------------------

bool Kartoteka_Kontrahentow::Ustaw_Na_Koncie(std::string_view wpisane)
{
    const std::string konto = txt::trim(wpisane);
    if (konto.empty())
        return false;
    // Case is ignored although the typed text is upper-cased, because a stored account may hold
    // small letters.
    return Tabela().locate({"KONTO"}, {txt::fit(txt::upper(konto), Szerokosc_Konta)}, {.case_insensitive = true});
}

// ---- Editor's checks --------------------------------------------------------------------------------

std::string Kartoteka_Kontrahentow::Sprawdz_Kontrahenta(const Wartosci& wpisane)
{
    const std::string& konto = wpisane.at("KONTO");
    // A contractor is always a settlement account of group 2, with its code after "/".
    if (konto.empty() || konto[0] != '2')
        return "Konto nie należy do zespołu 2 !!! ...";
    if (konto.find('/') == std::string::npos)
        return "Brak układu kalkulacyjnego !!! ...";
    if (Sprawdz_NIP) {
        const std::string& nip = wpisane.at("IDENT");
        const auto& t = Tabela();
        // Contractors without a NIP are not compared, so many of them may exist side by side.
        if (!nip.empty())
            for (int w = 0; w < t.count(); ++w) {
                // This relies on the list still standing on the edited row while the editor's
                // values are checked.
                if (w == t.position())
                    continue;  // the contractor being edited
                const auto wiersz = t.row(w);
                const std::string inne = txt::trim(wiersz.text("KONTO"));
                // The row values are trimmed and the typed ones are taken as they arrive. A row
                // with the same account is not reported as another contractor.
                if (txt::trim(wiersz.text("IDENT")) == nip && inne != konto)
                    return "Kontrahent o takim NIP-ie już istnieje ... jest to " + inne;
            }
    }
    return {};
}

}  // namespace core
