/*
 * Converts between the bytes of the bank account file and a list of pairs, and finds a number in
 * such a list. Czytaj locates the file, reads it whole and hands it to Z_Bajtow; Zapisz passes the
 * result of Do_Bajtow to an atomic write. Keys and values stay untrimmed until Rachunek_Z_Par
 * compares them.
 */
#include "core/bank_accounts_jpk.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <algorithm>

namespace core {

namespace txt = platform::text;

Konta_Bankowe_JPK::Konta_Bankowe_JPK(std::filesystem::path folder) : folder_(std::move(folder)) {}

Konta_Bankowe_JPK::Konta_Bankowe_JPK() : Konta_Bankowe_JPK(Folder_Programu()) {}

std::filesystem::path Konta_Bankowe_JPK::Plik() const
{
    const auto dokladny = folder_ / std::string(Nazwa_Pliku_Kont_Bankowych);
    // A file already there under another letter case is reused, so Zapisz does not create a second
    // one beside it.
    if (auto znaleziony = Znajdz_Plik(dokladny))
        return *znaleziony;
    return dokladny;
}

std::vector<Konto_Bankowe_JPK> Konta_Bankowe_JPK::Z_Bajtow(std::string_view bajty, const std::filesystem::path& plik)
{
    std::string tekst;
    try {
        tekst = txt::decode(bajty, txt::CodePage::Windows1250);
    } catch (const txt::DecodeError& e) {
        const auto przed = bajty.substr(0, std::min(e.position(), bajty.size()));
        const auto wiersz = std::count(przed.begin(), przed.end(), '\n') + 1;
        throw Blad("Nie można odczytać pliku " + plik.string() + ", wiersz " + std::to_string(wiersz) + ": " +
                   e.what() + " ... !!!");
    }
    std::vector<Konto_Bankowe_JPK> pary;
    std::size_t poczatek = 0;
    while (poczatek < tekst.size()) {
        std::size_t koniec = tekst.find("\r\n", poczatek);
        if (koniec == std::string::npos)
            koniec = tekst.size();
        const std::string_view linia(tekst.data() + poczatek, koniec - poczatek);
        // Steps over CR LF. After a last line without it this lands past the end, which stops the
        // loop.
        poczatek = koniec + 2;
        if (linia.empty())
            continue;
        // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c".
        const auto rowne = linia.find('=');
        if (rowne == std::string_view::npos)
            pary.push_back({std::string(linia), {}, true});
        else
            pary.push_back({std::string(linia.substr(0, rowne)), std::string(linia.substr(rowne + 1)), false});
    }
    return pary;
}

std::string Konta_Bankowe_JPK::Do_Bajtow(const std::vector<Konto_Bankowe_JPK>& pary)
{
    std::string tekst;
    for (const auto& p : pary)
        // A line read without "=" and left without a number is written back as it was.
        tekst += (p.bez_rownosci && p.rachunek.empty() ? p.konto : p.konto + "=" + p.rachunek) + "\r\n";
    return txt::encode(tekst, txt::CodePage::Windows1250);
}

std::vector<Konto_Bankowe_JPK> Konta_Bankowe_JPK::Czytaj() const
{
    const auto znaleziony = Znajdz_Plik(folder_ / std::string(Nazwa_Pliku_Kont_Bankowych));
    if (!znaleziony)
        return {};
    const auto bajty = Czytaj_Plik_W_Calosci(*znaleziony);
    if (!bajty)
        return {};
    return Z_Bajtow(*bajty, *znaleziony);
}

void Konta_Bankowe_JPK::Zapisz(const std::vector<Konto_Bankowe_JPK>& pary) const
{
    Zapisz_Plik_Atomowo(Plik(), Do_Bajtow(pary));
}

std::string Konta_Bankowe_JPK::Sprawdz_Konto(std::string_view konto)
{
    return konto.find('=') == std::string_view::npos ? std::string() : std::string(Komunikat_Konto_Z_Rownoscia);
}

namespace {

// The key of a leading account: cut to 25 characters and trimmed.
std::string Klucz_Konta(std::string_view konto)
{
    // The cut comes before the trim, so leading blanks count towards the 25 characters.
    return txt::trim(txt::cut(konto, 25));
}

}  // namespace

std::string Rachunek_Z_Par(const std::vector<Konto_Bankowe_JPK>& pary, std::string_view konto)
{
    const std::string szukane = Klucz_Konta(konto);
    std::string numer;
    for (const auto& p : pary) {
        if (p.bez_rownosci) {
            // For an empty account this line is a match with no number, so it clears one found
            // earlier.
            if (szukane.empty())
                numer.clear();
            continue;
        }
        // There is no early exit: with "130=1" and later "130=2" the account 130 gets "2".
        if (Klucz_Konta(p.konto) == szukane)
            numer = txt::trim(txt::cut(p.rachunek, 30));
    }
    return numer;
}

}  // namespace core
