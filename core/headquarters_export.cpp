/*
 * Writes the account table as CSV files and packs them for the headquarters. One export name ties
 * the steps together: it is built from settings and the time, checked, used for the folder of the
 * CSV files and again for the archive and its companions. Zapisz_Pliki_CSV has to run before
 * Utworz_Archiwum_YBN, which takes whatever *.csv files it finds under that folder. Failures of
 * the folders and of the packing are thrown as Blad with a message for the user.
 */
#include "core/headquarters_export.h"

#include "core/ini_file.h"
#include "core/routines.h"
#include "core/settings.h"
#include "platform/crypto/digest.h"
#include "platform/text/text.h"
#include "platform/zip/zip_archive.h"

#include <algorithm>
#include <mutex>

namespace core {

namespace fs = std::filesystem;
namespace txt = platform::text;

namespace {

// Guards zegar_testowy, which is both set and read under it.
std::mutex zegar_mutex;
QDateTime zegar_testowy;

// The bar separates fields and the quote encloses them, so neither may occur inside a value: 80|1
// becomes "80-1".
std::string cudzyslow(std::string_view s)
{
    std::string w(s);
    for (char& c : w)
        if (c == '|' || c == '"')
            c = '-';
    return "\"" + w + "\"";
}

// A part that is empty or only blanks becomes the bare word NULL, without quotes.
std::string czesc(const std::string& s)
{
    return txt::trim(s).empty() ? std::string("NULL") : cudzyslow(s);
}

std::string kwota(platform::Money m)
{
    return Kropka_Bez_Spacji(m.two_decimals());
}

// The first 12 fields, common to both files, each closed by a bar so that the caller goes on with
// the thirteenth. The third and eighth are NULL in every line, as Wiersz_YBN never fills them.
std::string poczatek(const Wiersz_YBN& w)
{
    return cudzyslow(txt::trim(w.konto)) + "|\"" + Czysc_Nazwe(w.nazwa) + "\"|NULL|" + czesc(w.dzialbudzet) + "|" +
           czesc(w.rozdzialbudzetu) + "|" + czesc(w.paragraf) + "|" +
           (w.analityka.empty() ? std::string("NULL") : cudzyslow(w.analityka)) + "|NULL|" + kwota(w.narwn) + "|" +
           kwota(w.narma) + "|" + kwota(w.salwn) + "|" + kwota(w.salma) + "|";
}

void zapisz_csv(const fs::path& plik, const std::string& naglowek, const std::vector<std::string>& linie)
{
    // Each line ends with CR LF, the last one too. The whole text is put together in memory and
    // handed over in one write.
    std::string b = txt::encode(naglowek, txt::CodePage::Windows1250) + "\r\n";
    for (const auto& l : linie)
        b += txt::encode(l, txt::CodePage::Windows1250) + "\r\n";
    Zapisz_Plik_Atomowo(plik, b);
}

void utworz_folder(const fs::path& f)
{
    std::error_code ec;
    fs::create_directories(f, ec);
    // An existing folder is no error for create_directories; the second test makes sure that what
    // stands at the path is a folder, and the message tells the two cases apart.
    if (ec || !fs::is_directory(f))
        throw Blad("Nie można utworzyć katalogu " + f.string() + ": " + (ec ? ec.message() : "to nie jest katalog") +
                   " ... !!!");
}

}  // namespace

// The time adds 14 digits down to the second, 3 for the milliseconds and a fixed "000": settings
// 12, 3 and X give "12F3X" followed by 20 digits.
std::string Nazwa_Eksportu(std::string_view nrjed, std::string_view naybn, std::string_view nadzi,
                           const QDateTime& t)
{
    return txt::trim(nrjed) + "F" + txt::trim(naybn) + txt::trim(nadzi) +
           t.toString(QStringLiteral("yyyyMMddhhmmss")).toStdString() + Trzy_Cyfry(t.time().msec()) + "000";
}

void Ustaw_Zegar_Eksportu_Dla_Testow(QDateTime chwila)
{
    std::lock_guard lock(zegar_mutex);
    zegar_testowy = chwila;
}

QDateTime Chwila_Eksportu()
{
    std::lock_guard lock(zegar_mutex);
    // An invalid time, the initial state, means the real clock, so a test gives the clock back by
    // setting QDateTime().
    return zegar_testowy.isValid() ? zegar_testowy : QDateTime::currentDateTime();
}

void Sprawdz_Nazwe_Eksportu(std::string_view e)
{
    // The name becomes a folder and a file name, so only ASCII letters, digits, "-" and "_" pass;
    // a dot, a blank, a path separator or an empty name is refused.
    const bool dobra = !e.empty() && std::all_of(e.begin(), e.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    if (!dobra)
        throw Blad("Niedozwolony znak w nazwie eksportu " + std::string(e) + " (ustawienia nrjed, naybn, nadzi) ... !!!");
}

std::string Naglowek_Stanu_Kont()
{
    // The 15 titles follow the field order of poczatek and Linia_Stanu_Kont; a change to one needs
    // the same change in the other.
    return "Numer Konta|Nazwa Konta|Część budżetu|Dział budżetu|Rozdział budżetu|Numer paragrafu|Analityka "
           "paragrafu|Źródło finansowania|Obroty WN|Obroty MA|Saldo WN|Saldo MA|Saldo konta|Rok budżetowy|Okres "
           "rozliczeniowy-numer miesiąca";
}

std::string Naglowek_Planu_Budzetu()
{
    // 14 titles, in step with Linia_Planu_Budzetu: no account balance and no period.
    return "Numer Konta|Nazwa Konta|Część budżetu|Dział budżetu|Rozdział budżetu|Numer paragrafu|Analityka "
           "paragrafu|Źródło finansowania|Obroty WN|Obroty MA|Saldo WN|Saldo MA|Kwota Planu Budżtu|Rok budżetowy";
}

std::string Linia_Stanu_Kont(const Wiersz_YBN& w)
{
    return poczatek(w) + kwota(w.persaldo) + "|" + std::to_string(w.rok) + "|" + Dwie_Cyfry(w.okres);
}

std::string Linia_Planu_Budzetu(const Wiersz_YBN& w)
{
    // The plan amount is the wn turnover again, the same value as the ninth field.
    return poczatek(w) + kwota(w.narwn) + "|" + std::to_string(w.rok);
}

Pliki_CSV Zapisz_Pliki_CSV(const Zlecenie_CSV& z, const std::vector<Wiersz_YBN>& tabela)
{
    Sprawdz_Nazwe_Eksportu(z.nazwa_eksportu);
    Pliki_CSV p;
    // The name is used twice on purpose: the archive stores paths relative to the outer folder, so
    // its entries begin with the inner one.
    p.folder = z.folder_programu / z.nazwa_eksportu / z.nazwa_eksportu;
    utworz_folder(p.folder);
    const std::string rok = "20" + Dwie_Cyfry(z.rok_ksiegowy);
    const std::string nadzi = txt::trim(z.nadzi);
    p.stan = p.folder / (nadzi + "STK" + rok + "-" + Dwie_Cyfry(z.miesiac) + "-01.csv");
    p.plan = p.folder / (nadzi + "PBD" + rok + "-01-01.csv");
    // Both files go, even one not ordered this time, because the archive would otherwise pack a
    // leftover from an earlier run. A file that is not there is no error.
    for (const auto& f : {p.stan, p.plan}) {
        std::error_code ec;
        fs::remove(f, ec);
        if (ec)
            throw Blad("Nie można usunąć pliku " + f.string() + ": " + ec.message() + " ... !!!");
    }
    if (z.stan_kont) {
        std::vector<std::string> linie;
        for (const auto& w : tabela)
            linie.push_back(Linia_Stanu_Kont(w));
        zapisz_csv(p.stan, Naglowek_Stanu_Kont(), linie);
    }
    if (z.plan_budzetu) {
        std::vector<std::string> linie;
        // Only accounts beginning with 980 belong to the plan, at whatever level they appear in
        // the table.
        for (const auto& w : tabela)
            if (w.konto.rfind("980", 0) == 0)
                linie.push_back(Linia_Planu_Budzetu(w));
        zapisz_csv(p.plan, Naglowek_Planu_Budzetu(), linie);
    }
    // Both paths are returned, also that of a file which was not ordered and so does not exist.
    return p;
}

Archiwum_YBN Utworz_Archiwum_YBN(const fs::path& folder_programu, const std::string& e)
{
    Sprawdz_Nazwe_Eksportu(e);
    const fs::path zrodlo = folder_programu / e;
    // Every *.csv under E, subfolders included, with its path relative to E ("\" between parts).
    std::vector<std::pair<fs::path, std::string>> pliki;
    std::error_code ec;
    if (fs::is_directory(zrodlo, ec)) {
        for (fs::recursive_directory_iterator it(zrodlo, ec), koniec; !ec && it != koniec; it.increment(ec)) {
            if (!it->is_regular_file())
                continue;
            std::string nazwa = it->path().filename().string();
            // Compares the last four characters in lower case, so "A.CSV" is taken as well.
            std::string rozsz = nazwa.size() >= 4 ? txt::lower(nazwa.substr(nazwa.size() - 4)) : std::string();
            if (rozsz != ".csv")
                continue;
            std::string wpis;
            for (const auto& kawalek : fs::relative(it->path(), zrodlo)) {
                if (!wpis.empty())
                    wpis += "\\";
                wpis += txt::encode(kawalek.string(), txt::CodePage::Cp852);
            }
            pliki.emplace_back(it->path(), wpis);
        }
    }
    // A folder is walked in no fixed order; sorting by entry name gives the same files the same
    // order in every archive.
    std::sort(pliki.begin(), pliki.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // A missing source folder ends here too, before the YBN folder is made.
    if (pliki.empty())
        throw Blad("Brak plików *.csv do spakowania w katalogu " + zrodlo.string() + " ... !!!");

    const fs::path ybn = folder_programu / "YBN";
    utworz_folder(ybn);
    Archiwum_YBN a;
    a.zip = ybn / (e + ".zip");
    a.md5 = ybn / (e + ".md5");
    a.sem = ybn / (e + ".sem");
    try {
        platform::zip::Archive_Writer w(a.zip);
        for (const auto& [plik, wpis] : pliki)
            w.add_file(plik, wpis);
        // The archive must be closed before its digest is taken, or the sum would not cover the
        // finished file.
        w.close();
        a.suma = platform::crypto::md5_file_hex(a.zip);
    } catch (const std::exception& x) {
        throw Blad(std::string(x.what()) + " ... !!!");
    }
    Zapisz_Plik_Atomowo(a.md5, a.suma);
    // The empty .sem comes after the archive and its sum, so a first export under this name that
    // fails earlier leaves no .sem. The names are recorded only once all three files exist.
    Zapisz_Plik_Atomowo(a.sem, "");
    Zapisz_Nazwy_Archiwum(a.zip.string(), a.md5.string(), a.sem.string(), e, folder_programu);
    return a;
}

}  // namespace core
