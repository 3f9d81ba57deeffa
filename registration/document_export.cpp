/*
 * Writes a month's "PC" documents of one register letter and date range as "#"-separated lines
 * into a text file named after the day. Eksportuj reads the documents in one transaction, turns
 * each chosen one into a line through Rekord_Eksportu, and confirms the file only after the
 * commit. A standard exception on the way ends the run with its message in the result.
 * Sprawdz_Pole_Daty is not part of that path: it checks a typed date for its caller.
 */
#include "registration/document_export.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/document_save.h"

#include <algorithm>
#include <cstdio>

namespace registration {

namespace db = platform::db;
namespace text = platform::text;
namespace fs = std::filesystem;
using platform::Money;

namespace {

constexpr std::size_t Szerokosc_Opisu = 100;
constexpr int Szerokosc_Kwoty = 13;

// Zero-padded from year to day, so comparing two of these strings as text gives the same order as
// comparing the dates.
std::string Data_RMD(QDate d)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return buf;
}

// Digits only (blanks around allowed, as a date mask leaves them); none otherwise.
std::optional<int> Cyfry(std::string_view s)
{
    const std::string t = text::trim(s);
    // Four digits cover a year and keep v at 9999 or less, so it cannot overflow.
    if (t.empty() || t.size() > 4)
        return std::nullopt;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string_view Kawalek(std::string_view s, std::size_t od, std::size_t n)
{
    // substr throws when the start lies beyond the end; a short text gives an empty piece instead,
    // which Cyfry then reports as no number.
    return od < s.size() ? s.substr(od, n) : std::string_view();
}

}  // namespace

std::string Nazwa_Pliku_Eksportu(QDate dzien)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d.TXT", dzien.year(), dzien.month(), dzien.day());
    return buf;
}

// Builds one line of description, amount and date. "Zakup #3" without an amount, dated 5 March
// 2024, becomes "Zakup  3#0#2024-03-05" and a line break.
std::string Rekord_Eksportu(std::string_view opis1, const std::optional<Money>& kwota, QDate dokdat,
                            const fs::path& plik)
{
    // A "#" of the description would split the record and shift the amount and the date.
    std::string opis = text::trim_right(opis1);
    std::replace(opis.begin(), opis.end(), '#', ' ');
    opis = text::cut(opis, Szerokosc_Opisu);

    std::string liczba = kwota ? core::Liczba_Z_Kropka(*kwota) : std::string("0");
    std::replace(liczba.begin(), liczba.end(), '.', ',');
    // An amount that is too long is refused rather than cut, since a shortened number would still
    // read as a valid one. In Eksportuj this ends the whole export.
    if (liczba.size() > std::size_t(Szerokosc_Kwoty))
        throw core::Blad(core::Komunikat_Za_Dlugiej_Wartosci(liczba, "KWOTA", Szerokosc_Kwoty, plik));
    return opis + "#" + liczba + "#" + Data_RMD(dokdat) + "\r\n";
}

std::string Komunikat_Konca_Eksportu(std::string_view nazwa_miesiaca, std::string_view plik)
{
    return "Export Danych za  [" + text::trim(nazwa_miesiaca) +
           "]  zakończony pomyślnie ....\rwyeksportowany plik znajduje się w katalogu księgowym :\r"
           "jest to plik o nazwie:\r" +
           std::string(plik);
}

// Reads year, month and day at fixed positions 0, 5 and 8; the separators between them are not
// examined. Each part is checked independently, so one text can yield up to three messages. The
// month's length follows the accounting year: with rok_ksiegowy 24, February has 29 days.
std::vector<std::string> Sprawdz_Pole_Daty(std::string_view tekst, int rok_ksiegowy)
{
    std::vector<std::string> bledy;
    const auto rok = Cyfry(Kawalek(tekst, 0, 4));
    const auto miesiac = Cyfry(Kawalek(tekst, 5, 2));
    const auto dzien = Cyfry(Kawalek(tekst, 8, 2));
    if (!rok || *rok < 1995)
        bledy.emplace_back(Komunikat_Zly_Rok);
    const bool miesiac_ok = miesiac && *miesiac >= 1 && *miesiac <= 12;
    if (!miesiac_ok)
        bledy.emplace_back(Komunikat_Zly_Miesiac);
    // A month that is no month has 31 days, as the routine gives for it.
    const int dni = core::Dni_Miesiaca(2000 + rok_ksiegowy, miesiac_ok ? *miesiac : 1);
    if (!dzien || *dzien < 1 || *dzien > dni)
        bledy.emplace_back(Komunikat_Zly_Dzien);
    return bledy;
}

