// The exchange-file records, their files and the loads into the staging tables.
#include "core/exchange_records.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace db = platform::db;
using core::Blad;
using core::Cel_Ladowania;
using core::Gotowy_Tekst;
using core::Rekord;
using core::Uklad;
using platform::Money;

namespace {

// Follows the fixed-width exchange records from single fields to the database: a record encodes to
// one Windows-1250 line closed by CR LF and decodes back, a file or group of files is replaced
// whole or left as it was, and a load fills its table or changes nothing. The helpers build values
// and records, handle raw bytes and turn a thrown Blad into text, so that complete messages can be
// compared. Two-digit years are read against a date kept outside the records, so tests that depend
// on them hold a Today object while they run.
Money H(std::int64_t h)
{
    return Money::from_hundredths(h);
}

// Binary mode keeps CR LF untouched. A file that cannot be opened gives an empty text, not an
// error.
std::string read_bytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& p, const std::string& b)
{
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << b;
}

std::string exchange_fixture(const std::string& name)
{
    return read_bytes(tests::fixture("exchange/" + name));
}

// Sets "today" for the two-digit-year window for the life of a test.
struct Today {
    explicit Today(QDate d) { core::Ustaw_Dzisiaj_Dla_Testow(d); }
    // Clears the date and does not bring back the previous one: once an inner Today ends, an outer
    // one no longer applies for the rest of the test.
    ~Today() { core::Ustaw_Dzisiaj_Dla_Testow({}); }
};

// With 2025 the window for two-digit years runs from 1976 to 2075; the date limits in the cases
// below are built on it.
const QDate kToday(2025, 6, 30);

