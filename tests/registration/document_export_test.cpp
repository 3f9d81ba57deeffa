// The document export file on real books: which documents are written and how, overwriting and
// appending, the refusals that leave the day's file as it was, and the checks of the date fields.
#include "books_fixture.h"
#include "save_helpers.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "registration/document_export.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using registration::Eksport_Dokumentow;
using registration::Parametry_Eksportu;

// Gives each test its own directory and removes it with its contents when the test ends, also when
// an ASSERT leaves the test early.
struct Folder {
    fs::path sciezka;
    Folder()
    {
        // mkdtemp overwrites the XXXXXX in place, so the template has to be a writable array and
        // not a pointer to a literal.
        char wzor[] = "/tmp/moxu-eksport-XXXXXX";
        sciezka = mkdtemp(wzor);
    }
    ~Folder()
    {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(sciezka, ec);
    }
};

// The evidence number is stored as NUMPOZ too, which keeps documents 1, 3 and 4 apart although
// they share journal, account and number. DATDOK is fixed at 5, so the date that varies between
// the samples is DOKDAT.
void Dokument(tests::Ksiegi& k, int numewi, const char* typrej, const char* kontow, int numdok, const char* doktyp,
              const char* dokdat, const std::string& opis1, const std::string& opis2 = "")
{
    k.Wykonaj("insert into FJ_DOK3 (NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKDAT, OPIS1, OPIS2) "
              "values (?, ?, ?, ?, ?, 5, ?, ?, ?, ?)",
              {numewi, typrej, kontow, numdok, numewi, doktyp, dokdat, opis1, opis2});
}

// Writes both sides of one decree line with the same amount, so the document stays balanced.
void Linia(tests::Ksiegi& k, int numewi, const char* kwota)
{
    k.Wykonaj("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, 1, 'M', '130', ?, 0)",
              {numewi, tests::Zl(kwota)});
    k.Wykonaj("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, 1, 'W', '101', ?, 0)",
              {numewi, tests::Zl(kwota)});
}

// Only documents 1 and 2 qualify for the export. Document 3 has another type, 4 is dated a day
// after the range ends, and 5 belongs to journal S. Document 2 gets no entries on purpose: its
// amount must come out as 0.
void Przyklad(tests::Ksiegi& k)
{
    // The # in the description matters: it separates fields in the export file, so it has to be
    // written there as a space.
    Dokument(k, 1, "F", "101", 3, "PC", "2024-03-05", "Zapłata #12 za fakturę");
    Linia(k, 1, "1234.50");
    Dokument(k, 2, "F", "130", 1, "PC", "2024-03-06", "Wpłata");
    Dokument(k, 3, "F", "101", 3, "KP", "2024-03-05", "Kasa przyjmie");
    Dokument(k, 4, "F", "101", 3, "PC", "2024-04-01", "Za późno");
    Dokument(k, 5, "S", ".", 1, "PC", "2024-03-05", "Sprzedaż");
}

// No account is given, only the letter F, which is why documents from both 101 and 130 are
// exported. The month name is padded, yet the final message must show it as [Marzec]. The fixed
// day fixes the file name, 20240402.TXT.
Parametry_Eksportu Parametry(const fs::path& folder)
{
    Parametry_Eksportu p;
    p.litera = "F";
    p.miesiac = 3;
    p.nazwa_miesiaca = "Marzec       ";
    p.obro = "N";
    p.folder = folder;
    p.dzisiaj = QDate(2024, 4, 2);
    p.od = "2024-03-01";
    p.do_ = "2024-03-31";
    return p;
}

// A missing file reads as "<brak>", so it can't be mistaken for an empty one.
std::string Plik(const fs::path& folder)
{
    return core::Czytaj_Plik_W_Calosci(folder / "20240402.TXT").value_or("<brak>");
}

// Polish letters are single bytes here. The literal is split after \xb3 because the following "a"
// is a hex digit and would be taken into the escape. Amounts use a decimal comma and drop trailing
// zeros, so 1234.50 becomes 1234,5, and lines end with \r\n.
const std::string Dwie_Linie = "Zap\xb3" "ata  12 za faktur\xea#1234,5#2024-03-05\r\nWp\xb3" "ata#0#2024-03-06\r\n";

