// The journals summary over the ledger-views fixture: its rows, internal turnover and total for
// each period and ledger, the labels of its print and export, a bad rate and a failed read.
#include "ledger/journals_summary.h"

#include "core/print_service.h"
#include "ledger_views_fixture.h"
#include "platform/memtable/format.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "registration/turnover_contribution.h"
#include "test_support.h"

namespace ledger_tests {
namespace {

namespace text = platform::text;
using ledger::Rodzaj_Zestawienia;
using ledger::Zestaw_Dzienniki;

// Zero becomes a dash, so a journal listed without turnover reads "–/–". Other amounts have a
// decimal comma and no thousands separator, as in "1202,65". std::get throws if the column does
// not hold Money.
std::string Kwota_Wiersza(const platform::memtable::Table& t, int r, const char* kolumna)
{
    const platform::Money m = std::get<platform::Money>(t.row(r).value(kolumna));
    return m.is_zero() ? "–" : platform::memtable::plain_amount_text(m);
}

// Each row as "typdz kondz: debit/credit", the kondz trimmed.
std::vector<std::string> Wiersze(const platform::memtable::Table& t)
{
    std::vector<std::string> w;
    // The total is an ordinary last row of the table. Its kondz is empty, which is why it reads "Ż
    // : " with a space before the colon.
    for (int r = 0; r < t.count(); ++r)
        w.push_back(text::trim(t.row(r).text("typdz")) + " " + text::trim(t.row(r).text("kondz")) + ": " +
                    Kwota_Wiersza(t, r, "sumwn") + "/" + Kwota_Wiersza(t, r, "summa"));
    return w;
}

// One summary object with its queries opened once serves all the runs of a test, so the cases also
// show that nothing of one run is left in the next. The base SetUp has to come first, as it
// prepares the context.
class Zestawienie : public Baza_Widokow {
protected:
    void SetUp() override
    {
        Baza_Widokow::SetUp();
        zestaw = std::make_unique<Zestaw_Dzienniki>(*kontekst);
        zestaw->Otworz_Zapytania();
    }

    // Sets the system and the working month together, so that a run starts from the state it is
    // expected to restore.
    void Miesiac_Systemowy(int m)
    {
        stan.Miesiac_Ksiegowy = m;
        stan.Miesiac_Roboczy = m;
    }