// ten_to(n) - 1 is the largest number of n digits, 999999 for n = 6. The result fits 64 bits up to
// n = 18.
std::int64_t ten_to(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Polish letters repeated to n characters.
std::string polish(std::size_t n)
{
    // Runs of 18 letters are added until there are enough and then cut by characters, so n = 20
    // gives all 18 and ąć. A letter takes two bytes in UTF-8 and one in Windows-1250, so code that
    // counted bytes instead of characters would give lines of the wrong length.
    const std::string letters = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    std::string s;
    while (platform::text::length(s) < n)
        s += letters;
    return platform::text::cut(s, n);
}

// Full takes the upper limits, Nulls leaves nothing set, and Long overruns the texts and takes
// negative numbers and the earliest dates.
enum class Kind { Full, Nulls, Long };

// Goes by the layout's own field list, so the same code fills a record of any layout with values
// on the edge of what its fields hold.
Rekord sample(const core::Uklad_Rekordu& u, Kind kind)
{
    Rekord r(u);
    for (const auto& f : u.pola) {
        if (kind == Kind::Nulls) {
            r.Ustaw_Null(f.nazwa);
            continue;
        }
        switch (f.rodzaj) {
        case core::Rodzaj_Pola::Tekst:
            // The long text is 7 + 4 = 11 characters wider than the field, so encoding has to cut
            // it.
            r.Ustaw(f.nazwa, kind == Kind::Full ? polish(std::size_t(f.szerokosc))
                                                : polish(std::size_t(f.szerokosc) + 7) + "ogon");
            break;
        // The minus sign uses up one character, so the negative number may have a digit less:
        // width 6 with precision 6 gives 999999 and -99999. Where the precision is smaller than
        // the width, the precision sets the limit.
        case core::Rodzaj_Pola::Liczba:
            // The largest whole number of the field, negative in the long-text record.
            r.Ustaw(f.nazwa, (kind == Kind::Full ? 1 : -1) *
                                 (ten_to(std::min(f.szerokosc - (kind == Kind::Full ? 0 : 1), f.precyzja)) - 1));
            break;
        // H counts hundredths, and the point takes a character without being a digit. Width 13
        // gives ten_to(12) - 1, which is 9999999999.99, and for the negative one 1 - ten_to(11),
        // which is -999999999.99; both are 13 characters.
        case core::Rodzaj_Pola::Kwota:
            // Text exactly as wide as the field: width - 3 digits, ".", two decimals.
            r.Ustaw(f.nazwa, kind == Kind::Full ? H(ten_to(f.szerokosc - 1) - 1) : H(-ten_to(f.szerokosc - 2) + 1));
            break;
        case core::Rodzaj_Pola::Data_RMD:
            r.Ustaw(f.nazwa, kind == Kind::Full ? QDate(9999, 12, 31) : QDate(1, 1, 1));
            break;
        // These are the two ends of the window for kToday. With another date in force they would
        // be refused or read back a century off, so the caller must hold Today(kToday).
        case core::Rodzaj_Pola::Data_MDR:
            r.Ustaw(f.nazwa, kind == Kind::Full ? QDate(2075, 12, 31) : QDate(1976, 1, 1));
            break;
        }
    }
    return r;
}

// What a record reads back as: texts padded and cut to their width (null texts as blanks).
Rekord read_back_form(const Rekord& r)
{
    // Only texts change on the way; numbers, amounts and dates must return exactly, and their
    // nulls as nulls.
    Rekord e = r;
    for (const auto& f : r.Uklad_().pola)
        if (f.rodzaj == core::Rodzaj_Pola::Tekst)
            e.Ustaw(f.nazwa, platform::text::fit(r.Tekst(f.nazwa), std::size_t(f.szerokosc)));
    return e;
}

// Only Blad becomes text; another exception type passes through and fails the test. "(no error)"
// stands for success, so one comparison covers both outcomes.
std::string message_of(const std::function<void()>& body)
{
    try {
        body();
    } catch (const Blad& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(ExchangeRecords, LayoutTable)
{
    struct Case {
        Uklad uklad;
        int width;
        const char* table;
    };
    for (const Case& c : std::vector<Case>{{Uklad::EXD, 497, "IMPORT_D"},
                                           {Uklad::EXZ, 68, "IMPORT_Z"},
                                           {Uklad::ROZR, 238, "IMPORT_R"},
                                           {Uklad::BO, 256, "FJ_BIL"},
                                           {Uklad::ZPLK, 91, "IMPORT_P"},
                                           {Uklad::PACZ, 211, "IMPORT_PA"},
                                           {Uklad::PACZP, 527, "IMPORT_PP"},
                                           {Uklad::KW, 365, "FJ_OBR"}}) {
        const auto& u = core::Uklad_Pliku(c.uklad);
        SCOPED_TRACE(u.nazwa);
        EXPECT_EQ(u.szerokosc, c.width);
        EXPECT_STREQ(u.tabela, c.table);
        // The declared width must equal the sum of the fields, since the line length follows from
        // it: 68 for EXZ makes 70 bytes with CR LF.
        int sum = 0;
        for (const auto& f : u.pola)
            sum += f.szerokosc;
        EXPECT_EQ(sum, c.width);
    }
    EXPECT_EQ(core::Uklad_Pliku(Uklad::EXD).Pole("NUMPOZ").precyzja, 6);
    EXPECT_EQ(core::Uklad_Pliku(Uklad::EXZ).Pole("NUMPOZ").precyzja, 4);
    EXPECT_EQ(core::Uklad_Pliku(Uklad::EXZ).Pole("KWOTA").precyzja, 13);
    EXPECT_EQ(core::Uklad_Pliku(Uklad::PACZP).Pole("KWOTA").precyzja, 9);
    // In this layout the field and its table column are named differently, so a load must go by
    // kolumna.
    EXPECT_STREQ(core::Uklad_Pliku(Uklad::ROZR).Pole("BANK1").kolumna, "BANK_1");
    EXPECT_STREQ(core::Uklad_Pliku(Uklad::ROZR).Pole("BANK2").kolumna, "BANK_2");
    // Two more than the table above lists; all ten go through the round trip below.
    EXPECT_EQ(core::Wszystkie_Uklady().size(), 10u);
}

TEST(ExchangeRecords, CodecRoundTrip)
{
    Today today(kToday);
    for (const auto* u : core::Wszystkie_Uklady()) {
        for (Kind kind : {Kind::Full, Kind::Nulls, Kind::Long}) {
            SCOPED_TRACE(std::string(u->nazwa) + " " + std::to_string(int(kind)));
            const Rekord r = sample(*u, kind);
            const std::string line = core::Koduj_Rekord(r);
            // The two extra bytes are CR LF. The size counts encoded bytes, so a letter written as
            // two bytes would show here.
            ASSERT_EQ(line.size(), std::size_t(u->szerokosc) + 2);
            EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
            EXPECT_EQ(line.find('\n'), line.size() - 1);
            if (kind != Kind::Nulls) {
                // "ą" is b9 and "Ż" is af in Windows-1250: one byte each.
                EXPECT_NE(line.find('\xb9'), std::string::npos);
            } else {
                // Null is written as blanks for every kind of field, numbers and amounts included;
                // a zero would read back as a value.
                EXPECT_EQ(line, std::string(std::size_t(u->szerokosc), ' ') + "\r\n");
            }
            const Rekord back = core::Dekoduj_Rekord(*u, line);
            EXPECT_TRUE(back == read_back_form(r)) << line;
            // And the decoded record encodes to the same bytes.
            EXPECT_EQ(core::Koduj_Rekord(back), line);
        }
    }
}

TEST(ExchangeRecords, ExactBytes)
{
    Today today(kToday);
    const auto& exz = core::Uklad_Pliku(Uklad::EXZ);
    Rekord z(exz);
    z.Ustaw("NUMEWI", 100007).Ustaw("NUMPOZ", 1).Ustaw("STRONA", "W").Ustaw("KONTO", "201-01/00012");
    z.Ustaw("KWOTA", H(123450)).Ustaw("KWORO", H(0)).Ustaw("NUMEWI2", 7);
    const std::string expected_z = exchange_fixture("exact_EXZ.TXT");
    // Checking the fixture's own size, 68 + 2, tells a damaged fixture apart from a wrong
    // encoding. The same holds for 256 + 2 below.
    ASSERT_EQ(expected_z.size(), 70u);
    EXPECT_EQ(core::Koduj_Rekord(z), expected_z);

    const auto& bo = core::Uklad_Pliku(Uklad::BO);
    Rekord b(bo);
    b.Ustaw("NUMZAP", 1).Ustaw("KONTO", "130-01").Ustaw("KWOWN", H(100000)).Ustaw("KWOMA", H(0));
    // KWORO is an amount but receives its text ready-made; it is written as given and must still
    // read back as the amount zero.
    b.Ustaw("KWORO", Gotowy_Tekst{"0.00"}).Ustaw("OPIS", "Bilans Otwarcia 2023");
    b.Ustaw("TERDAT", QDate(2040, 1, 1)).Ustaw("NAZWA1", "Rachunek bieżący");
    const std::string expected_b = exchange_fixture("exact_BZBO.TXT");
    ASSERT_EQ(expected_b.size(), 258u);
    EXPECT_EQ(core::Koduj_Rekord(b), expected_b);

    // Written as files, in the writer's order.
    const fs::path folder = tests::fresh_folder("exchange");
    core::Zapisz_Plik_Wymiany(exz, folder / "EX01Z.TXT", std::vector<Rekord>{z, z});
    // Records follow one another with nothing but their own CR LF, so two equal records give the
    // fixture twice.
    EXPECT_EQ(read_bytes(folder / "EX01Z.TXT"), expected_z + expected_z);
    core::Zapisz_Plik_Wymiany(bo, core::Sciezka_BZBO(folder), std::vector<Rekord>{b});
    EXPECT_EQ(read_bytes(folder / "BZBO.TXT"), expected_b);
    const auto read = core::Czytaj_Plik_Wymiany(bo, folder / "BZBO.TXT");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].Kwota("KWORO"), H(0));
    EXPECT_EQ(read[0].Data("TERDAT"), QDate(2040, 1, 1));
    EXPECT_EQ(read[0].Tekst("NAZWA1"), platform::text::fit("Rachunek bieżący", 40));
}

TEST(ExchangeRecords, WriterRefusals)
{
    Today today(kToday);
    const fs::path folder = tests::fresh_folder("refusals");
    struct Case {
        Uklad uklad;
        const char* field;
        core::Wartosc_Pola value;
        std::string refused_text;  // "" = fits
    };
    // The values stand on both sides of a limit. KWOTA in EXZ has 13 characters: 1234567890.12
    // fills them, 12345678901.23 needs 14, and so does -1234567890.12, because the sign counts.
    // NUMZAP has 4, so -999 fits and -1000 does not. TERDAT keeps two digits of the year, so dates
    // outside 1976-2075 are refused: 1950 would read back as 2050. DOKDAT has room for four digits
    // of the year and refuses 10000.
    const std::vector<Case> cases = {
        {Uklad::EXZ, "KWOTA", H(123456789012), ""},
        {Uklad::EXZ, "KWOTA", H(1234567890123), "12345678901.23"},
        {Uklad::EXZ, "KWOTA", H(-123456789012), "-1234567890.12"},
        {Uklad::PACZP, "KWOTA", H(12345678), ""},
        {Uklad::PACZP, "KWOTA", H(-1234567), ""},
        {Uklad::PACZP, "KWOTA", H(123456789), "1234567.89"},
        {Uklad::EXZ, "NUMEWI", std::int64_t(999999), ""},
        {Uklad::EXZ, "NUMEWI", std::int64_t(1000000), "1000000"},
        {Uklad::BO, "NUMZAP", std::int64_t(9999), ""},
        {Uklad::BO, "NUMZAP", std::int64_t(10000), "10000"},
        {Uklad::BO, "NUMZAP", std::int64_t(-999), ""},
        {Uklad::BO, "NUMZAP", std::int64_t(-1000), "-1000"},
        {Uklad::BO, "TERDAT", QDate(1950, 6, 30), "1950-06-30"},
        {Uklad::BO, "TERDAT", QDate(1976, 1, 1), ""},
        {Uklad::BO, "TERDAT", QDate(2075, 12, 31), ""},
        {Uklad::BO, "TERDAT", QDate(2076, 1, 1), "2076-01-01"},
        {Uklad::BO, "KWORO", Gotowy_Tekst{"0.00"}, ""},
        {Uklad::BO, "KWORO", Gotowy_Tekst{"12345678901234"}, "12345678901234"},
        {Uklad::EXD, "DOKDAT", QDate(10000, 1, 1), "10000-01-01"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const auto& u = core::Uklad_Pliku(c.uklad);
        SCOPED_TRACE(std::string(u.nazwa) + "." + c.field + " " + c.refused_text);
        const fs::path file = folder / ("F" + std::to_string(++n) + ".TXT");
        // An earlier file of that name.
        const std::string earlier = "earlier contents\r\n";
        write_bytes(file, earlier);
        Rekord good(u);
        Rekord r(u);
        r.Ustaw_Wartosc(c.field, c.value);
        // The tested record is the second of three, so a good one comes before the refusal. A
        // writer working straight into the target would have destroyed the earlier file by then.
        const std::string message =
            message_of([&] { core::Zapisz_Plik_Wymiany(u, file, std::vector<Rekord>{good, r, good}); });
        if (c.refused_text.empty()) {
            EXPECT_EQ(message, "(no error)");
            EXPECT_EQ(read_bytes(file).size(), 3 * (std::size_t(u.szerokosc) + 2));
        } else {
            EXPECT_EQ(message, "Wartość " + c.refused_text + " nie mieści się w polu " + c.field + " (" +
                                   std::to_string(u.Pole(c.field).szerokosc) + " znaków) pliku " +
                                   file.string() + " ... !!!");
            EXPECT_EQ(read_bytes(file), earlier);
        }
    }
    // No temporary files are left behind.
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// Files that belong together are replaced all or none: a target that is a folder, a refused value
// in the second file or a producer's failure leaves every earlier file as it was and no temporary
// file; a complete set replaces all three.
TEST(ExchangeRecords, SeveralFilesAllOrNone)
{
    const fs::path folder = tests::fresh_folder("group");
    const auto& zplk = core::Uklad_Pliku(Uklad::ZPLK);
    const auto& exz = core::Uklad_Pliku(Uklad::EXZ);
    const std::vector<fs::path> files = {folder / "A.TXT", folder / "B.TXT", folder / "C.TXT"};
    auto earlier = [&] {
        for (const auto& f : files)
            write_bytes(f, "earlier " + f.filename().string() + "\r\n");
    };
    auto unchanged = [&] {
        for (const auto& f : files)
            EXPECT_EQ(read_bytes(f), "earlier " + f.filename().string() + "\r\n") << f;
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_NE(e.path().filename().string()[0], '.') << "temporary file " << e.path();
    };
    // A producer giving n entry records, the k-th (1-based) with the given NUMEWI.
    auto entries = [&](int n, int k = 0, std::int64_t numewi = 0) {
        // The counter lives in the returned function and is raised before use, so numbering starts
        // at 1; false ends the file without adding a record. entries(5, 4, 1000000) gives 1, 2, 3
        // and then a number of seven digits, too wide for NUMEWI.
        return [=, i = 0](Rekord& r) mutable {
            if (i++ == n)
                return false;
            r.Ustaw("NUMEWI", i == k ? numewi : std::int64_t(i)).Ustaw("STRONA", "W").Ustaw("KWOTA", H(150));
            return true;
        };
    };
    // Gives one record and then ends. Each call of set copies it with the counter still at 0, so
    // it can serve every group.
    auto one_account = [i = 0](Rekord& r) mutable {
        if (i++ == 1)
            return false;
        r.Ustaw("KONTO", "130").Ustaw("NAZWA", "Rachunek bieżący");
        return true;
    };
    // The varied producer stands in the middle: when it fails, A.TXT before it and C.TXT after it
    // must both keep their old contents.
    auto set = [&](std::function<bool(Rekord&)> second) {
        return std::vector<core::Plik_Wymiany>{
            {&exz, files[0], entries(3)}, {&exz, files[1], std::move(second)}, {&zplk, files[2], one_account}};
    };

    earlier();
    EXPECT_EQ(message_of([&] { core::Zapisz_Plik_Wymiany(set(entries(5, 4, 1000000))); }),
              "Wartość 1000000 nie mieści się w polu NUMEWI (6 znaków) pliku " + files[1].string() + " ... !!!");
    unchanged();

    EXPECT_THROW(core::Zapisz_Plik_Wymiany(set([](Rekord&) -> bool { throw Blad("zapytanie odrzucone"); })), Blad);
    unchanged();

    // A folder in place of the last target lets all records be produced and makes only the
    // replacement of C.TXT fail. A.TXT and B.TXT must still hold their earlier contents
    // afterwards, and the message must name the folder's path.
    fs::remove(files[2]);
    fs::create_directory(files[2]);
    const std::string message = message_of([&] { core::Zapisz_Plik_Wymiany(set(entries(2))); });
    EXPECT_NE(message.find(files[2].string()), std::string::npos) << message;
    EXPECT_TRUE(fs::is_directory(files[2]));
    EXPECT_EQ(read_bytes(files[0]), "earlier A.TXT\r\n");
    EXPECT_EQ(read_bytes(files[1]), "earlier B.TXT\r\n");
    fs::remove(files[2]);

    earlier();
    core::Zapisz_Plik_Wymiany(set(entries(0)));
    // Three entries of 68 + 2 bytes; the account file below has one record of 91 + 2 = 93.
    EXPECT_EQ(read_bytes(files[0]).size(), 3u * 70);
    EXPECT_EQ(read_bytes(files[1]), "");  // no records: a file of zero bytes
    EXPECT_EQ(read_bytes(files[2]).size(), 93u);
    EXPECT_EQ(core::Czytaj_Plik_Wymiany(exz, files[0])[2].Liczba("NUMEWI"), 3);
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().filename().string()[0], '.') << "temporary file " << e.path();
}

TEST(ExchangeRecords, FileNames)
{
    const fs::path folder = tests::fresh_folder("names");
    // Numbers 1 to 12 are accepted and written with two digits. 0 and 13 are refused when the name
    // is built, and the path function passes that refusal on.
    EXPECT_EQ(core::Nazwa_Pliku_EXD(1), "EX01D.TXT");
    EXPECT_EQ(core::Nazwa_Pliku_EXZ(1), "EX01Z.TXT");
    EXPECT_EQ(core::Nazwa_Pliku_EXD(12), "EX12D.TXT");
    EXPECT_EQ(core::Nazwa_Pliku_EXZ(12), "EX12Z.TXT");
    EXPECT_THROW(core::Nazwa_Pliku_EXD(0), Blad);
    EXPECT_THROW(core::Nazwa_Pliku_EXZ(13), Blad);
    EXPECT_THROW(core::Sciezka_EXD(13, folder), Blad);
    EXPECT_EQ(core::Sciezka_EXZ(12, folder), folder / "EX12Z.TXT");
    EXPECT_EQ(core::Sciezka_ROZR(folder), folder / "ROZR.TXT");
    EXPECT_EQ(core::Sciezka_BO(folder), folder / "BO.TXT");
    EXPECT_EQ(core::Sciezka_ZPLK(folder), folder / "ZPLK.TXT");
    EXPECT_EQ(core::Sciezka_PACZKA(folder), folder / "paczki" / "PACZKA.TXT");
    EXPECT_EQ(core::Sciezka_PACZKAP(folder), folder / "paczki" / "PACZKAP.TXT");

    // Found without regard to case, the folder too.
    write_bytes(folder / "bzbo.txt", exchange_fixture("exact_BZBO.TXT"));
    write_bytes(folder / "Paczki" / "paczka.txt", "");
    // The answer is the name as it stands on the disk, not the one asked for.
    EXPECT_EQ(core::Znajdz_Plik(core::Sciezka_BZBO(folder)), folder / "bzbo.txt");
    EXPECT_EQ(core::Znajdz_Plik(core::Sciezka_PACZKA(folder)), folder / "Paczki" / "paczka.txt");
    EXPECT_EQ(core::Znajdz_Plik(folder / "BRAK.TXT"), std::nullopt);
    Today today(kToday);
    EXPECT_EQ(core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(Uklad::BO), core::Sciezka_BZBO(folder)).size(), 1u);
    // Written out because the path carried by the exception is checked as well as its type;
    // ADD_FAILURE catches a call that does not throw.
    try {
        core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(Uklad::BO), folder / "BO.TXT");
        ADD_FAILURE() << "a missing file was read";
    } catch (const core::Brak_Pliku& e) {
        EXPECT_EQ(e.Plik(), folder / "BO.TXT");
    }

    // No records give a zero-byte file (created with its folder).
    core::Zapisz_Plik_Wymiany(core::Uklad_Pliku(Uklad::PACZP), core::Sciezka_PACZKAP(folder / "nowy"),
                              std::vector<Rekord>{});
    EXPECT_TRUE(fs::exists(folder / "nowy" / "paczki" / "PACZKAP.TXT"));
    EXPECT_EQ(fs::file_size(folder / "nowy" / "paczki" / "PACZKAP.TXT"), 0u);
}

