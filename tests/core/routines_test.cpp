// The shared routines.
#include "core/routines.h"
#include "core/text_file.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iostream>
#include <locale>
#include <string>
#include <vector>

using core::Blad;
using platform::Money;

namespace {

// Lets the cases state amounts exactly: H(30) is 0.30, with no floating-point value in between.
Money H(std::int64_t h)
{
    return Money::from_hundredths(h);
}

std::string blanks(int n)
{
    return std::string(std::size_t(n), ' ');
}

}  // namespace

TEST(Routines, MonthsAndNumbers)
{
    // One table serves five routines. The second number is used only by Dni_Miesiaca, as the
    // month, with the year in the first; the text "error" means that Blad must be thrown.
    struct Case {
        const char* routine;
        int a;
        int b;
        std::string expected;
    };
    // Fifteen dashes are the answer of Nazwa_Miesiaca for a month outside 0 to 12; month 0 is the
    // opening balance.
    const std::string dashes(15, '-');
    const std::vector<Case> cases = {
        {"Nazwa_Miesiaca", 0, 0, "Bil.Otw. "},
        {"Nazwa_Miesiaca", 1, 0, "Styczeń "},
        {"Nazwa_Miesiaca", 3, 0, "Marzec "},
        {"Nazwa_Miesiaca", 10, 0, "Październik "},
        {"Nazwa_Miesiaca", 12, 0, "Grudzień "},
        {"Nazwa_Miesiaca", 13, 0, dashes},
        {"Nazwa_Miesiaca", -1, 0, dashes},
        {"Dwie_Cyfry", 5, 0, "05"},
        {"Dwie_Cyfry", 12, 0, "12"},
        {"Dwie_Cyfry", 123, 0, "12"},
        {"Dwie_Cyfry", 0, 0, "00"},
        {"Dni_Miesiaca", 24, 2, "29"},
        {"Dni_Miesiaca", 23, 2, "28"},
        {"Dni_Miesiaca", 2024, 2, "29"},
        {"Dni_Miesiaca", 23, 4, "30"},
        {"Dni_Miesiaca", 23, 13, "31"},
        {"Tabela_DOK", 3, 0, "FJ_DOK3"},
        {"Tabela_ZAP", 3, 0, "FJ_ZAP3"},
        {"Tabela_DOK", 12, 0, "FJ_DOK12"},
        {"Tabela_DOK", 0, 0, "error"},
        {"Tabela_DOK", 13, 0, "error"},
        {"Tabela_ZAP", 0, 0, "error"},
        {"Tabela_ZAP", 13, 0, "error"},
    };
    // The cases fix the edges too: Dwie_Cyfry keeps the first two digits of 123, years 24 and 2024
    // both give February 29 days, and month 13 gives 31 instead of an error. The table names, in
    // contrast, refuse 0 and 13.
    for (const auto& c : cases) {
        const std::string r = c.routine;
        SCOPED_TRACE(r + " " + std::to_string(c.a) + " " + std::to_string(c.b));
        if (r == "Nazwa_Miesiaca")
            EXPECT_EQ(core::Nazwa_Miesiaca(c.a), c.expected);
        else if (r == "Dwie_Cyfry")
            EXPECT_EQ(core::Dwie_Cyfry(c.a), c.expected);
        else if (r == "Dni_Miesiaca")
            EXPECT_EQ(std::to_string(core::Dni_Miesiaca(c.a, c.b)), c.expected);
        else if (c.expected == "error")
            EXPECT_THROW(r == "Tabela_DOK" ? core::Tabela_DOK(c.a) : core::Tabela_ZAP(c.a), Blad);
        else
            EXPECT_EQ(r == "Tabela_DOK" ? core::Tabela_DOK(c.a) : core::Tabela_ZAP(c.a), c.expected);
    }
}

