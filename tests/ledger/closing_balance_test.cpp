// The closing-balance file BZBO.TXT: the records of a closing statement, the check of what the
// statement was computed with, the edges of the file, and a run on an embedded database.
#include "ledger/closing_balance.h"

#include "core/exchange_records.h"
#include "ledger/jpk_kr.h"
#include "ledger_fixture.h"
#include "platform/memtable/format.h"
#include "platform/text/text.h"
#include "test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ledger_tests {
namespace {

namespace fs = std::filesystem;
namespace mt = platform::memtable;
namespace text = platform::text;
using ledger::Parametry_Liczenia;
using ledger::Parametry_Zestawienia;
using ledger::Tworz_BZBO;
using platform::Money;

// Reads in binary mode so that record lengths and CR LF are counted as they are on disk. A file
// that cannot be opened gives an empty string.
std::string Czytaj_Bajty(const fs::path& plik)
{
    std::ifstream we(plik, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

// Replaces the previous content and closes the file on return. The tests use it to plant an
// earlier file whose survival they check afterwards.
void Zapisz_Bajty(const fs::path& plik, const std::string& bajty)
{
    std::ofstream wy(plik, std::ios::binary);
    wy << bajty;
}

// A statement table of the trial balance's columns.
class Zestawienie_Testowe {
public:
    Zestawienie_Testowe()
        : tabela({mt::Column::text("konto", 25), mt::Column::money("bilwn"), mt::Column::money("bilma"),
                  mt::Column::money("miewn"), mt::Column::money("miema"), mt::Column::money("narwn"),
                  mt::Column::money("narma"), mt::Column::money("salwn"), mt::Column::money("salma"),
                  mt::Column::text("nazwa", 60), mt::Column::text("rodkon", 1)})
    {
    }
    // Puts the amounts into both the nar and the sal columns and leaves the other four at zero.
    // Values are matched to columns by position, so the order must follow the constructor. Returns
    // itself so that rows can be chained.
    Zestawienie_Testowe& Wiersz(const std::string& konto, const char* wn, const char* ma, const std::string& nazwa)
    {
        const Money w = K(wn), m = K(ma);
        tabela.append_row({text::fit(konto, 25), Money(), Money(), Money(), Money(), w, m, w, m, nazwa, std::string()});
        return *this;
    }
    mt::Table tabela;
};

// The parameters of an acceptable closing statement: December alone, balance accounts. The cases
// below each alter a copy of it.
Parametry_Liczenia Grudzien()
{
    Parametry_Zestawienia p;
    p.miesiac = 12;
    p.od_miesiaca = p.do_miesiaca = 12;
    return {p, ledger::Filtr_Rodzaju::Bilansowe};
}

class Plik_BZBO : public ::testing::Test {
protected:
    void SetUp() override
    {
        stan.Rok_Ksiegowy = 22;
        stan.Obro = "N";
        folder = tests::fresh_folder("bzbo");
        // Four rows but two expected records: account 401 has no balance and the "R A Z E M" row
        // is a total, so neither belongs in the file.
        z.Wiersz("130-01", "1000.00", "0.00", "Rachunek bieżący")
            .Wiersz("201/00001", "0.00", "1234.50", "Firma Alfa")
            .Wiersz("401", "0.00", "0.00", "Zużycie")
            .Wiersz("R A Z E M", "1000.00", "1234.50", "");
    }
    fs::path Plik() const { return core::Sciezka_BZBO(folder); }

    core::Stan_Wspolny stan;
    fs::path folder;
    Zestawienie_Testowe z;
    Skrypt skrypt;
};

std::string Zloty_Wzor()
{
    // The exchange fixture's first record is the same account and balance of the books of 2023.
    std::string pierwszy = Czytaj_Bajty(tests::fixture("exchange/BZBO.TXT")).substr(0, 258);
    // Both texts are 20 bytes long, so the replacement shifts nothing in the fixed-width record.
    // The state holds year 22, and the closing of 2022 opens 2023.
    const auto rok = pierwszy.find("Bilans Otwarcia 2024");
    pierwszy.replace(rok, 20, "Bilans Otwarcia 2023");
    // The field widths add up to 4+25+13+13+13+60+8+40+80 = 256, and CR LF makes 258. Amounts are
    // left-aligned; the middle ones drop trailing zeros ("0", "1234.5"), the third stays "0.00".
    const std::string drugi = "2" + std::string(3, ' ') + "201/00001" + std::string(16, ' ') + "0" +
                              std::string(12, ' ') + "1234.5" + std::string(7, ' ') + "0.00" + std::string(9, ' ') +
                              "Bilans Otwarcia 2023" + std::string(40, ' ') + "01-01-40" + "Firma Alfa" +
                              std::string(30, ' ') + std::string(80, ' ') + "\r\n";
    return pierwszy + drugi;
}

TEST_F(Plik_BZBO, WritesTheGoldenRecordsWithoutAMessage)
{
    ASSERT_EQ(Tworz_BZBO::Zapisz(z.tabela, Grudzien(), stan, Plik()), Tworz_BZBO::Wynik::Zapisany);
    const std::string bajty = Czytaj_Bajty(Plik());
    // Two records of 258 bytes. Checked before the contents, so a wrong length is reported as
    // such.
    EXPECT_EQ(bajty.size(), 516u);
    EXPECT_EQ(bajty, Zloty_Wzor());
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});

    // Read back by the exchange codec and by the opening balance's character positions.
    const auto rekordy = core::Czytaj_Plik_Wymiany(core::Uklad_Pliku(core::Uklad::BO), Plik());
    ASSERT_EQ(rekordy.size(), 2u);
    EXPECT_EQ(text::trim(rekordy[1].Tekst("KONTO")), "201/00001");
    EXPECT_EQ(rekordy[0].Kwota("KWOWN"), K("1000.00"));
    EXPECT_EQ(rekordy[1].Kwota("KWOMA"), K("1234.50"));
    // The file holds "01-01-40"; the two-digit year has to be read as 2040, not 1940.
    EXPECT_EQ(rekordy[1].Data("TERDAT"), QDate(2040, 1, 1));
    // Skips the first record of 258 bytes and takes the second without its CR LF. The offsets
    // below are the sums of the widths in the golden record: 4, 29, 42, 68 and 136.
    const std::string linia = bajty.substr(258, 256);
    EXPECT_EQ(text::trim(linia.substr(4, 25)), "201/00001");
    EXPECT_EQ(text::trim(linia.substr(29, 13)), "0");
    EXPECT_EQ(text::trim(linia.substr(42, 13)), "1234.5");
    EXPECT_EQ(text::trim(linia.substr(68, 60)), "Bilans Otwarcia 2023");
    EXPECT_EQ(text::trim(linia.substr(136, 40)), "Firma Alfa");
}

TEST_F(Plik_BZBO, OnlyAClosingStatementBecomesTheFile)
{
    struct Przypadek {
        const char* opis;
        // Takes the optional itself and not its value, so that one case can clear it to stand for
        // a statement that was not computed.
        std::function<void(std::optional<Parametry_Liczenia>&)> zmiana;
        bool zapisany;
    } przypadki[] = {
        {"the golden's", [](auto&) {}, true},
        {"upper bound Z", [](auto& p) { p->parametry.do_konta = "Z"; }, true},
        {"month 11", [](auto& p) { p->parametry.miesiac = 11; }, false},
        {"range 1..12",
         [](auto& p) {
             // The range ends in December but covers the whole year, and that is enough for a
             // refusal.
             p->parametry.zakres = true;
             p->parametry.od_miesiaca = 1;
             p->parametry.do_miesiaca = 12;
         },
         false},
        {"mask ***", [](auto& p) { p->parametry.wzor = "***"; }, false},
        {"24 asterisks", [](auto& p) { p->parametry.wzor = std::string(24, '*'); }, false},
        {"lower bound 1", [](auto& p) { p->parametry.od_konta = "1"; }, false},
        {"mode P", [](auto& p) { p->filtr = ledger::Filtr_Rodzaju::Pozabilansowe; }, false},
        {"the JPK_KR preparation", [](auto& p) { p->filtr = ledger::Filtr_Rodzaju::Bez_Pozabilansowych; }, true},
        {"nothing computed", [](auto& p) { p.reset(); }, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Plants a known content before each case, so a refusal can be shown to leave the file
        // alone and a success to replace it.
        Zapisz_Bajty(Plik(), "earlier");
        skrypt.Wyczysc_Pokazane();
        std::optional<Parametry_Liczenia> policzone = Grudzien();
        p.zmiana(policzone);
        // Prepares an answer just for the refused cases, which show a message. The accepted ones
        // are expected to write without asking.
        if (!p.zapisany)
            skrypt.Ok();
        const auto wynik = Tworz_BZBO::Zapisz(z.tabela, policzone, stan, Plik());
        if (p.zapisany) {
            EXPECT_EQ(wynik, Tworz_BZBO::Wynik::Zapisany);
            EXPECT_EQ(Czytaj_Bajty(Plik()), Zloty_Wzor());
        } else {
            EXPECT_EQ(wynik, Tworz_BZBO::Wynik::Odmowa);
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_Zlego_Zestawienia_BZBO)});
            // A refusal has a sound of its own, different from the "notify.wav" of a written file.
            EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
            EXPECT_EQ(Czytaj_Bajty(Plik()), "earlier");
        }
    }
}