    std::unique_ptr<Zestaw_Dzienniki> zestaw;
};

// The internal turnover is subtracted from the total. February: 150 + 150 - 150 + 300 = 450.
// January to March: 350 + 150 + 60 - 150 + 67,65 + 725 = 1202,65, which is also 650 for January to
// February plus 552,65 for March. Journals with no turnover on the chosen side stay listed with
// dashes.
TEST_F(Zestawienie, RowsInternalTurnoverAndTotalForEachPeriodAndLedger)
{
    struct Przypadek {
        const char* opis;
        Rodzaj_Zestawienia rodzaj;
        int miesiac;
        const char* tryb;
        std::vector<std::string> wiersze;  // the total row last
    };
    const auto Z = Rodzaj_Zestawienia::Za_Miesiac;
    // D2 ends at the month before the system month, D3 at the system month itself.
    const auto D2 = Rodzaj_Zestawienia::Do_Poprzedniego;
    const auto D3 = Rodzaj_Zestawienia::Do_Biezacego;
    const Przypadek przypadki[] = {
        {"za m-c, 3", Z, 3, "B",
         {"F 131/01: 60,00/60,00", "P .: –/–", "S .: 67,65/67,65", "Z .: 425,00/425,00", "Ż : 552,65/552,65"}},
        {"za m-c, 3, off-balance", Z, 3, "P",
         {"F 131/01: –/–", "P .: 40,00/40,00", "S .: –/–", "Z .: –/–", "Ż : 40,00/40,00"}},
        {"za m-c, 2", Z, 2, "B",
         {"F 101: 150,00/150,00", "F 130: 150,00/150,00", "F Obr.wewn.(-): 150,00/150,00", "Z .: 300,00/300,00",
          "Ż : 450,00/450,00"}},
        {"January to February", D2, 3, "B",
         {"F 101: 350,00/350,00", "F 130: 150,00/150,00", "F Obr.wewn.(-): 150,00/150,00", "Z .: 300,00/300,00",
          "Ż : 650,00/650,00"}},
        {"January to March", D3, 3, "B",
         {"F 101: 350,00/350,00", "F 130: 150,00/150,00", "F 131/01: 60,00/60,00", "F Obr.wewn.(-): 150,00/150,00",
          "P .: –/–", "S .: 67,65/67,65", "Z .: 725,00/725,00", "Ż : 1202,65/1202,65"}},
        {"January to March, off-balance", D3, 3, "P",
         {"F 101: –/–", "F 130: –/–", "F 131/01: –/–", "P .: 40,00/40,00", "S .: –/–", "Z .: –/–",
          "Ż : 40,00/40,00"}},
        {"January to December in January", D2, 1, "B", {}},
        {"January to January in January", D3, 1, "B", {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Miesiac_Systemowy(p.miesiac);
        stan.Tryb_Ksiegi = p.tryb;
        skrypt.Wyczysc_Pokazane();
        // In January both ranges also count as Policzony, with the sound, yet leave the table
        // empty without even a total row.
        ASSERT_EQ(zestaw->Licz(p.rodzaj), Zestaw_Dzienniki::Wynik::Policzony);
        EXPECT_EQ(Wiersze(zestaw->Tabela()), p.wiersze);
        EXPECT_EQ(stan.Miesiac_Roboczy, p.miesiac);
        EXPECT_TRUE(skrypt.Pokazane().empty());
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    }
    // The names: the journal's, cut to 10, the internal row's and the total's.
    Miesiac_Systemowy(3);
    stan.Tryb_Ksiegi = "B";
    ASSERT_EQ(zestaw->Licz(D3), Zestaw_Dzienniki::Wynik::Policzony);
    std::vector<std::string> nazwy;
    // The internal turnover row, fourth here, bears the name of its journal; only its kondz tells
    // it from the three rows above.
    for (int r = 0; r < zestaw->Tabela().count(); ++r)
        nazwy.push_back(text::trim(zestaw->Tabela().row(r).text("nazdz")));
    EXPECT_EQ(nazwy, (std::vector<std::string>{"Finansowy", "Finansowy", "Finansowy", "Finansowy", "Pozostałe",
                                               "Sprzedaży", "Zakupu", "R A Z E M"}));
}

TEST_F(Zestawienie, ABadRateOrAFailedReadLeavesNothingAndRestoresTheMonth)
{
    // A good run first, so that the table has rows and finding it empty after the bad rate means
    // something.
    ASSERT_EQ(zestaw->Licz(Rodzaj_Zestawienia::Do_Biezacego), Zestaw_Dzienniki::Wynik::Policzony);
    // "4,2x" begins like a number but must not be taken as 4,2. One such document is enough to
    // fail the whole run.
    Wykonaj(*baza, "update FJ_DOK3 set OPIS2 = ? where NUMEWI = ?", {Opis_Walutowy("4,2x"), Numewi(3, "Z", 2)});
    skrypt.Wyczysc_Pokazane();
    EXPECT_EQ(zestaw->Licz(Rodzaj_Zestawienia::Za_Miesiac), Zestaw_Dzienniki::Wynik::Blad);
    // The message identifies the document by month 3, type Z and number 2 and quotes the rate as
    // it was entered.
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{registration::Komunikat_Zlego_Kursu(3, "Z", 2, 0, "4,2x")});
    EXPECT_TRUE(zestaw->Tabela().empty());
    EXPECT_TRUE(skrypt.Dzwieki().empty());

    Wykonaj(*baza, "drop table FJ_ZAP2");
    skrypt.Wyczysc_Pokazane();
    // January to February meets the dropped table but leaves out March, where the bad rate still
    // stands, so the engine's error is the only message to expect.
    EXPECT_EQ(zestaw->Licz(Rodzaj_Zestawienia::Do_Poprzedniego), Zestaw_Dzienniki::Wynik::Blad);
    EXPECT_TRUE(zestaw->Tabela().empty());
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("FJ_ZAP2"), std::string::npos);
    EXPECT_TRUE(skrypt.Dzwieki().empty());

}

// No fixture here: the labels follow from the month and the shared state alone, without a
// database.
TEST(Nazwy_Zestawienia, ChoicesCaptionsAndLabels)
{
    EXPECT_EQ(ledger::Nazwy_Zakresow(3), (std::array<std::string, 2>{"od m-ca I do m-ca II", "od m-ca I do m-ca III"}));
    // For month 12 the ranges end at XI and XII; for month 1 both names are empty, as there is no
    // range to offer.
    EXPECT_EQ(ledger::Nazwy_Zakresow(12), (std::array<std::string, 2>{"od m-ca I do m-ca XI", "od m-ca I do m-ca XII"}));
    EXPECT_EQ(ledger::Nazwy_Zakresow(1), (std::array<std::string, 2>{}));

    core::Stan_Wspolny stan;
    // The year is kept with two digits and the labels write it in full, 24 as 2024.
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Tryb_Ksiegi = "B";
    // The period has two spaces before the year, while the window title below has one; the
    // comparisons are exact, so the spacing counts.
    EXPECT_EQ(ledger::Okres_Zestawienia(stan, Rodzaj_Zestawienia::Za_Miesiac), "Marzec  2024");
    EXPECT_EQ(ledger::Okres_Zestawienia(stan, Rodzaj_Zestawienia::Do_Poprzedniego),
              "od m-ca Styczeń do m-ca Luty  2024");
    EXPECT_EQ(ledger::Okres_Zestawienia(stan, Rodzaj_Zestawienia::Do_Biezacego),
              "od m-ca Styczeń do m-ca Marzec  2024");
    EXPECT_EQ(ledger::Bilan_Zestawienia(stan), "Konta Bilansowe");
    EXPECT_EQ(ledger::Tytul_Dziennikow(stan), "Zestawienie Dzienników" + std::string(18, ' ') + "Marzec 2024");
    EXPECT_EQ(ledger::Tytul_Eksportu_Zestawienia(stan), "Zestawienie Dzienników za okres Marzec  2024");
    stan.Tryb_Ksiegi = "P";
    EXPECT_EQ(ledger::Bilan_Zestawienia(stan), "Konta Pozabilansowe");
    stan.Miesiac_Ksiegowy = 1;
    // In January all three kinds give the same single-month label, since no range can be named.
    for (auto r : {Rodzaj_Zestawienia::Za_Miesiac, Rodzaj_Zestawienia::Do_Poprzedniego, Rodzaj_Zestawienia::Do_Biezacego})
        EXPECT_EQ(ledger::Okres_Zestawienia(stan, r), "Styczeń  2024");
}

TEST_F(Zestawienie, PrintAndExportCarryTheRowsAndTheChoiceOfTheRun)
{
    platform::os::Recorded_Desktop_Open otwarte;
    ASSERT_EQ(zestaw->Licz(Rodzaj_Zestawienia::Do_Biezacego), Zestaw_Dzienniki::Wynik::Policzony);
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("dzienniki"));
    ASSERT_TRUE(zestaw->Drukuj());
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    const auto& w = wydruki.Wydruki()[0];
    EXPECT_EQ(w.szablon, "KgDzien");
    EXPECT_EQ(w.orientacja, platform::report::Orientation::Landscape);
    // Seven journal rows and the total, which is printed as a row like the others.
    EXPECT_EQ(w.wiersze, 8);
    EXPECT_EQ(w.parametry.at("od"), "od m-ca Styczeń do m-ca Marzec  2024");
    EXPECT_EQ(w.parametry.at("bilan"), "Konta Bilansowe");
    EXPECT_EQ(w.parametry.at("firma"), "Gmina Testowa");
    EXPECT_EQ(w.parametry.at("osoba"), "Jan Nowak");
    EXPECT_NE(wydruki.Ostatni_Tekst().find("R A Z E M"), std::string::npos);

    const auto plik = zestaw->Eksportuj();
    ASSERT_TRUE(plik.has_value());
    // The export title names the system month alone, even after a run from January, and is left in
    // the shared state as well as in cell A1.
    EXPECT_EQ(stan.Tytul_Eksportu.str(), "Zestawienie Dzienników za okres Marzec  2024");
    const auto zeszyt = platform::spreadsheet::read_workbook(*plik);
    const auto& arkusz = zeszyt.sheets.at(0);
    EXPECT_EQ(arkusz.cell("A1")->text, stan.Tytul_Eksportu.str());
    std::vector<std::string> tytuly;
    // The headings stand in the row after the title. Columns are read from 0 up to the first
    // missing cell, so an extra or a lost column fails the comparison.
    for (int k = 0; arkusz.cell(2, k); ++k)
        tytuly.push_back(arkusz.cell(2, k)->text);
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Nazwa Dz.", "Konto wiodące", "[WN]", "[MA]"}));
}

}  // namespace
}  // namespace ledger_tests