TEST(Routines, WorkingMonthTables)
{
    // An empty source means that no working month is known, and the routines without a parameter
    // then throw.
    core::Ustaw_Zrodlo_Miesiaca_Roboczego({});
    EXPECT_THROW(core::Tabela_DOK(), Blad);
    int miesiac = 7;
    // The source is captured by reference and asked at each call, so changing miesiac below
    // changes the next table name without setting the source again.
    core::Ustaw_Zrodlo_Miesiaca_Roboczego([&] { return miesiac; });
    EXPECT_EQ(core::Tabela_DOK(), "FJ_DOK7");
    EXPECT_EQ(core::Tabela_ZAP(), "FJ_ZAP7");
    miesiac = 0;  // a working month of 0 is allowed: no table of that name exists
    EXPECT_THROW(core::Tabela_DOK(), Blad);
    EXPECT_THROW(core::Tabela_ZAP(), Blad);
    // The source is global and refers to a local variable, so it must be cleared before the test
    // ends.
    core::Ustaw_Zrodlo_Miesiaca_Roboczego({});
}

TEST(Routines, Rounding)
{
    struct Case {
        long double x;
        const char* expected;  // shortest text, or "error"
    };
    // Halves go away from zero: 2.675 gives 2.68 and -2.675 gives -2.68. Note 1.00499995, which
    // lies just below the half and is still expected as 1.01; a plain rounding to the nearest
    // hundredth would fail here. A small negative gives "0" without a sign, and 1e20 does not fit
    // 64-bit hundredths, so it throws.
    const std::vector<Case> cases = {
        {2.675L, "2.68"},       {-2.675L, "-2.68"},     {0.004L, "0"},     {-0.004L, "0"},
        {1.005L, "1.01"},       {1.00499995L, "1.01"},  {0.1 + 0.2, "0.3"}, {1e20L, "error"},
        {-1e20L, "error"},      {12.345L, "12.35"},     {0, "0"},          {100.0L, "100"},
        {92233720368547.0L, "92233720368547"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        if (std::string(c.expected) == "error") {
            EXPECT_THROW(core::Zaokraglij_2(c.x), Blad);
            continue;
        }
        const Money m = core::Zaokraglij_2(c.x);
        EXPECT_EQ(m.shortest(), c.expected);
    }
    // The double being literally 0.1 + 0.2 (0.30000000000000004) gives exactly 30 hundredths.
    const double sum = 0.1 + 0.2;
    // Compared with the exact amount, so a stray fraction from the addition cannot hide behind the
    // formatting.
    EXPECT_EQ(core::Zaokraglij_2(sum), H(30));
    EXPECT_EQ(core::Zaokraglij_2(sum).two_decimals(), "0.30");

    struct Case0 {
        long double x;
        long double expected;
    };
    // Whole numbers are rounded in one step: 12.45 gives 12, whereas going through 12.5 first
    // would give 13. Halves again go away from zero, so -12.5 gives -13.
    const std::vector<Case0> cases0 = {
        {12.45L, 12}, {12.5L, 13}, {-12.5L, -13}, {12.95L, 13}, {0.49L, 0}, {-12.45L, -12},
    };
    for (const auto& c : cases0) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(core::Zaokraglij_0(c.x), c.expected);
        // The exact overload agrees, in whole złoty.
        EXPECT_EQ(core::Zaokraglij_0(core::Zaokraglij_2(c.x)), H(static_cast<std::int64_t>(c.expected) * 100));
    }
}