TEST_F(Plik_BZBO, Edges)
{
    // Only zero balances (and the totals row): a zero-byte file.
    {
        Zestawienie_Testowe zera;
        // The totals row carries 5.00 here, so this shows that it is left out as a totals row and
        // not because its amounts are zero.
        zera.Wiersz("401", "0.00", "0.00", "Zużycie").Wiersz("R A Z E M", "5.00", "5.00", "");
        ASSERT_EQ(Tworz_BZBO::Zapisz(zera.tabela, Grudzien(), stan, Plik()), Tworz_BZBO::Wynik::Zapisany);
        EXPECT_TRUE(fs::exists(Plik()));
        EXPECT_EQ(fs::file_size(Plik()), 0u);
    }
    // A long Polish name: cut to 40 characters, in Windows-1250.
    {
        Zestawienie_Testowe dluga;
        const std::string nazwa = "Zażółć gęślą jaźń " + std::string(27, 'x');
        // 18 characters of Polish text and 27 of filler make 45, five more than the field holds.
        // The length is counted in characters, not in UTF-8 bytes.
        ASSERT_EQ(text::length(nazwa), 45u);
        dluga.Wiersz("130", "1.00", "0.00", nazwa);
        ASSERT_EQ(Tworz_BZBO::Zapisz(dluga.tabela, Grudzien(), stan, Plik()), Tworz_BZBO::Wynik::Zapisany);
        const std::string bajty = Czytaj_Bajty(Plik());
        ASSERT_EQ(bajty.size(), 258u);
        // Windows-1250 uses one byte per character, so 40 characters fill exactly 40 bytes and the
        // record keeps its 258. Cutting or writing UTF-8 bytes would move the fields behind the
        // name.
        EXPECT_EQ(bajty.substr(136, 40), text::encode(text::cut(nazwa, 40), text::CodePage::Windows1250));
        // Offset 138 is the third letter of the name, "ż", which is BF in Windows-1250.
        EXPECT_EQ(bajty[138], '\xbf');
    }
    // 10 000 records do not fit NUMZAP: refused, and the earlier file stays.
    {
        Zapisz_Bajty(Plik(), "earlier");
        Zestawienie_Testowe duze;
        // The record number has four places, so 9999 is the last that fits and the 10 000th record
        // breaks the limit. The accounts run from 130-10000 to 130-19999, so they are all
        // different.
        for (int i = 0; i < 10000; ++i)
            duze.Wiersz("130-" + std::to_string(10000 + i), "1.00", "0.00", "");
        skrypt.Wyczysc_Pokazane();
        skrypt.Ok();
        EXPECT_EQ(Tworz_BZBO::Zapisz(duze.tabela, Grudzien(), stan, Plik()), Tworz_BZBO::Wynik::Blad);
        ASSERT_EQ(skrypt.Teksty().size(), 1u);
        EXPECT_NE(skrypt.Teksty()[0].find("nie mieści się w polu NUMZAP"), std::string::npos) << skrypt.Teksty()[0];
        EXPECT_EQ(Czytaj_Bajty(Plik()), "earlier");
    }
    // The folder cannot take the file (a plain file stands in its place).
    {
        // The target's parent is a plain file, so the path below it cannot be created. This gives
        // an error with one message and no sound.
        const fs::path zly = folder / "plik";
        Zapisz_Bajty(zly, "x");
        skrypt.Wyczysc_Pokazane();
        skrypt.Ok();
        EXPECT_EQ(Tworz_BZBO::Zapisz(z.tabela, Grudzien(), stan, zly / "BZBO.TXT"), Tworz_BZBO::Wynik::Blad);
        EXPECT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
    }
    // An old file spelt otherwise is replaced, not left beside the new one.
    {
        const fs::path f = tests::fresh_folder("pisownia");
        Zapisz_Bajty(f / "bzbo.txt", "last year");
        ASSERT_EQ(Tworz_BZBO::Zapisz(z.tabela, Grudzien(), stan, core::Sciezka_BZBO(f)), Tworz_BZBO::Wynik::Zapisany);
        std::vector<std::string> pliki;
        // Lists the folder instead of testing for one name, so that a leftover "bzbo.txt" or a
        // wrongly spelt new file would be noticed.
        for (const auto& e : fs::directory_iterator(f))
            pliki.push_back(e.path().filename().string());
        EXPECT_EQ(pliki, std::vector<std::string>{"BZBO.TXT"});
        EXPECT_EQ(Czytaj_Bajty(f / "BZBO.TXT"), Zloty_Wzor());
    }
}