TEST(Eksport_Dokumentow, Pisze_Dokumenty_PC_Z_Zakresu_I_Dopisuje)
{
    tests::Ksiegi k;
    Folder folder;
    Przyklad(k);
    const std::string koniec = "Export Danych za  [Marzec]  zakończony pomyślnie ....\r"
                               "wyeksportowany plik znajduje się w katalogu księgowym :\r"
                               "jest to plik o nazwie:\r20240402.TXT";
    struct Przebieg {
        bool zerowanie;
        std::string plik;
    };
    // The runs share one folder. Overwriting twice must give the same two lines, which shows that
    // nothing piles up; the third run appends and doubles them.
    for (const Przebieg& p : {Przebieg{true, Dwie_Linie}, Przebieg{true, Dwie_Linie},
                              Przebieg{false, Dwie_Linie + Dwie_Linie}}) {
        tests::Skrypt skrypt;
        skrypt.Ok();
        Parametry_Eksportu par = Parametry(folder.sciezka);
        par.zerowanie = p.zerowanie;
        std::vector<std::string> statusy;
        std::vector<int> pasek;
        const auto r = Eksport_Dokumentow(*k.baza, par).Eksportuj([&](const std::string& s) { statusy.push_back(s); },
                                                                   [&](int v) { pasek.push_back(v); });
        EXPECT_TRUE(r.zapisany) << r.komunikat;
        EXPECT_EQ(Plik(folder.sciezka), p.plik);
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{koniec}));
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));
        // The status text is set once and then cleared with an empty string.
        EXPECT_EQ(statusy, (std::vector<std::string>{"tworzenie pliku 20240402.TXT", ""}));
        // Five steps for two exported lines: documents that are passed over move the bar as well,
        // and 100 closes it.
        EXPECT_EQ(pasek, (std::vector<int>{1, 2, 3, 4, 5, 100}));  // one step per document read
    }

    // A currency document's first entry goes as stored, in its own currency.
    Dokument(k, 6, "F", "101", 4, "PC", "2024-03-07", "Zaliczka EUR", tests::Opis_Walutowy("4,25"));
    // The file must show 100, not the 425 that the rate 4,25 would give.
    Linia(k, 6, "100.00");
    tests::Skrypt skrypt;
    skrypt.Ok();
    // zerowanie keeps its default here, and the expected content shows that this means
    // overwriting: the four lines left by the loop are gone.
    ASSERT_TRUE(Eksport_Dokumentow(*k.baza, Parametry(folder.sciezka)).Eksportuj().zapisany);
    EXPECT_EQ(Plik(folder.sciezka), Dwie_Linie + "Zaliczka EUR#100#2024-03-07\r\n");
}

TEST(Eksport_Dokumentow, Blad_Zostawia_Plik_Dnia)
{
    tests::Ksiegi k;
    Folder folder;
    Przyklad(k);
    const std::string wczesniej = "dotychczasowy eksport\r\n";
    struct Przypadek {
        const char* kwota;
        bool blad_odczytu;
        std::string komunikat;  // empty: the export succeeds
    };
    const fs::path plik = folder.sciezka / "20240402.TXT";
    // The amount may take 13 characters. 99999999999,99 has 14 and is refused, while 9999999999,99
    // has exactly 13 and passes.
    const std::vector<Przypadek> przypadki = {
        {"99999999999.99", false, core::Komunikat_Za_Dlugiej_Wartosci("99999999999,99", "KWOTA", 13, plik)},
        {"1234.50", true, "odczyt przerwany"},
        {"9999999999.99", false, ""},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.kwota);
        // No side is named, so both entries of document 1 change and stay equal.
        k.Wykonaj("update FJ_ZAP3 set KWOTA = ? where NUMEWI = 1", {tests::Zl(c.kwota)});
        for (bool zerowanie : {true, false}) {
            // Every pass starts from the same earlier content, because a successful pass changes
            // the file.
            core::Zapisz_Plik_Atomowo(plik, wczesniej);
            Parametry_Eksportu p = Parametry(folder.sciezka);
            p.zerowanie = zerowanie;
            tests::Skrypt skrypt;
            skrypt.Ok();
            int przeczytane = 0;
            const auto r = Eksport_Dokumentow(*k.baza, p).Eksportuj({}, [&](int) {
                // The progress callback stands in for a failing read: it throws at the first
                // document, and the exception's text must reach the user as the message.
                if (c.blad_odczytu && ++przeczytane == 1)
                    throw core::Blad("odczyt przerwany");
            });
            ASSERT_EQ(skrypt.Teksty().size(), 1u);
            if (c.komunikat.empty()) {
                EXPECT_TRUE(r.zapisany);
                // On success the earlier content stays in front only when zerowanie is off.
                EXPECT_EQ(Plik(folder.sciezka), (zerowanie ? std::string() : wczesniej) + "Zap\xb3" "ata  12 za faktur\xea"
                                                    "#9999999999,99#2024-03-05\r\nWp\xb3" "ata#0#2024-03-06\r\n");
                continue;
            }
            EXPECT_FALSE(r.zapisany);
            EXPECT_EQ(skrypt.Teksty()[0], c.komunikat);
            EXPECT_TRUE(skrypt.Dzwieki().empty());
            EXPECT_EQ(Plik(folder.sciezka), wczesniej);
            // No temporary file is left behind.
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.sciezka), fs::directory_iterator()), 1);
        }
    }
}

TEST(Eksport_Dokumentow, Pola_Daty)
{
    const std::string rok(registration::Komunikat_Zly_Rok), miesiac(registration::Komunikat_Zly_Miesiac),
        dzien(registration::Komunikat_Zly_Dzien);
    struct Przypadek {
        const char* data;
        std::vector<std::string> rok24, rok23;
    };
    // Messages add up in the order year, month, day instead of stopping at the first one, and a
    // blank field earns all three. The length of February follows the second argument and not the
    // year typed: 2023-02-29 passes with 24 and fails with 23.
    const std::vector<Przypadek> przypadki = {
        {"2023-02-29", {}, {dzien}},
        {"2024-02-30", {dzien}, {dzien}},
        {"1994-13-32", {rok, miesiac, dzien}, {rok, miesiac, dzien}},
        {"1994-05-01", {rok}, {rok}},
        {"2024-03-31", {}, {}},
        {"    -  -  ", {rok, miesiac, dzien}, {rok, miesiac, dzien}},
    };
    for (const Przypadek& c : przypadki) {
        EXPECT_EQ(registration::Sprawdz_Pole_Daty(c.data, 24), c.rok24) << c.data;
        EXPECT_EQ(registration::Sprawdz_Pole_Daty(c.data, 23), c.rok23) << c.data;
    }
}

}  // namespace