TEST(Routines, AccountCodes)
{
    struct Case {
        const char* in;
        int width;  // 0: Uzupelnij_Zerami
        std::string expected;
    };
    // Uzupelnij_Zerami keeps the length of its input: in "A 12 " the letter stays in front, the
    // digits move to the right end and zeros fill the gap, giving "A0012". Normuj_Konto does this
    // to the part after the slash at the given width, cuts a longer part (1234567 to 12345), and
    // pads the whole code with blanks to 25 characters.
    const std::vector<Case> cases = {
        {"A 12 ", 0, "A0012"},
        {"12   ", 0, "00012"},
        {"ABC", 0, "ABC"},
        {"ab1", 0, "AB1"},
        {"", 0, ""},
        {"ą12", 0, "Ą12"},  // only A to Z count as leading letters
        {"201-02/12", 5, "201-02/00012" + blanks(13)},
        {"400-01/5", 2, "400-01/05" + blanks(16)},
        {"201/1234567", 5, "201/12345" + blanks(16)},
        {"201/a1", 5, "201/A0001" + blanks(16)},
        {"130", 2, "130" + blanks(22)},
        {"201-02/12", 2, "201-02/12" + blanks(16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " " + std::to_string(c.width));
        if (c.width == 0)
            EXPECT_EQ(core::Uzupelnij_Zerami(c.in), c.expected);
        else
            EXPECT_EQ(core::Normuj_Konto(c.in, c.width), c.expected);
    }
}

TEST(Routines, AmountInWords)
{
    struct Case {
        std::int64_t hundredths;
        std::string expected;  // "" = refused
    };
    // The amount is split into groups of three digits: 191691616 hundredths are 1 916 916 zł and
    // 16 gr, read as one mln., 916 tys. and 916. An empty group is left out, so 15 000 zł ends at
    // "tys.". Below one złoty no number word is written, and only a full zero gives "zero". The
    // largest amount accepted is 999 999 999 999.99; one hundredth more, or a negative amount, is
    // refused.
    const std::vector<Case> cases = {
        {0, "Słownie : zero"},
        {500, "Słownie : pięć zł / 0 gr"},
        {1205, "Słownie : dwanaście zł / 5 gr"},
        {1600, "Słownie : szesnaście zł / 0 gr"},
        {9000, "Słownie : dziewięćdziesiąt zł / 0 gr"},
        {191691616, "Słownie : jeden mln. dziewięćset szesnaście tys. dziewięćset szesnaście zł / 16 gr"},
        {11000, "Słownie : sto dziesięć zł / 0 gr"},
        {10500, "Słownie : sto pięć zł / 0 gr"},
        {100100, "Słownie : jeden tys. jeden zł / 0 gr"},
        {1500000, "Słownie : piętnaście tys. zł / 0 gr"},
        {100000000, "Słownie : jeden mln. zł / 0 gr"},
        {200000000000, "Słownie : dwa mld. zł / 0 gr"},
        {99999999999999,
         "Słownie : dziewięćset dziewięćdziesiąt dziewięć mld. dziewięćset dziewięćdziesiąt "
         "dziewięć mln. dziewięćset dziewięćdziesiąt dziewięć tys. dziewięćset "
         "dziewięćdziesiąt dziewięć zł / 99 gr"},
        {50, "Słownie : zł / 50 gr"},
        {-12300, ""},
        {100000000000000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(H(c.hundredths).shortest());
        if (c.expected.empty()) {
            // Caught by hand instead of with EXPECT_THROW because the wording of the message is
            // checked as well; ADD_FAILURE is reached only if nothing was thrown.
            try {
                core::Kwota_Slownie(H(c.hundredths));
                ADD_FAILURE() << "not refused";
            } catch (const Blad& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Kwota " + H(c.hundredths).display() + " poza zakresem zapisu słownego ... !!!");
            }
            continue;
        }
        EXPECT_EQ(core::Kwota_Slownie(H(c.hundredths)), c.expected);
    }
}

namespace {

// A global locale whose decimal point is a comma: the C library's (pl_PL, compiled into the test's
// program folder when the system lacks it), the C++ library's and Qt's.
struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return ' '; }
    // The string holds the character with the value 3, not the digit, and means groups of three: a
    // stream would write 1234.5 as "1 234,5".
    std::string do_grouping() const override { return "\3"; }
};

// Tries the installed locale first and otherwise compiles one into the test folder. On success the
// C locale stays switched, so the caller has to set it back; false means that neither way worked.
bool comma_c_locale()
{
    if (std::setlocale(LC_ALL, "pl_PL.UTF-8"))
        return true;
    const std::filesystem::path dir = tests::program_folder() / "locale";
    std::filesystem::create_directories(dir);
    const std::string cmd =
        "localedef -i pl_PL -f UTF-8 '" + (dir / "pl_PL.UTF-8").string() + "' >/dev/null 2>&1";
    // localedef may report a failure although it has written its output, so the existence of the
    // result decides.
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(dir / "pl_PL.UTF-8"))
        return false;
    ::setenv("LOCPATH", dir.c_str(), 1);
    // The second attempt must follow the setting of LOCPATH, which tells the C library where to
    // find the compiled locale.
    return std::setlocale(LC_ALL, "pl_PL.UTF-8") != nullptr;
}

}  // namespace

