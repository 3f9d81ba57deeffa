/*
 * Keeps a 100-character text as UTF-32, so that fixed character positions can be read and replaced
 * directly, and converts to and from UTF-8 at the edges. Character 100 decides how the rest is
 * read: the getters and writers ask Jest_Walutowy first and treat the rate and currency places
 * accordingly. Each writer replaces a span by one of equal length or builds a complete new text,
 * which is what keeps z_ at 100 characters and its indexing valid.
 */
#include "core/drugi_opis.h"

#include "platform/text/text.h"

#include <QString>

#include <algorithm>

namespace core {
namespace {

namespace text = platform::text;

constexpr std::size_t N = Drugi_Opis::Dlugosc;

// Positions of the layout, 0-based.
constexpr std::size_t Kurs_Od = 0, Kurs_Dl = 7;        // characters 1-7
constexpr std::size_t Pozycja = 95;                     // character 96
constexpr std::size_t Kod_Od = 96, Kod_Dl = 3;          // characters 97-99
constexpr std::size_t Znacznik = 99;                    // character 100
constexpr std::size_t Data_Dl = 10;                     // characters 1-10
constexpr std::size_t Lista_Max = 90;                   // the markings list, at most

// Composing to NFC first makes a letter and its separate accent one position; "o" followed by a
// combining acute would otherwise take two and shift all that follows.
std::u32string znaki(std::string_view utf8)
{
    const std::string n = text::nfc(utf8);
    return QString::fromUtf8(n.data(), qsizetype(n.size())).toStdU32String();
}

std::string utf8(std::u32string_view s)
{
    return QString::fromUcs4(s.data(), qsizetype(s.size())).toStdString();
}

std::u32string dopasuj(std::u32string_view s, std::size_t n)
{
    // A new string returned by name: GCC 12 warns falsely on moving the argument out.
    std::u32string w(s.substr(0, n));
    w.append(n - w.size(), U' ');
    return w;
}

bool puste(std::u32string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char32_t c) { return c <= U' '; });
}

// The rate as it is written: "." becomes the decimal comma.
std::string z_przecinkiem(std::string s)
{
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

}  // namespace

// Whole and fractional digits are gathered apart and joined at the end: "4,2345" gives 4 + 2345 /
// 10000. A sign, an inner blank or a second separator gives none.
std::optional<long double> Czytaj_Kurs(std::string_view tekst)
{
    const std::string t = text::trim(tekst);
    long double calosc = 0, ulamek = 0, dzielnik = 1;
    int cyfry = 0;
    bool separator = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            // The limit of 18 digits counts both parts together, leading zeros included.
            if (++cyfry > 18)
                return std::nullopt;
            if (separator) {
                dzielnik *= 10;
                ulamek = ulamek * 10 + (c - '0');
            } else {
                calosc = calosc * 10 + (c - '0');
            }
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    const long double wartosc = calosc + ulamek / dzielnik;
    // A lone "," has no digits and "0,00" is not positive; both are refused, while ",5" and "5,"
    // pass.
    if (cyfry == 0 || wartosc <= 0)
        return std::nullopt;
    return wartosc;
}

Drugi_Opis::Drugi_Opis() : z_(N, U' ') {}

Drugi_Opis::Drugi_Opis(std::string_view tekst) : z_(dopasuj(znaki(tekst), N)) {}

std::string Drugi_Opis::Tekst() const
{
    return utf8(z_);
}

std::string Drugi_Opis::Znaki(int od, int n) const
{
    // The start is checked because substr throws beyond the end; the length needs no check, since
    // substr clips it: od 98 with n 10 gives characters 98 to 100.
    if (od < 1 || n <= 0 || std::size_t(od) > N)
        return {};
    return utf8(std::u32string_view(z_).substr(std::size_t(od - 1), std::size_t(n)));
}

bool Drugi_Opis::Jest_Walutowy() const
{
    return z_[Znacznik] == U'$';
}