Eksport_Dokumentow::Eksport_Dokumentow(db::Database& baza, Parametry_Eksportu parametry)
    : baza_(baza), p_(std::move(parametry))
{
}

fs::path Eksport_Dokumentow::Plik() const
{
    return p_.folder / Nazwa_Pliku_Eksportu(p_.dzisiaj);
}

Rezultat_Eksportu Eksport_Dokumentow::Eksportuj(const std::function<void(const std::string&)>& status,
                                                const std::function<void(int)>& pasek)
{
    Rezultat_Eksportu r;
    const fs::path plik = Plik();
    const std::string nazwa = plik.filename().string();
    if (status)
        status("tworzenie pliku " + nazwa);
    try {
        core::Zapis_Atomowy zapis(plik);
        // Without zerowanie the existing content is copied in first, so a second export on the
        // same day adds its lines after the earlier ones.
        if (!p_.zerowanie) {
            if (const auto dotychczasowy = core::Czytaj_Plik_W_Calosci(plik))
                zapis.Pisz(*dotychczasowy);
        }
        platform::os::Progress_Counter licznik;
        db::Transaction tr(baza_);
        // Prepared once and opened again for each chosen document. The ordering makes its single
        // row the entry with the lowest NUMPOZ and, within it, the first STRONA.
        db::Statement pierwszy(tr, "select first 1 KWOTA from " + core::Tabela_ZAP(p_.miesiac) +
                                       " where NUMEWI = ? order by NUMPOZ, STRONA");
        auto c = tr.query("select NUMEWI, TYPREJ, DOKTYP, DOKDAT, OPIS1 from " + core::Tabela_DOK(p_.miesiac) +
                          " order by NUMEWI");
        while (c.next()) {
            const bool wybrany = !c["DOKDAT"].is_null() && c["TYPREJ"].text() == p_.litera &&
                                 !c["DOKTYP"].is_null() && text::trim(c["DOKTYP"].text()) == "PC";
            if (wybrany) {
                const QDate dokdat = c["DOKDAT"].date();
                const std::string data = Data_RMD(dokdat);
                // A text comparison with both ends included, so od and do_ must have the same
                // YYYY-MM-DD form as data.
                if (p_.od <= data && data <= p_.do_) {
                    std::optional<Money> kwota;
                    // A document without entries, or whose first entry has a null KWOTA, leaves
                    // kwota empty and is exported with "0".
                    auto k = pierwszy.open(tr, {c["NUMEWI"].integer()});
                    if (k.next() && !k[0].is_null())
                        kwota = k[0].money();
                    k.close();
                    const std::string opis1 = c["OPIS1"].is_null() ? std::string() : c["OPIS1"].text();
                    zapis.Pisz(text::encode(Rekord_Eksportu(opis1, kwota, dokdat, plik), text::CodePage::Windows1250));
                    ++r.dokumenty;
                }
            }
            // Counts each document read, chosen or not, so the bar also moves through stretches
            // that export nothing.
            const int v = licznik.step();
            if (pasek)
                pasek(v);
        }
        c.close();
        tr.commit();
        // Reached only when all lines are written and the transaction is committed; an exception
        // before this point skips it.
        zapis.Zatwierdz();
    } catch (const std::exception& e) {
        if (status)
            status("");
        // The run returns before zapisany is set, while r.dokumenty keeps the count reached before
        // the failure.
        r.komunikat = e.what();
        core::Pokaz_Blad(r.komunikat);
        return r;
    }
    if (pasek)
        pasek(100);
    if (status)
        status("");
    if (p_.obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    r.zapisany = true;
    r.komunikat = Komunikat_Konca_Eksportu(p_.nazwa_miesiaca, nazwa);
    core::Pokaz_Informacje(r.komunikat);
    return r;
}

}  // namespace registration