// With all three libraries set to a decimal comma, the routines must still write a dot. A
// conversion that depends on the global locale would fail here.
TEST(Routines, TextAndNumberTexts)
{
    const bool c_locale = comma_c_locale();
    // The locale takes ownership of the Comma object, so it is not deleted here. The previous
    // global locale is kept for the end of the test.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    if (c_locale) {
        char buf[16];
        // Shows that the comma is really in force in the C library; otherwise the checks below
        // could pass without proving anything.
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        EXPECT_STREQ(buf, "1,5");
    } else {
        std::cerr << "note: no C locale with a decimal comma could be made; C++ and Qt only\n";
    }

    EXPECT_EQ(core::Spacje(0), "");
    EXPECT_EQ(core::Spacje(3), "   ");
    // Inner blanks go as well, not only those at the ends.
    EXPECT_EQ(core::Usun_Spacje(" a b "), "ab");
    EXPECT_EQ(core::Usun_Kreski(" 123-456-78 "), "12345678");
    EXPECT_EQ(core::Zamien_Ampersand(" A&B "), "AiB");
    EXPECT_EQ(core::Kropka_Bez_Spacji(" 1 234,5 "), "1234.5");
    // This routine edits the text and keeps its closing zeros, whereas Liczba_Z_Kropka below drops
    // them, so 10000 hundredths become "100".
    EXPECT_EQ(core::Kropka_Bez_Spacji("-7,00"), "-7.00");

    struct Case {
        std::int64_t hundredths;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{123450, "1234.5"}, {10000, "100"}, {-1703, "-17.03"}, {0, "0"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(core::Liczba_Z_Kropka(H(c.hundredths)), c.expected);
    }
    struct FCase {
        long double x;
        const char* expected;
    };
    // At most 15 significant digits are written, never an exponent: 123456789012345678 becomes
    // 123456789012346000, 1e-7 is written out in full, and the error in 0.1 + 0.2 disappears.
    // Negative zero loses its sign.
    for (const FCase& c : std::vector<FCase>{{1234.5L, "1234.5"},
                                             {1e-7L, "0.0000001"},
                                             {-0.0L, "0"},
                                             {0.0L, "0"},
                                             {1e20L, "100000000000000000000"},
                                             {-12.34L, "-12.34"},
                                             {0.1 + 0.2, "0.3"},
                                             {1.0L / 3.0L, "0.333333333333333"},
                                             {123456789012345678.0L, "123456789012346000"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(core::Liczba_Z_Kropka(c.x), c.expected);
    }

    // All three settings belong to the whole process, so they are put back for the tests that
    // follow.
    std::locale::global(previous);
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

TEST(Routines, QueryRoutines)
{
    auto database = tests::schema_database();
    // Letters of several bytes and an apostrophe: as a parameter the name must pass without
    // quoting and come back the same.
    const std::string name = "Łódź O'Neill";
    std::string old_value;
    {
        platform::db::Transaction tr(*database);
        // Read in upper case here and in lower case below: the field name is accepted in either.
        old_value = core::Pobierz_Pole(tr, "select miejsc from FJ_BAZA where LP = ?", {1}, "MIEJSC");
    }
    {
        platform::db::Transaction tr(*database);
        core::Wykonaj_SQL(tr, "update FJ_BAZA set miejsc = ? where LP = ?", {name, 1});
        // The same transaction sees its own change before the commit. The value comes back fitted
        // to the 50 characters of the field, so the expected text is fitted as well.
        EXPECT_EQ(core::Pobierz_Pole(tr, "select miejsc from FJ_BAZA where LP = ?", {1}, "miejsc"),
                  platform::text::fit(name, 50));
        tr.rollback();
    }
    {
        platform::db::Transaction tr(*database);
        // A new transaction finds the old value, which proves that Wykonaj_SQL did not commit by
        // itself; the caller decides with commit or rollback.
        EXPECT_EQ(core::Pobierz_Pole(tr, "select miejsc from FJ_BAZA where LP = ?", {1}, "miejsc"), old_value);
        core::Wykonaj_SQL(tr, "update FJ_BAZA set miejsc = ? where LP = ?", {name, 1});
        tr.commit();
    }
    {
        platform::db::Transaction tr(*database);
        EXPECT_EQ(platform::text::trim(
                      core::Pobierz_Pole(tr, "select miejsc from FJ_BAZA where LP = ?", {1}, "miejsc")),
                  name);
        // No row and a null value both give "".
        EXPECT_EQ(core::Pobierz_Pole(tr, "select miejsc from FJ_BAZA where LP = ?", {2}, "miejsc"), "");
        EXPECT_EQ(core::Pobierz_Pole(tr, "select cast(null as varchar(5)) as X from FJ_BAZA", "X"), "");
        // The year is kept as its last two digits in a number, so 2024 reads as "24".
        EXPECT_EQ(core::Pobierz_Pole(tr, "select ROK from FJ_BAZA", "ROK"),
                  std::to_string(QDate::currentDate().year() % 100));
        // A database error goes to the caller.
        EXPECT_THROW(core::Pobierz_Pole(tr, "select NIEMA from FJ_BAZA", "NIEMA"), platform::db::DbError);
        EXPECT_THROW(core::Wykonaj_SQL(tr, "update NIEMA set X = 1"), platform::db::DbError);
    }
}

// User-made text files: either encoding, either line end, a last line without its end.
TEST(TextFile, ReadsLinesOfEitherEncodingAndLineEnd)
{
    // The process number in the name keeps test programs running at the same time out of each
    // other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("moxu_text_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct Przypadek { std::string bajty; std::vector<std::string> linie; };
    // The line end closes a line and does not open another, so the first case has two lines and an
    // empty file none, while a blank line in the middle is kept. The third case starts with a byte
    // that cannot begin a UTF-8 character.
    const std::vector<Przypadek> przypadki = {
        {"Zażółć\r\ngęślą\r\n", {"Zażółć", "gęślą"}},
        {"jaźń\n\nkoniec", {"jaźń", "", "koniec"}},
        {"\xb9\x9c\r\n\xaf", {"ąś", "Ż"}},  // Windows-1250
        {"", {}},
    };
    for (const auto& p : przypadki) {
        {
            // Binary mode keeps the line ends exactly as given, and the inner block closes the
            // file before it is read.
            std::ofstream out(folder / "OPIS.TXT", std::ios::binary | std::ios::trunc);
            out << p.bajty;
        }
        // The file is written as OPIS.TXT and asked for as opis.txt, so the name must be found
        // regardless of case.
        const auto linie = core::Czytaj_Plik_Tekstowy(folder / "opis.txt");
        ASSERT_TRUE(linie.has_value());
        EXPECT_EQ(*linie, p.linie) << p.bajty;
    }
    // A missing file is an ordinary answer, an empty optional; only a file that cannot be decoded
    // throws, as checked below.
    EXPECT_FALSE(core::Czytaj_Plik_Tekstowy(folder / "brak.txt").has_value());
    {
        std::ofstream out(folder / "OPIS.TXT", std::ios::binary | std::ios::trunc);
        out << "a\x98z";  // a byte Windows-1250 does not define
    }
    EXPECT_THROW(core::Czytaj_Plik_Tekstowy(folder / "OPIS.TXT"), core::Blad);
    std::filesystem::remove_all(folder);
}
