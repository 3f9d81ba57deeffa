/*
 * Helpers that turn numbers, amounts, account codes and months into the texts and values the
 * programs store or show, plus thin wrappers for queries. Values outside a routine's range are in
 * several places refused by throwing Blad with a message for the operator. The one piece of
 * changeable shared state is the source of the working month, kept behind a mutex; it must be
 * registered before the Tabela_DOK and Tabela_ZAP without arguments are called. The query wrappers
 * work in the caller's transaction and leave the commit to the caller.
 */
#include "core/routines.h"

#include "platform/text/text.h"

#include <charconv>
#include <cmath>
#include <mutex>

namespace core {

using platform::Money;

// ---------------------------------------------------------------------------------------------
// Months and numbers

std::string Nazwa_Miesiaca(int n)
{
    static const char* const names[] = {
        "Bil.Otw. ", "Styczeń ",  "Luty ",     "Marzec ",      "Kwiecień ", "Maj ",     "Czerwiec ",
        "Lipiec ",   "Sierpień ", "Wrzesień ", "Październik ", "Listopad ", "Grudzień "};
    if (n < 0 || n > 12)
        return std::string(15, '-');
    return names[n];
}

std::string Dwie_Cyfry(int n)
{
    std::string s = std::to_string(n);
    if (s.size() < 2)
        s.insert(0, 2 - s.size(), ' ');
    // Cutting keeps the leading characters, so 2024 gives "20"; a caller that wants the last two
    // digits of a year must take year % 100 first.
    s.resize(2);
    if (s[0] == ' ')
        s[0] = '0';
    return s;
}

std::string Trzy_Cyfry(int n)
{
    std::string s = std::to_string(n);
    // Unlike Dwie_Cyfry, this only pads: 1234 stays "1234", so the result can be longer than three
    // characters.
    if (s.size() < 3)
        s.insert(0, 3 - s.size(), '0');
    return s;
}

std::string Czysc_Nazwe(std::string_view s)
{
    std::string w = platform::text::trim(s);
    // Going byte by byte is enough for UTF-8 here, since an ASCII character never occurs inside a
    // multi-byte one. The other replacing loops in this file rely on the same.
    for (char& c : w)
        if (c == '|' || c == '"')
            c = '-';
    return w;
}

int Dni_Miesiaca(int year, int month)
{
    // Because 100 is divisible by 4, a two-digit year gives the same answer as the full one: 24
    // and 2024 both give 29. The rule agrees with the Gregorian calendar from 1901 to 2099.
    if (month == 2)
        return year % 4 == 0 ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

// ---------------------------------------------------------------------------------------------
// Account codes

std::string Uzupelnij_Zerami(std::string_view s)
{
    // Upper-casing comes first so that lower-case letters count towards the prefix. For "ab 7 "
    // the prefix is "AB", the rest " 7 " has 3 characters and trims to "7", so two zeros go in
    // front and the result is "AB007".
    const std::string u = platform::text::upper(s);
    std::size_t p = 0;
    while (p < u.size() && p < 25 && u[p] >= 'A' && u[p] <= 'Z')
        ++p;
    const std::string prefix = u.substr(0, p);
    const std::string rest = u.substr(p);
    const std::size_t len = platform::text::length(rest);
    std::string trimmed = platform::text::trim(rest);
    const std::size_t tlen = platform::text::length(trimmed);
    if (tlen < len)
        trimmed.insert(0, len - tlen, '0');
    return prefix + trimmed;
}

std::string Normuj_Konto(std::string_view konto, int width)
{
    // Padding before the cut gives a short code the trailing blanks that Uzupelnij_Zerami turns
    // into leading zeros. With width 4, "201/A5" yields the code "A5  " and so "201/A005", filled
    // with blanks to 25. What follows the code's width is dropped.
    const std::string a = platform::text::pad(konto, 25);
    const std::size_t slash = a.find('/');
    // Without a slash there is no code to normalise; only the length is settled, and letters keep
    // their case.
    if (slash == std::string::npos)
        return platform::text::fit(a, 25);
    const std::string head = a.substr(0, slash + 1);
    const std::string code =
        platform::text::cut(std::string_view(a).substr(slash + 1), width < 0 ? 0 : std::size_t(width));
    return platform::text::fit(head + Uzupelnij_Zerami(code), 25);
}

// ---------------------------------------------------------------------------------------------
// Rounding

platform::Money Zaokraglij_2(long double x)
{
    // The extra 0.00001 over one half lifts products that binary fractions leave just below the
    // half. 1.005 held as a double gives about 100.49999999999999; adding 0.50001 and truncating
    // gives 101, that is 1.01. Negative values mirror this, so -1.005 gives -1.01.
    const double y = static_cast<double>(x * 100.0L);
    // For an x that is itself infinite or not a number, Liczba_Z_Kropka throws its own Blad while
    // this message is being built. The message here appears when a finite x overflows the double
    // after the multiplication.
    if (!std::isfinite(y))
        throw Blad("Wartość " + Liczba_Z_Kropka(x) + " poza zakresem kwoty ... !!!");
    const long double z = y >= 0 ? static_cast<long double>(y) + 0.50001L
                                 : static_cast<long double>(y) - 0.50001L;
    const long double t = std::trunc(z);
    // 2^63: the first value beyond the int64 hundredths.
    constexpr long double kLimit = 9223372036854775808.0L;
    // Converting a floating value outside int64 is undefined behaviour, so the range is tested
    // before the cast. The bounds differ because -2^63 fits in int64 and 2^63 does not.
    if (!(t < kLimit && t >= -kLimit))
        throw Blad("Wartość " + Liczba_Z_Kropka(x) + " poza zakresem kwoty ... !!!");
    return Money::from_hundredths(static_cast<std::int64_t>(t));
}

long double Zaokraglij_0(long double x)
{
    // Working in tenths, 2.5 becomes 25, then 30, then 3, while 2.49 becomes 24.9, then 29.9, is
    // cut to 29 and ends as 2. Halves move away from zero: -2.5 gives -3.
    const double y = static_cast<double>(x * 10.0L);
    const double z = y >= 0 ? y + 5 : y - 5;
    const double t = std::trunc(z);
    return std::trunc(static_cast<long double>(t) / 10.0L);
}

platform::Money Zaokraglij_0(platform::Money x)
{
    // The tenths truncated (x * 10 cut to an integer), plus or minus 5, truncated tenths of that.
    const std::int64_t tenths = x.hundredths() / 10;
    const std::int64_t shifted = tenths >= 0 ? tenths + 5 : tenths - 5;
    // Integer division truncates towards zero, which gives whole złoty; times(100) turns them back
    // into hundredths. For 12.50: 1250 hundredths, 125 tenths, 130 after the shift, 13, and
    // finally 13.00.
    return Money::from_hundredths(shifted / 10).times(100);
}

// ---------------------------------------------------------------------------------------------
// Month tables

namespace {

// Guards zrodlo_miesiaca, which one thread may replace while another is reading it.
std::mutex zrodlo_mutex;
Zrodlo_Miesiaca zrodlo_miesiaca;

void sprawdz_miesiac(int miesiac)
{
    // Month 0 has a name in Nazwa_Miesiaca but is refused here, since the month tables start at 1.
    if (miesiac < 1 || miesiac > 12)
        throw Blad("Miesiąc " + std::to_string(miesiac) +
                   " nie ma tabel dokumentów (dozwolone 1..12) ... !!!");
}

int miesiac_roboczy()
{
    // The source is copied under the lock and called after its release, so a source that itself
    // comes back to these routines cannot deadlock on the mutex.
    Zrodlo_Miesiaca z;
    {
        std::lock_guard<std::mutex> lock(zrodlo_mutex);
        z = zrodlo_miesiaca;
    }
    if (!z)
        throw Blad("Miesiąc roboczy nie jest ustalony ... !!!");
    return z();
}

}  // namespace

std::string Tabela_DOK(int miesiac)
{
    sprawdz_miesiac(miesiac);
    return "FJ_DOK" + std::to_string(miesiac);
}

std::string Tabela_ZAP(int miesiac)
{
    sprawdz_miesiac(miesiac);
    return "FJ_ZAP" + std::to_string(miesiac);
}

void Ustaw_Zrodlo_Miesiaca_Roboczego(Zrodlo_Miesiaca zrodlo)
{
    std::lock_guard<std::mutex> lock(zrodlo_mutex);
    zrodlo_miesiaca = std::move(zrodlo);
}

std::string Tabela_DOK()
{
    // The source is asked again at each call. Code that needs both tables of one month should read
    // the month once and use the overloads that take it, or a change in between could mix two
    // months.
    return Tabela_DOK(miesiac_roboczy());
}

std::string Tabela_ZAP()
{
    return Tabela_ZAP(miesiac_roboczy());
}

// ---------------------------------------------------------------------------------------------
// Amount in words

std::string Kwota_Slownie(platform::Money x)
{
    // Each word carries its own leading blank, so the parts are joined without separators. The
    // empty entries keep the digit equal to the index.
    static const char* const jednosci[] = {"",        " jeden", " dwa",   " trzy",  " cztery",
                                           " pięć",   " sześć", " siedem", " osiem", " dziewięć"};
    static const char* const nastki[] = {" dziesięć",    " jedenaście",   " dwanaście",
                                         " trzynaście",  " czternaście",  " piętnaście",
                                         " szesnaście", " siedemnaście", " osiemnaście",
                                         " dziewiętnaście"};
    static const char* const dziesiatki[] = {"",
                                             "",
                                             " dwadzieścia",
                                             " trzydzieści",
                                             " czterdzieści",
                                             " pięćdziesiąt",
                                             " sześćdziesiąt",
                                             " siedemdziesiąt",
                                             " osiemdziesiąt",
                                             " dziewięćdziesiąt"};
    static const char* const setki[] = {"",          " sto",      " dwieście", " trzysta",
                                        " czterysta", " pięćset",  " sześćset", " siedemset",
                                        " osiemset",  " dziewięćset"};
    static const char* const skale[] = {" mld.", " mln.", " tys.", ""};

    // The upper bound is 999 999 999 999.99, so the whole part has at most 12 digits and the
    // padding length below cannot go negative.
    if (x < Money::from_hundredths(0) || x > Money::from_hundredths(99999999999999))
        throw Blad("Kwota " + x.display() + " poza zakresem zapisu słownego ... !!!");

    const std::string t = "Słownie :";
    if (x.is_zero())
        return t + " zero";

    // The whole part right-aligned in 12 characters; the groups are compared as texts, so a
    // blank tens position sorts below "0".
    std::string w = std::to_string(x.whole());
    w.insert(0, 12 - w.size(), ' ');
    std::string slowa;
    // The groups are milliards, millions, thousands and units. 1234012 becomes "   ", "  1",
    // "234", "012" and reads " jeden mln. dwieście trzydzieści cztery tys. dwanaście".
    for (int g = 0; g < 4; ++g) {
        const std::string grupa = w.substr(std::size_t(g) * 3, 3);
        const char h = grupa[0];
        const std::string d = grupa.substr(1, 2);
        const char u = grupa[2];
        std::string dodane;
        if (h > '0')
            dodane += setki[h - '0'];
        if (d > "00") {
            if (d < "10")
                dodane += jednosci[u - '0'];
            else if (d > "09" && d < "20")
                dodane += nastki[u - '0'];
            else if (d > "19") {
                dodane += dziesiatki[d[0] - '0'];
                if (u > '0')
                    dodane += jednosci[u - '0'];
            }
        }
        // A blank in the tens place occurs when the number starts with this group's last digit, as
        // in "  1". The comparison d > "00" was false for it, so the unit is not added twice.
        if (d[0] == ' ' && u > '0')
            dodane += jednosci[u - '0'];
        // A group of zeros or blanks adds no scale word: 5000000 gives " pięć mln." with no "
        // tys." after it.
        if (!dodane.empty())
            slowa += dodane + skale[g];
    }
    return t + slowa + " zł / " + std::to_string(x.cents()) + " gr";
}

// ---------------------------------------------------------------------------------------------
// Number texts

std::string Liczba_Z_Kropka(platform::Money x)
{
    return x.shortest();
}

std::string Liczba_Z_Kropka(long double x)
{
    if (!std::isfinite(x))
        throw Blad("Wartość nie jest liczbą skończoną ... !!!");
    // Negative zero compares equal to 0 as well, so it leaves here without a sign.
    if (x == 0)
        return "0";
    // Fifteen significant digits in scientific form (std::to_chars ignores the locale), then
    // written out in plain positional form.
    char buf[64];
    // Precision 14 means one digit before the point and 14 after it. A sign, those digits, the
    // point and an exponent such as "e+4932" take 23 characters, so the buffer cannot run out.
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const std::string sci(buf, r.ptr);
    const std::size_t e = sci.find('e');
    std::string mant = sci.substr(0, e);
    const int exp = std::stoi(sci.substr(e + 1));
    bool negative = false;
    if (!mant.empty() && mant[0] == '-') {
        negative = true;
        mant.erase(0, 1);
    }
    std::string digits;
    for (char c : mant)
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0")
        return "0";
    // digits d1 d2 ... with the point after d1, times 10^exp.
    std::string out;
    // The three cases by example: 0.05 has digits "5" and point -1, giving "0." + "0" + "5"; 1200
    // has digits "12" and point 4, giving "12" + "00"; 1234.5 has digits "12345" and point 4,
    // giving "1234" + "." + "5".
    const int point = exp + 1;  // number of digits before the point
    if (point <= 0) {
        out = "0." + std::string(std::size_t(-point), '0') + digits;
    } else if (std::size_t(point) >= digits.size()) {
        out = digits + std::string(std::size_t(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
    }
    return negative ? "-" + out : out;
}

std::string Kropka_Bez_Spacji(std::string_view s)
{
    std::string out;
    // An amount typed as " 1 234,50 " becomes "1234.50". Inside the text only the plain blank is
    // deleted; a no-break space stays, and so does any other character, as nothing here checks
    // that the text is a number.
    for (char c : platform::text::trim(s)) {
        if (c == ' ')
            continue;
        out += c == ',' ? '.' : c;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Text routines

std::string Spacje(int n)
{
    return n > 0 ? std::string(std::size_t(n), ' ') : std::string();
}

std::string Usun_Spacje(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (c != ' ')
            out += c;
    return out;
}

std::string Usun_Kreski(std::string_view s)
{
    std::string out;
    for (char c : platform::text::trim(s))
        if (c != '-')
            out += c;
    return out;
}

std::string Zamien_Ampersand(std::string_view s)
{
    std::string out;
    for (char c : platform::text::trim(s))
        out += c == '&' ? 'i' : c;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Query routines

std::string Pobierz_Pole(platform::db::Transaction& tr, std::string_view sql,
                         const platform::db::Params& params, std::string_view field)
{
    // Only the first row is read, so a query that can match several rows needs an ORDER BY to give
    // a definite answer. No row, a null and an empty text all come back as an empty string.
    auto cursor = tr.query(sql, params);
    if (!cursor.next())
        return {};
    const auto value = cursor[field];
    if (value.is_null())
        return {};
    return value.text();
}

std::string Pobierz_Pole(platform::db::Transaction& tr, std::string_view sql, std::string_view field)
{
    return Pobierz_Pole(tr, sql, {}, field);
}

void Wykonaj_SQL(platform::db::Transaction& tr, std::string_view sql, const platform::db::Params& params)
{
    tr.execute(sql, params);
}

}  // namespace core