namespace {

// A fixture's lines with one field of one line replaced by raw text (Windows-1250 bytes).
std::string patched(const std::string& fixture, std::size_t line_width, std::size_t line, std::size_t pos,
                    const std::string& text, std::size_t width)
{
    std::string bytes = exchange_fixture(fixture);
    std::string field = text;
    field.resize(width, ' ');
    bytes.replace((line - 1) * (line_width + 2) + pos, width, field);
    return bytes;
}

// Five equal records of 70 bytes, so record k starts at byte (k - 1) * 70.
std::string five_entries()
{
    std::string all;
    const std::string one = exchange_fixture("exact_EXZ.TXT");
    for (int i = 0; i < 5; ++i)
        all += one;
    return all;
}

// Counts inside the caller's transaction and so sees changes that are not yet committed.
std::int64_t count_rows(db::Transaction& tr, const std::string& table)
{
    auto c = tr.query("select count(*) from " + table);
    c.next();
    return c[0].integer();
}

}  // namespace

TEST(ExchangeRecords, ReadingFaultsRefuseTheWholeFile)
{
    Today today(kToday);
    auto database = tests::schema_database();
    const fs::path folder = tests::fresh_folder("faults");

    struct Case {
        const char* what;
        Cel_Ladowania cel;
        const char* seed;  // one row put into the target beforehand
        std::string file_bytes;
        std::string expected;  // message with @ for the path
    };
    std::string exz5 = five_entries();
    // Record 3 starts at 2 * 70 and its KWOTA at 36, 13 characters wide. "12,50" and 8 blanks fill
    // it exactly, so the comma is the only fault.
    exz5.replace(2 * 70 + 36, 13, std::string("12,50").append(8, ' '));
    std::string short_record = five_entries();
    short_record.erase(3 * 70 + 20, 1);
    std::string kwota_1234 = five_entries();
    // The point is right here, but an amount has two decimals, not three.
    kwota_1234.replace(36, 13, std::string("1.234").append(8, ' '));
    std::string numpoz = five_entries();
    numpoz.replace(70 + 6, 4, "1x  ");
    std::string byte81 = exchange_fixture("ROZR.TXT");
    // Record 2 starts at 238 + 2 = 240. Byte 81 stands for no character in Windows-1250, so the
    // line cannot be decoded.
    byte81[240 + 38 + 3] = char(0x81);

    const std::vector<Case> cases = {
        {"KWOTA 12,50 in record 3 of 5", Cel_Ladowania::IMPORT_Z,
         "insert into IMPORT_Z (NUMEWI) values (1)", exz5,
         "Błędna wartość pola KWOTA w wierszu 3 pliku @: '12,50' ... !!!"},
        {"NUMPOZ 1x", Cel_Ladowania::IMPORT_Z, "insert into IMPORT_Z (NUMEWI) values (1)", numpoz,
         "Błędna wartość pola NUMPOZ w wierszu 2 pliku @: '1x' ... !!!"},
        {"a record of 67 bytes", Cel_Ladowania::IMPORT_Z, "insert into IMPORT_Z (NUMEWI) values (1)",
         short_record, "Błędna długość wiersza 4 pliku @ (oczekiwano 68 znaków i CR LF) ... !!!"},
        {"KWOTA 1.234", Cel_Ladowania::IMPORT_Z, "insert into IMPORT_Z (NUMEWI) values (1)", kwota_1234,
         "Błędna wartość pola KWOTA w wierszu 1 pliku @: '1.234' ... !!!"},
        {"PACZP KWOTA 123456789", Cel_Ladowania::IMPORT_PP,
         "insert into IMPORT_PP (KODP, KODPP) values (9, 9)",
         patched("paczki/PACZKAP.TXT", 527, 2, 408, "123456789", 9),
         "Błędna wartość pola KWOTA w wierszu 2 pliku @: '123456789' ... !!!"},
        {"DOKDAT 2024-02-30", Cel_Ladowania::IMPORT_D, "insert into IMPORT_D (NUMEWI) values (1)",
         patched("EX03D.TXT", 497, 2, 62, "2024-02-30", 10),
         "Błędna wartość pola DOKDAT w wierszu 2 pliku @: '2024-02-30' ... !!!"},
        {"TERDAT 13-01-24", Cel_Ladowania::FJ_BIL_Zastap,
         "insert into FJ_BIL (NUMZAP, KONTO) values (77, '130')",
         patched("BZBO.TXT", 256, 1, 128, "13-01-24", 8),
         "Błędna wartość pola TERDAT w wierszu 1 pliku @: '13-01-24' ... !!!"},
        {"byte 81 in a name", Cel_Ladowania::IMPORT_R,
         "insert into IMPORT_R (KONTO) values ('201-02/99999')", byte81,
         "Niedozwolony znak w wierszu 2 pliku @ ... !!!"},
        {"a last line without CR LF", Cel_Ladowania::IMPORT_Z, "insert into IMPORT_Z (NUMEWI) values (1)",
         five_entries().substr(0, 5 * 70 - 2),
         "Błędna długość wiersza 5 pliku @ (oczekiwano 68 znaków i CR LF) ... !!!"},
        {"NUMEWI2 1e3 after a valid -99999", Cel_Ladowania::IMPORT_Z, "insert into IMPORT_Z (NUMEWI) values (1)",
         patched("exact_EXZ.TXT", 68, 1, 0, "-99999", 6) + patched("exact_EXZ.TXT", 68, 1, 62, "1e3", 6),
         "Błędna wartość pola NUMEWI2 w wierszu 2 pliku @: '1e3' ... !!!"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = folder / ("F" + std::to_string(++n) + ".TXT");
        write_bytes(file, c.file_bytes);
        const std::string table = core::Uklad_Celu(c.cel).tabela;
        {
            db::Transaction tr(*database);
            // Each case starts from exactly one committed row. A count of 1 afterwards shows both
            // that the old row was not deleted and that no good record before the fault was kept.
            tr.execute("delete from " + table);
            tr.execute(c.seed);
            tr.commit();
        }
        std::string expected = c.expected;
        expected.replace(expected.find('@'), 1, file.string());
        // In the caller's transaction, and in a transaction of its own.
        {
            db::Transaction tr(*database);
            // The row has to be there straight after the refusal, while the caller's transaction
            // is still open, because the caller may go on and commit it. The second form, given
            // the database, must leave the same single row.
            EXPECT_EQ(message_of([&] { core::Laduj_Plik_Wymiany(tr, c.cel, file); }), expected);
            EXPECT_EQ(count_rows(tr, table), 1);
            tr.commit();
        }
        EXPECT_EQ(message_of([&] { core::Laduj_Plik_Wymiany(*database, c.cel, file); }), expected);
        db::Transaction tr(*database);
        EXPECT_EQ(count_rows(tr, table), 1);
    }
}

TEST(ExchangeRecords, AcceptedEdges)
{
    Today today(kToday);
    auto database = tests::schema_database();
    const fs::path folder = tests::fresh_folder("edges");

    // A blank date loads as null; "01-01-40" is 2040-01-01 and "12-31-98" 1998-12-31.
    write_bytes(folder / "BZBO.TXT", exchange_fixture("BZBO.TXT"));
    core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::FJ_BIL_Zastap, folder / "BZBO.TXT");
    write_bytes(folder / "BO.TXT", exchange_fixture("BO.TXT"));
    // The first load replaces the table with 1, 2 and 3, and this one adds 5 and 6, so all five
    // rows are expected together.
    core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::FJ_BIL_Dopisz, folder / "BO.TXT");
    {
        db::Transaction tr(*database);
        auto c = tr.query("select NUMZAP, TERDAT from FJ_BIL order by NUMZAP");
        // A null date is put in as an invalid QDate, which lets whole rows be compared, the blank
        // date of 6 included.
        std::vector<std::pair<std::int64_t, QDate>> rows;
        while (c.next())
            rows.emplace_back(c[0].integer(), c[1].is_null() ? QDate() : c[1].date());
        const std::vector<std::pair<std::int64_t, QDate>> expected = {
            {1, QDate(2040, 1, 1)}, {2, QDate(2040, 1, 1)}, {3, QDate(1998, 12, 31)},
            {5, QDate(2024, 3, 31)}, {6, QDate()}};
        EXPECT_EQ(rows, expected);
    }
    // The window is this year - 49 .. this year + 50: in 2025 "12-31-75" is 2075, in 2020 1975.
    {
        const auto& bo = core::Uklad_Pliku(Uklad::BO);
        std::string line = exchange_fixture("exact_BZBO.TXT");
        line.replace(128, 8, "12-31-75");
        EXPECT_EQ(core::Dekoduj_Rekord(bo, line).Data("TERDAT"), QDate(2075, 12, 31));
        // Moves the window to 1971-2070. The year 75 then no longer fits as 2075 and is read as
        // 1975 from the very same line.
        Today earlier(QDate(2020, 1, 1));
        EXPECT_EQ(core::Dekoduj_Rekord(bo, line).Data("TERDAT"), QDate(1975, 12, 31));
    }
    // An empty file empties the staging table.
    write_bytes(folder / "ROZR.TXT", "");
    {
        db::Transaction tr(*database);
        tr.execute("insert into IMPORT_R (KONTO) values ('201-02/00001')");
        // Zero records is a success, not a failure: the load returns 0 and the seeded row is gone.
        EXPECT_EQ(core::Laduj_Plik_Wymiany(tr, Cel_Ladowania::IMPORT_R, folder / "ROZR.TXT"), 0u);
        EXPECT_EQ(count_rows(tr, "IMPORT_R"), 0);
        tr.commit();
    }
    // A missing file is reported as missing.
    EXPECT_THROW(core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::IMPORT_P, folder / "ZPLK.TXT"),
                 core::Brak_Pliku);
}

