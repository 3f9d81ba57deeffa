#include "core/contractors_export.h"

#include "core/contractors.h"
#include "core/data_module.h"
#include "core/dataset_export.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <vector>

namespace db = platform::db;
namespace mt = platform::memtable;
namespace txt = platform::text;

namespace core {
namespace {

constexpr int Szerokosc_Konta_Bankowego = 40;
constexpr int Pierwszy_Wiersz_Danych = 5;  // from 1: the header at 2, the titles at 4

// Spreadsheet columns from 0 (A).
enum Kolumna_Arkusza { E = 4, G = 6, J = 9, K = 10, L = 11, M = 12, N = 13, P = 15 };

bool Cyfra(char z)
{
    return z >= '0' && z <= '9';
}

// The text from its n-th character on (from 1), characters never split; empty when shorter.
std::string Od_Znaku(const std::string& tekst, std::size_t n)
{
    const std::string przed = txt::cut(tekst, n - 1);
    return przed.size() < tekst.size() ? tekst.substr(przed.size()) : std::string();
}

struct Zmiana {
    std::string kolumna;  // IDENT or BANK_2
    std::string nowa;
    std::string stara;    // as the list read it
};

// The normalised values of one row that differ from what is stored.
std::vector<Zmiana> Zmiany(const mt::RowRef& wiersz)
{
    std::vector<Zmiana> z;
    const std::string nip = wiersz.text("IDENT");
    const std::string bank = wiersz.text("BANK_2");
    if (const std::string n = Normuj_NIP(nip); n != txt::trim(nip))
        z.push_back({"IDENT", n, nip});
    if (const std::string n = Normuj_Konta_Bankowe(bank); n != txt::trim(bank))
        z.push_back({"BANK_2", n, bank});
    return z;
}

// Saves the normalisation of every row in one transaction and logs each saved row; false after
// showing the database error (nothing saved then).
bool Zapisz_Normalizacje(Kartoteka_Kontrahentow& kartoteka)
{
    const auto& t = kartoteka.Tabela();
    const Opis_Slownika& opis = kartoteka.Opis();
    std::vector<std::string> zapisane;  // log lines of the rows saved
    try {
        db::Transaction tr(kartoteka.DM().IBDatabase1());
        for (int w = 0; w < t.count(); ++w) {
            const auto wiersz = t.row(w);
            bool zapisany = false;
            for (const auto& z : Zmiany(wiersz)) {
                // Only where the stored value is still what the list read.
                const std::string sql =
                    "update FJ_ROZR set " + z.kolumna + " = ? where KONTO = ? and " + z.kolumna + " = ?";
                zapisany |= tr.execute(sql, {z.nowa, wiersz.text("KONTO"), z.stara}) > 0;
            }
            if (zapisany && opis.log_zapis)
                zapisane.push_back(opis.log_zapis(
                    {{"KONTO", txt::trim(wiersz.text("KONTO"))}, {"NAZWA", txt::trim(wiersz.text("NAZWA"))}}));
        }
        tr.commit();
    } catch (const std::exception& e) {
        Pokaz_Blad_Bazy(e);
        return false;
    }
    if (const auto& log = kartoteka.DM().Stan().Log_Programu)
        for (const auto& linia : zapisane) {
            try {
                log->Dopisz(linia);
            } catch (const std::exception& e) {
                // The rows are saved and stay; the operator learns that the lines are missing.
                Pokaz_Blad(e.what());
                break;
            }
        }
    return true;
}

}  // namespace

std::string Normuj_Konta_Bankowe(std::string_view bank_2)
{
    const std::string cyfry = Usun_Spacje(Usun_Kreski(bank_2));
    if (txt::length(cyfry) < 3)
        return txt::trim(bank_2);
    const std::string poczatek = txt::cut(cyfry, 2);
    return txt::cut(poczatek + " " + cyfry.substr(poczatek.size()), Szerokosc_Konta_Bankowego);
}

std::string Normuj_NIP(std::string_view ident)
{
    return Usun_Kreski(ident);
}

Podzial_Adresu Podziel_Adres(std::string_view adr_2, std::string_view adr_1)
{
    Podzial_Adresu p;
    const std::string miejsce = txt::nfc(adr_2);
    if (!miejsce.empty() && Cyfra(miejsce[0])) {
        p.kod = txt::cut(miejsce, 6);
        p.miasto = Od_Znaku(miejsce, 8);
    }

    std::string ulica = txt::trim(adr_1);
    if (const auto kropka = ulica.find('.'); kropka != std::string::npos)
        ulica = txt::trim(ulica.substr(kropka + 1));
    if (!ulica.empty() && !Cyfra(ulica[0])) {
        std::size_t d = 0;
        while (d < ulica.size() && !Cyfra(ulica[d]))
            ++d;
        p.ulica = txt::trim(ulica.substr(0, d));
        p.numer = " " + txt::trim(ulica.substr(d));
    }
    return p;
}

std::optional<std::filesystem::path> Eksport_Kontrahentow(Kartoteka_Kontrahentow& kartoteka, bool podglad,
                                                          QWidget* rodzic)
{
    // Closed books allow no correction of stored data: the normalised values go to the sheet only.
    if (!kartoteka.Ksiegi_Zamkniete()) {
        if (!Zapisz_Normalizacje(kartoteka))
            return std::nullopt;
        kartoteka.Odswiez();
    }

    const auto& t = kartoteka.Tabela();
    Opcje_Eksportu_Zbioru o;
    o.arkusz = kartoteka.Opis().arkusz_eksportu;
    o.naglowek = kartoteka.Opis().naglowek_eksportu;
    o.wszystko_jako_tekst = true;  // NIPs and account numbers stay texts
    o.podglad = podglad;
    o.dodatkowe = [&t](int w, int wiersz_arkusza) {
        const auto wiersz = t.row(w);
        const std::string bank = Normuj_Konta_Bankowe(wiersz.text("BANK_2"));
        std::vector<Komorka_Dodatkowa> k = {
            {.kolumna = E, .tekst = Normuj_NIP(wiersz.text("IDENT")), .liczba = std::nullopt},
            {.kolumna = G, .tekst = bank, .liczba = std::nullopt},
            {.kolumna = P, .tekst = bank, .liczba = std::nullopt},
        };
        const auto adres = Podziel_Adres(txt::trim_right(wiersz.text("ADR_2")), wiersz.text("ADR_1"));
        if (adres.kod)
            k.push_back({.kolumna = J, .tekst = *adres.kod, .liczba = std::nullopt});
        if (adres.miasto)
            k.push_back({.kolumna = K, .tekst = *adres.miasto, .liczba = std::nullopt});
        if (adres.ulica)
            k.push_back({.kolumna = M, .tekst = *adres.ulica, .liczba = std::nullopt});
        if (adres.numer)
            k.push_back({.kolumna = N, .tekst = *adres.numer, .liczba = std::nullopt});
        // L5: the number of the first row after the data (the end of the list for whoever reads
        // the sheet on).
        if (wiersz_arkusza == Pierwszy_Wiersz_Danych)
            k.push_back({.kolumna = L, .tekst = {}, .liczba = double(Pierwszy_Wiersz_Danych + t.count())});
        return k;
    };
    auto plik = Eksport_Zbioru(t, o, rodzic);
    kartoteka.Tabela().first();
    return plik;
}

}  // namespace core
