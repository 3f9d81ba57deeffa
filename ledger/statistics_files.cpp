/*
 * Turns a statement's positions and rules into two fixed-width texts and back. Export reads both
 * lists in one transaction, encodes them in memory and only then touches the disk. Import derives
 * the rules file from the name of the positions file, decodes both and hands the rows to
 * Zastap_Zestawienie, so a line that cannot be decoded stops it before the database is changed.
 * Encoding and decoding share the STATA and STATB layouts, which keeps the places of the fields
 * the same in both directions.
 */
#include "ledger/statistics_files.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/jpk_error_list.h"
#include "core/routines.h"
#include "platform/os/atomic_file.h"
#include "platform/text/text.h"

namespace ledger {
namespace {

namespace fs = std::filesystem;
namespace text = platform::text;

std::string Data(QDate d) { return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

// The file's lines without their CR LF or LF, each padded with blanks to the layout's width.
std::vector<std::string> Wiersze(std::string_view bajty, std::size_t szerokosc)
{
    std::vector<std::string> wiersze;
    std::size_t i = 0;
    // A line feed ends a line rather than starting one: in the 6 bytes "a\r\nb\r\n" the second
    // pass sets i to 6, which equals the size, so there are two lines and no empty third. An empty
    // line in the middle is kept and becomes all blanks; empty input gives no lines.
    while (i < bajty.size()) {
        std::size_t koniec = bajty.find('\n', i);
        const bool ostatni = koniec == std::string_view::npos;
        // Without a closing line feed the text runs to the end of the input; i then becomes size +
        // 1, which ends the loop.
        if (ostatni)
            koniec = bajty.size();
        std::string w(bajty.substr(i, koniec - i));
        if (!w.empty() && w.back() == '\r')
            w.pop_back();
        // The padding counts bytes, which equal characters in the single-byte Windows-1250. A line
        // that is too long is passed on uncut, so Dekoduj_Rekord sees it as it stands in the file.
        if (w.size() < szerokosc)
            w.append(szerokosc - w.size(), ' ');
        wiersze.push_back(std::move(w));
        i = koniec + 1;
    }
    return wiersze;
}

// LP is the row's key, so a value that gives no number is refused, never replaced by 0. The
// message quotes the raw first three characters, the place of LP in both layouts, because the
// decoded record has no number to show.
std::int64_t Lp(const core::Rekord& r, const std::string& wiersz, std::size_t n, const fs::path& plik)
{
    const auto lp = r.Liczba("LP");
    if (!lp)
        throw core::Blad(core::Komunikat_Blednej_Wartosci("LP", n, plik, wiersz.substr(0, 3)));
    return *lp;
}

}  // namespace

std::string Nazwa_Pliku_STATA(QDate dzien) { return "STATA_" + Data(dzien) + ".TXT"; }
std::string Nazwa_Pliku_STATB(QDate dzien) { return "STATB_" + Data(dzien) + ".TXT"; }

std::string Koduj_Pozycje_Zestawienia(const std::vector<Pozycja_Zestawienia>& pozycje, const fs::path& plik)
{
    const core::Uklad_Rekordu& u = core::Uklad_Pliku(core::Uklad::STATA);
    std::string bajty;
    for (const Pozycja_Zestawienia& p : pozycje) {
        core::Rekord r(u);
        r.Ustaw("LP", static_cast<long long>(p.lp)).Ustaw("TYTUL", text::trim(p.tytul));
        bajty += core::Koduj_Rekord(r, plik);
    }
    return bajty;
}

std::string Koduj_Reguly_Zestawienia(const std::vector<Regula_Zestawienia>& reguly, const fs::path& plik)
{
    const core::Uklad_Rekordu& u = core::Uklad_Pliku(core::Uklad::STATB);
    std::string bajty;
    for (const Regula_Zestawienia& g : reguly) {
        core::Rekord r(u);
        r.Ustaw("LP", static_cast<long long>(g.lp))
            .Ustaw("KONTO", text::trim(g.konto))
            .Ustaw("STRONA", text::trim(g.strona))
            .Ustaw("ZNAK", text::trim(g.znak))
            .Ustaw("JAK", text::trim(g.jak));
        bajty += core::Koduj_Rekord(r, plik);
    }
    return bajty;
}

std::vector<Pozycja_Zestawienia> Dekoduj_Pozycje_Zestawienia(std::string_view bajty, const fs::path& plik)
{
    const core::Uklad_Rekordu& u = core::Uklad_Pliku(core::Uklad::STATA);
    std::vector<Pozycja_Zestawienia> pozycje;
    std::size_t n = 0;
    for (const std::string& w : Wiersze(bajty, std::size_t(u.szerokosc))) {
        // Counted before decoding, so the first line is number 1 in the messages.
        ++n;
        const core::Rekord r = core::Dekoduj_Rekord(u, w, n, plik);
        // Trailing blanks are the layout's padding and go; blanks at the start of a title stay.
        // The amount is null because the file holds none, which marks the position as never
        // computed.
        pozycje.push_back({Lp(r, w, n, plik), text::trim_right(r.Tekst("TYTUL")), std::nullopt});
    }
    return pozycje;
}

std::vector<Regula_Zestawienia> Dekoduj_Reguly_Zestawienia(std::string_view bajty, const fs::path& plik)
{
    const core::Uklad_Rekordu& u = core::Uklad_Pliku(core::Uklad::STATB);
    std::vector<Regula_Zestawienia> reguly;
    std::size_t n = 0;
    for (const std::string& w : Wiersze(bajty, std::size_t(u.szerokosc))) {
        ++n;
        const core::Rekord r = core::Dekoduj_Rekord(u, w, n, plik);
        reguly.push_back({Lp(r, w, n, plik), text::trim(r.Tekst("KONTO")), text::trim(r.Tekst("STRONA")),
                          text::trim(r.Tekst("ZNAK")), text::trim(r.Tekst("JAK"))});
    }
    return reguly;
}

std::string Komunikat_Brak_Regul(const fs::path& plik) { return "Brak pliku reguł " + plik.string() + " ... !!!"; }

fs::path Plik_Regul_Do(const fs::path& plik_pozycji)
{
    // Only the file name is tested, not its folder or extension. The length check also keeps
    // substr(6) below within the string. From "stata_2023-03-31.txt" the name looked for is
    // "STATB_2023-03-31.txt", and the path returned is the one Znajdz_Plik found, whose letter
    // case may differ.
    const std::string nazwa = plik_pozycji.filename().string();
    if (nazwa.size() < 6 || text::upper(nazwa.substr(0, 6)) != "STATA_")
        throw core::Blad(std::string(Komunikat_Wybierz_STATA));
    const fs::path regul = plik_pozycji.parent_path() / ("STATB_" + nazwa.substr(6));
    const auto znaleziony = core::Znajdz_Plik(regul);
    if (!znaleziony)
        throw core::Blad(Komunikat_Brak_Regul(regul));
    return *znaleziony;
}

std::pair<fs::path, fs::path> Eksportuj_Definicje(platform::db::Database& baza, int nr, const fs::path& folder,
                                                  QDate dzien)
{
    std::vector<Pozycja_Zestawienia> pozycje;
    std::vector<Regula_Zestawienia> reguly;
    {
        // The block ends the transaction before the encoding and the file work, so none stays open
        // while the disk is used.
        platform::db::Transaction tr(baza);
        pozycje = Czytaj_Pozycje_Zestawienia(tr, nr);
        reguly = Czytaj_Reguly_Zestawienia(tr, nr);
    }
    const fs::path a = folder / Nazwa_Pliku_STATA(dzien);
    const fs::path b = folder / Nazwa_Pliku_STATB(dzien);
    // Both encoded before anything is written: a refused value replaces neither file.
    std::string bajty_a = Koduj_Pozycje_Zestawienia(pozycje, a);
    std::string bajty_b = Koduj_Reguly_Zestawienia(reguly, b);
    // Made only after both encodings have succeeded, so a refused value does not leave a new
    // folder behind either.
    core::Utworz_Folder_JPK(folder);
    platform::os::write_files_atomically({{a, std::move(bajty_a)}, {b, std::move(bajty_b)}});
    return {a, b};
}

std::string Komunikat_Eksportu_Definicji(const fs::path& folder_programu, QDate dzien)
{
    // Normalising may leave a slash at the end: "/opt/fk/." becomes "/opt/fk/". The loop removes
    // it, because the message adds "/STAT/" itself; the size test keeps a bare "/" from being
    // emptied.
    std::string katalog = fs::absolute(folder_programu).lexically_normal().string();
    while (katalog.size() > 1 && katalog.back() == '/')
        katalog.pop_back();
    return "Uwaga, w katalogu programu księgowego : [" + katalog + "/STAT/]\rpowstały pliki typu TXT o nazwie :\r[" +
           Nazwa_Pliku_STATA(dzien) + "]\r[" + Nazwa_Pliku_STATB(dzien) + "]";
}

void Importuj_Definicje(platform::db::Database& baza, int nr, const fs::path& plik_pozycji)
{
    const fs::path plik_regul = Plik_Regul_Do(plik_pozycji);
    const auto bajty_a = core::Czytaj_Plik_W_Calosci(plik_pozycji);
    if (!bajty_a)
        throw core::Blad("Brak pliku " + plik_pozycji.string() + " ... !!!");
    // Plik_Regul_Do has already found this file, but it can still disappear or be unreadable by
    // now, so the read is checked again.
    const auto bajty_b = core::Czytaj_Plik_W_Calosci(plik_regul);
    if (!bajty_b)
        throw core::Blad(Komunikat_Brak_Regul(plik_regul));
    const auto pozycje = Dekoduj_Pozycje_Zestawienia(*bajty_a, plik_pozycji);
    const auto reguly = Dekoduj_Reguly_Zestawienia(*bajty_b, plik_regul);
    // The paths go along so that a row refused by the database can be reported with the file it
    // came from.
    Zastap_Zestawienie(baza, nr, pozycje, plik_pozycji.string(), reguly, plik_regul.string());
}

}  // namespace ledger