bool Drugi_Opis::Zrobiono_Przelew() const
{
    return z_[Znacznik] == U'1';
}

std::string Drugi_Opis::Tekst_Kursu() const
{
    return Jest_Walutowy() ? text::trim(utf8(z_.substr(Kurs_Od, Kurs_Dl))) : std::string();
}

char32_t Drugi_Opis::Pozycja_Waluty() const
{
    return Jest_Walutowy() ? z_[Pozycja] : U' ';
}

std::string Drugi_Opis::Kod_Waluty() const
{
    return Jest_Walutowy() ? utf8(z_.substr(Kod_Od, Kod_Dl)) : std::string();
}

std::optional<long double> Drugi_Opis::Kurs() const
{
    if (!Jest_Walutowy())
        return 1.0L;
    return Czytaj_Kurs(Tekst_Kursu());
}

std::string Drugi_Opis::Sprawdz_Kurs() const
{
    if (!Jest_Walutowy())
        return {};
    const std::string kurs = Tekst_Kursu();
    if (kurs.empty())
        return std::string(Brak_Kursu);
    if (!Czytaj_Kurs(kurs))
        return std::string(Zly_Kurs);
    return {};
}

std::string Drugi_Opis::Data_JPK() const
{
    if (Jest_Walutowy())
        return {};
    const std::u32string t = znaki(text::trim(utf8(z_)));
    // The length is tested first because index 7 is read right after it.
    if (t.size() < 8 || t[4] != U'-' || t[7] != U'-')
        return {};
    return utf8(t.substr(0, Data_Dl));
}

bool Drugi_Opis::Ma_Oznaczenie(std::string_view kod) const
{
    const std::u32string k = znaki(kod);
    if (k.empty())
        return false;
    std::u32string t = znaki(text::trim(utf8(z_)));
    if (t.size() > N)
        t.resize(N);
    // The search goes on past a match that is not a whole item. In "[GTU_06,TP,]" the code "TP" is
    // found at 8 between two commas, while "GTU_0" at 1 is followed by "6" and does not count.
    for (std::size_t p = t.find(k); p != std::u32string::npos; p = t.find(k, p + 1)) {
        const bool poczatek = p > 0 && (t[p - 1] == U'[' || t[p - 1] == U',');
        const bool koniec = p + k.size() < t.size() && t[p + k.size()] == U',';
        if (poczatek && koniec)
            return true;
    }
    return false;
}

void Drugi_Opis::Wpisz_Walute(int pozycja, std::string_view linia_waluty)
{
    // One digit only: a list of more than ten currencies keeps the first digit of the position.
    const std::string numer = std::to_string(std::max(pozycja, 0));
    // A negative position, such as -1, is raised to 0 above, so a digit and not a minus sign is
    // written; 12 gives "1".
    z_[Pozycja] = char32_t(numer.front());
    // The code is fitted again after the cut, because the replacement must be exactly three
    // characters long to keep the "$" at its place.
    const std::u32string kod = dopasuj(znaki(text::cut(text::trim(linia_waluty), Kod_Dl)), Kod_Dl);
    z_.replace(Kod_Od, Kod_Dl, kod);
    z_[Znacznik] = U'$';
}

void Drugi_Opis::Zaznacz_Walute(std::string_view kurs_domyslny, int pozycja, std::string_view linia_waluty)
{
    Wpisz_Walute(pozycja, linia_waluty);
    // The default goes in over blanks alone, so a rate already typed survives ticking the box.
    if (puste(std::u32string_view(z_).substr(Kurs_Od, Kurs_Dl)))
        z_.replace(Kurs_Od, Kurs_Dl, dopasuj(znaki(text::cut(z_przecinkiem(text::trim(kurs_domyslny)), Kurs_Dl)), Kurs_Dl));
}

void Drugi_Opis::Odznacz_Walute()
{
    z_.replace(Kurs_Od, Kurs_Dl, Kurs_Dl, U' ');
    z_.replace(Pozycja, N - Pozycja, N - Pozycja, U' ');
}