// On the books: December in mode "B" with names, and the JPK_KR preparation of December, give
// the same file, and it is the pure writer's file of that statement.
TEST_F(Baza_Karty, ClosingBalanceFromTheBooks)
{
    stan.Miesiac_Ksiegowy = 12;
    const fs::path f = tests::fresh_folder("bzbo_baza");
    ledger::Zestawienie_Obrotow_I_Sald z(*kontekst);
    Parametry_Zestawienia p;
    p.miesiac = 12;
    ASSERT_EQ(z.Start(p, true), ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    // Hands over the parameters the statement was computed with, taken from the statement itself,
    // and not p, which is changed further down.
    ASSERT_EQ(Tworz_BZBO::Zapisz(z.Tabela(), z.Policzone_Z(), stan, core::Sciezka_BZBO(f)), Tworz_BZBO::Wynik::Zapisany);
    const std::string z_zestawienia = Czytaj_Bajty(core::Sciezka_BZBO(f));
    EXPECT_GT(z_zestawienia.size(), 0u);

    // The month field changed after the computation does not count; a November statement does.
    ledger::Zestawienie_Obrotow_I_Sald listopad(*kontekst);
    // p is reused for a second, separate statement. The December one above keeps its own
    // parameters.
    p.miesiac = 11;
    ASSERT_EQ(listopad.Start(p, true), ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    skrypt.Ok();
    EXPECT_EQ(Tworz_BZBO::Zapisz(listopad.Tabela(), listopad.Policzone_Z(), stan, core::Sciezka_BZBO(f)),
              Tworz_BZBO::Wynik::Odmowa);
    // The refusal must leave the December file byte for byte as it was.
    EXPECT_EQ(Czytaj_Bajty(core::Sciezka_BZBO(f)), z_zestawienia);

    ledger::Zestawienie_Obrotow_I_Sald jpk(*kontekst);
    // Reaches the same closing balances through another preparation. The identical file afterwards
    // shows that the kind filter it uses does not change the records.
    ASSERT_EQ(jpk.Przygotuj_JPK_KR(12), ledger::Zestawienie_Obrotow_I_Sald::Wynik::Policzony);
    ASSERT_EQ(Tworz_BZBO::Zapisz(jpk.Tabela(), jpk.Policzone_Z(), stan, core::Sciezka_BZBO(f)), Tworz_BZBO::Wynik::Zapisany);
    EXPECT_EQ(Czytaj_Bajty(core::Sciezka_BZBO(f)), z_zestawienia);

    // A failed computation leaves nothing to write from.
    ledger::Zestawienie_Obrotow_I_Sald zly(*kontekst);
    // Replaces the source of the turnovers with one that throws. Start must turn the exception
    // into a message and the result Blad and not let it escape.
    zly.Zrodlo = [](platform::db::Transaction&) -> std::unique_ptr<ledger::Zrodlo_Obrotow> {
        throw std::runtime_error("read failed");
    };
    skrypt.Ok();
    ASSERT_EQ(zly.Start(p, true), ledger::Zestawienie_Obrotow_I_Sald::Wynik::Blad);
    // Without parameters the writer refuses, as the "nothing computed" case above shows, so a
    // failed statement cannot end up in a file.
    EXPECT_FALSE(zly.Policzone_Z().has_value());
}

}  // namespace
}  // namespace ledger_tests