TEST(ExchangeRecords, Loads)
{
    Today today(kToday);
    auto database = tests::schema_database();
    const fs::path folder = tests::fresh_folder("loads");
    for (const char* f : {"EX03D.TXT", "EX03Z.TXT", "ROZR.TXT", "ZPLK.TXT", "BO.TXT", "BZBO.TXT",
                          "BO_DUP.TXT", "ROZR_DUP.TXT", "paczki/PACZKA.TXT", "paczki/PACZKAP.TXT"})
        write_bytes(folder / f, exchange_fixture(f));

    // IMPORT_D and IMPORT_Z, joined by NUMEWI2; progress advances per record.
    {
        db::Transaction tr(*database);
        std::vector<std::size_t> progress;
        // The callback receives the records done and the total, here 1 of 2 and 2 of 2; the return
        // value is the number loaded.
        EXPECT_EQ(core::Laduj_Plik_Wymiany(tr, Cel_Ladowania::IMPORT_D, core::Sciezka_EXD(3, folder),
                                           [&](std::size_t done, std::size_t all) {
                                               EXPECT_EQ(all, 2u);
                                               progress.push_back(done);
                                           }),
                  2u);
        EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2}));
        EXPECT_EQ(core::Laduj_Plik_Wymiany(tr, Cel_Ladowania::IMPORT_Z, core::Sciezka_EXZ(3, folder)), 3u);
        tr.commit();
    }
    {
        db::Transaction tr(*database);
        // The first document has two entries and the second one, so the join gives three rows and
        // repeats the first document's columns.
        auto c = tr.query("select d.TYPREJ, d.DOKNUM, d.DOKDAT, d.TERDAT, d.TERDNI, d.K_NAZ, d.OPIS2, d.NUMEWI, "
                          "z.NUMEWI, z.NUMPOZ, z.STRONA, z.KONTO, z.KWOTA, z.KWORO "
                          "from IMPORT_D d join IMPORT_Z z on z.NUMEWI2 = d.NUMEWI2 "
                          "order by z.NUMEWI, z.NUMPOZ");
        std::vector<std::string> rows;
        while (c.next()) {
            // Nulls are spelled out so that they differ from blank text: in the first row the
            // blank TERDAT is NULL, while the blank K_NAZ is an empty text between two bars.
            std::string row;
            for (int i = 0; i < c.column_count(); ++i)
                row += (c[i].is_null() ? std::string("NULL") : platform::text::trim(c[i].text())) + "|";
            rows.push_back(row);
        }
        // 15 + 80 + 5 = 100 characters. The currency data must stay in 96-100, so the blanks
        // between have to survive the load.
        const std::string opis2 = "2024-03-05(MPP)" + std::string(80, ' ') + "1EUR$";
        const std::vector<std::string> expected = {
            "F|WB 7/2024|2024-03-05|NULL|0||" + opis2 + "|0|100041|1|W|131-01|1234.50|0.00|",
            "F|WB 7/2024|2024-03-05|NULL|0||" + opis2 + "|0|100041|2|M|201-02/00012|1234.50|1234.50|",
            "K|KP 12/2024|2024-03-06|2024-03-20|14|Zakład Usług Żółtych Sp. z o.o.||0|100042|1|W|101|-17.03|0.00|",
        };
        EXPECT_EQ(rows, expected);
        // OPIS2 keeps all 100 characters.
        auto o = tr.query("select OPIS2 from IMPORT_D where NUMEWI2 = 41");
        ASSERT_TRUE(o.next());
        EXPECT_EQ(o[0].text(), opis2);
    }
    // IMPORT_R with BANK1, BANK2 in BANK_1, BANK_2.
    core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::IMPORT_R, folder / "ROZR.TXT");
    {
        db::Transaction tr(*database);
        auto c = tr.query("select NAZWA, BANK_1, BANK_2 from IMPORT_R where KONTO = '201-02/00012'");
        ASSERT_TRUE(c.next());
        EXPECT_EQ(platform::text::trim(c[0].text()), "Zakład Usług Żółtych Sp. z o.o.");
        EXPECT_EQ(platform::text::trim(c[1].text()), "PKO BP 12 1020 1026 0000 1102 0000 0001");
        EXPECT_EQ(platform::text::trim(c[2].text()), "mBank 34 1140 0000 0000 0000 0000 0002");
        c.close();
        EXPECT_EQ(count_rows(tr, "IMPORT_R"), 2);
    }
    // IMPORT_P with NUMUKL 12 and 123 (CHAR(3)); a blank NUMUKL is null.
    core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::IMPORT_P, core::Sciezka_ZPLK(folder));
    {
        db::Transaction tr(*database);
        auto c = tr.query("select KONTO, NUMUKL from IMPORT_P order by KONTO");
        std::vector<std::string> rows;
        while (c.next())
            rows.push_back(platform::text::trim(c[0].text()) + "=" +
                           (c[1].is_null() ? std::string("NULL") : platform::text::trim(c[1].text())));
        EXPECT_EQ(rows, (std::vector<std::string>{"130=NULL", "201-02=12", "400-01=123"}));
    }
    // IMPORT_PA and IMPORT_PP.
    core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::IMPORT_PA, core::Sciezka_PACZKA(folder));
    core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::IMPORT_PP, core::Sciezka_PACZKAP(folder));
    {
        db::Transaction tr(*database);
        auto a = tr.query("select KOD, NAZWA, dataP, termin, zmiana from IMPORT_PA order by KOD");
        ASSERT_TRUE(a.next());
        EXPECT_EQ(a[0].integer(), 1);
        EXPECT_EQ(a[2].date(), QDate(2024, 3, 28));
        EXPECT_EQ(a[3].date(), QDate(2024, 3, 29));
        ASSERT_TRUE(a.next());
        EXPECT_TRUE(a[3].is_null());  // a blank date is null, not the default TODAY
        EXPECT_EQ(a[4].text(), "T");
        a.close();
        auto p = tr.query("select KODP, KODPP, KWOTA, OPIS, dataPP from IMPORT_PP order by KODPP");
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p[2].money(), H(12345678));
        EXPECT_EQ(platform::text::trim(p[3].text()), "PIT-4R za 03/2024");
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p[2].money(), H(-1234567));
    }
    // FJ_BIL replaced from a three-line BZBO.TXT: the next insert without NUMZAP gets 4.
    {
        db::Transaction tr(*database);
        // This row must vanish with the replacement. Its number 50 must not count either: the next
        // free number is 4, not 51.
        tr.execute("insert into FJ_BIL (NUMZAP, KONTO) values (50, '999')");
        tr.commit();
    }
    core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::FJ_BIL_Zastap, core::Sciezka_BZBO(folder));
    {
        db::Transaction tr(*database);
        EXPECT_EQ(count_rows(tr, "FJ_BIL"), 3);
        auto c = tr.query("select KWOWN, KWOMA, KWORO, OPIS, NAZWA1 from FJ_BIL where NUMZAP = 3");
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c[0].money(), H(0));
        EXPECT_EQ(c[1].money(), H(125075));
        EXPECT_EQ(c[2].money(), H(0));
        EXPECT_EQ(platform::text::trim(c[4].text()), "Fundusz jednostki");
        c.close();
        // NUMZAP_BIL stands at least at the largest NUMZAP, so no imported number is handed out again.
        auto g = tr.query("select gen_id(NUMZAP_BIL, 0) from RDB$DATABASE");
        ASSERT_TRUE(g.next());
        // gen_id with a step of 0 reads the value without advancing it, so the insert below gets 3
        // + 1 = 4.
        EXPECT_EQ(g[0].integer(), 3);
        g.close();
        auto r = tr.execute_returning("insert into FJ_BIL (KONTO) values ('130') returning NUMZAP");
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r[0].integer(), 4);
        tr.commit();
    }
    // FJ_BIL appended.
    core::Laduj_Plik_Wymiany(*database, Cel_Ladowania::FJ_BIL_Dopisz, core::Sciezka_BO(folder));
    {
        db::Transaction tr(*database);
        // Three replaced rows, the committed row 4 and two from BO.TXT, numbered 5 and 6; the next
        // insert must therefore get 7.
        EXPECT_EQ(count_rows(tr, "FJ_BIL"), 6);
        auto r = tr.execute_returning("insert into FJ_BIL (KONTO) values ('131') returning NUMZAP");
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r[0].integer(), 7);
        // Undoes the row with number 7, so the duplicate case below can again expect 6 rows.
        tr.rollback();
    }
    // Appending a NUMZAP that exists, and a ROZR.TXT with one KONTO twice: the message names the
    // record, and nothing changes.
    struct Dup {
        Cel_Ladowania cel;
        const char* file;
        const char* table;
        int line;
        std::int64_t rows;
    };
    // BO_DUP.TXT clashes with a number already in FJ_BIL at its first record; ROZR_DUP.TXT clashes
    // with itself at its second. The last value is the row count from before, which must hold
    // although the IMPORT_R load replaces the table's contents.
    for (const Dup& d : std::vector<Dup>{{Cel_Ladowania::FJ_BIL_Dopisz, "BO_DUP.TXT", "FJ_BIL", 1, 6},
                                         {Cel_Ladowania::IMPORT_R, "ROZR_DUP.TXT", "IMPORT_R", 2, 2}}) {
        SCOPED_TRACE(d.file);
        const std::string prefix = "Nie można dopisać wiersza " + std::to_string(d.line) + " pliku " +
                                   (folder / d.file).string() + " do tabeli " + d.table + ": ";
        // Only the start and the end of the message are compared; the text between them is left
        // open.
        const std::string m = message_of([&] { core::Laduj_Plik_Wymiany(*database, d.cel, folder / d.file); });
        EXPECT_EQ(m.substr(0, prefix.size()), prefix) << m;
        EXPECT_EQ(m.substr(m.size() - 8), " ... !!!") << m;
        db::Transaction tr(*database);
        EXPECT_EQ(count_rows(tr, d.table), d.rows);
    }
    {
        db::Transaction tr(*database);
        // The count alone could also match rows from ROZR_DUP.TXT, so a name from the first load
        // is read back as well.
        auto c = tr.query("select NAZWA from IMPORT_R where KONTO = '201-02/00012'");
        ASSERT_TRUE(c.next());
        EXPECT_EQ(platform::text::trim(c[0].text()), "Zakład Usług Żółtych Sp. z o.o.");
    }
}