void Drugi_Opis::Wybierz_Walute(int pozycja, std::string_view linia_waluty)
{
    if (Jest_Walutowy())
        Wpisz_Walute(pozycja, linia_waluty);
}

std::string Drugi_Opis::Opusc(int pozycja, std::string_view linia_waluty)
{
    // The currency characters are written before the rate is looked at, so they are in place even
    // when a message is returned.
    Wpisz_Walute(pozycja, linia_waluty);
    const std::string kurs = text::trim(utf8(z_.substr(Kurs_Od, Kurs_Dl)));
    if (kurs.empty())
        return std::string(Brak_Kursu);
    const std::string zapisany = z_przecinkiem(kurs);
    z_.replace(Kurs_Od, Kurs_Dl, dopasuj(znaki(zapisany), Kurs_Dl));
    if (!Czytaj_Kurs(zapisany))
        return std::string(Zly_Kurs);
    return {};
}

bool Drugi_Opis::Ustaw_Przelew(bool zrobiono)
{
    if (Jest_Walutowy())
        return false;
    z_[Znacznik] = zrobiono ? U'1' : U'0';
    return true;
}

void Drugi_Opis::Wpisz_Tekst(std::string_view wpisany)
{
    std::u32string nowy = dopasuj(znaki(text::cut(wpisany, N)), N);
    // The mark comes from the old text before anything else; whatever was typed at character 100
    // is dropped.
    nowy[Znacznik] = z_[Znacznik];
    if (Jest_Walutowy()) {
        nowy.replace(Kurs_Od, Kurs_Dl, z_, Kurs_Od, Kurs_Dl);
        nowy.replace(Pozycja, Znacznik - Pozycja, z_, Pozycja, Znacznik - Pozycja);
    }
    z_ = std::move(nowy);
}

std::vector<std::string> Drugi_Opis::Zapisz_Oznaczenia_JPK(const std::vector<std::string>& kody)
{
    const bool walutowy = Jest_Walutowy();
    const bool znacznik_przelewu = !walutowy && (z_[Znacznik] == U'0' || z_[Znacznik] == U'1');

    // What stands before the list and where the list must end (both 0-based, end exclusive).
    std::u32string poczatek;
    std::size_t koniec;
    if (walutowy) {
        poczatek = z_.substr(0, Data_Dl);  // the rate stays where it is
        koniec = Pozycja;
    } else {
        // The JPK date as every reader finds it, so that blanks before it (a currency mark taken
        // off leaves seven) cannot cut it; a text without one keeps its first ten characters.
        const std::string data = Data_JPK();
        poczatek = znaki(data.empty() ? text::trim(utf8(z_.substr(0, Data_Dl))) : data);
        koniec = znacznik_przelewu ? Znacznik : N;
    }
    poczatek += U' ';
    // On a currency text the start takes 11 characters and the end is 95, leaving 84; with a date
    // and a transfer mark 99 - 11 leaves 88. The start is at most 11 long, so the unsigned
    // subtraction cannot wrap.
    const std::size_t miejsce = std::min(Lista_Max, koniec - poczatek.size());

    std::u32string lista = U"[";
    std::vector<std::string> pominiete;
    for (const std::string& kod : kody) {
        const std::u32string pozycja = znaki(kod) + U",";
        if (!pominiete.empty() || lista.size() + pozycja.size() > miejsce)
            pominiete.push_back(kod);
        else
            lista += pozycja;
    }
    if (lista.size() < miejsce)
        lista += U"]";
    // No code was written, so the place is left blank instead of holding an empty pair of
    // brackets.
    if (lista == U"[]")
        lista.clear();

    std::u32string nowy = dopasuj(poczatek + lista, koniec);
    // Everything between the start and koniec has been replaced by the list and blanks; the kept
    // tail brings the length back to 100.
    nowy += z_.substr(koniec);
    z_ = std::move(nowy);
    return pominiete;
}

}  // namespace core
