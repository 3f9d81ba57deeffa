// The public-bulletin list over the bulletin fixture: the rows of each kind of selection, their
// receipt dates, type names and amounts, typed text that is only data, the export's header and
// columns, and a failed read.
#include "ledger/bulletin_export.h"

#include "bulletin_fixture.h"
#include "core/print_service.h"
#include "platform/memtable/format.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"

namespace ledger_tests {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using ledger::Eksport_BIP;
using ledger::Rodzaj_Wyboru;

// A row as "lp: receipt date | document number | gross amount (as the grid shows it)".
std::vector<std::string> Wiersze(const mt::Table& t)
{
    std::vector<std::string> w;
    for (int r = 0; r < t.count(); ++r) {
        // Values are read as the grid formats them, so an amount comes out as "1 230,00"; trimming
        // removes padding that would upset the comparison.
        auto pokaz = [&](const char* pole) { return text::trim(t.display_text(r, t.require_column(pole))); };
        w.push_back(pokaz("lp") + ": " + pokaz("dokdat") + " | " + pokaz("ndok") + " | " + pokaz("k_ma"));
    }
    return w;
}

class BIP : public Baza_BIP {
protected:
    void SetUp() override
    {
        // The base setup has to run first because the export object is built on the context it
        // provides. As a member of the derived class, that object is also destroyed before the
        // base's members.
        Baza_BIP::SetUp();
        stan.Tryb_Ksiegi = "P";
        bip = std::make_unique<Eksport_BIP>(*kontekst);
    }
    std::unique_ptr<Eksport_BIP> bip;
};

TEST_F(BIP, RowsOfEachKindOfSelection)
{
    struct Przypadek {
        Rodzaj_Wyboru rodzaj;
        const char* tekst;
        // The trailing underscore is there because "do" is a C++ keyword; od and do_ are the first
        // and last month, both included.
        int od, do_;
        std::vector<std::string> wiersze;
    };
    // Account text works as a prefix: "913" finds 913-01 and 9130, while " 913-0 " is trimmed and
    // loses the 9130 row. Quotes, "%" and "_" match literally and so find nothing. Months in
    // reverse order, 3 to 2, give an empty list and not an error. The number lp is not the row's
    // position, as the gap at 3 shows.
    const Przypadek przypadki[] = {
        {Rodzaj_Wyboru::Konto, "913", 2, 3,
         {"1: 2024-02-05 | U/1/2024 | 1 230,00", "2:  | U/2/2024 | 0,00", "4:  | U/2/2024 | 500,00",
          "5:  | U/3/2024 | 75,00"}},
        {Rodzaj_Wyboru::Typ, "FV", 2, 3,
         {"1: 2024-02-07 | FV/1/2024 | 300,00", "2: 2024-03-04 | FV/2/2024 | 100,00",
          "4: 2024-03-20 | FV/4/2024 | 45,00"}},
        {Rodzaj_Wyboru::Konto, " 913-0 ", 2, 3,
         {"1: 2024-02-05 | U/1/2024 | 1 230,00", "2:  | U/2/2024 | 0,00", "4:  | U/2/2024 | 500,00"}},
        {Rodzaj_Wyboru::Konto, "913' or '1'='1", 2, 3, {}},
        {Rodzaj_Wyboru::Konto, "9%", 2, 3, {}},
        {Rodzaj_Wyboru::Typ, "F_", 2, 3, {}},
        {Rodzaj_Wyboru::Konto, "913", 3, 2, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        skrypt.Wyczysc_Pokazane();
        // Znaleziony means that the search ran, not that it found rows; four of these cases return
        // it with an empty list.
        ASSERT_EQ(bip->Start({p.rodzaj, p.tekst, p.od, p.do_}), Eksport_BIP::Wynik::Znaleziony);
        EXPECT_EQ(Wiersze(bip->Tabela()), p.wiersze);
        EXPECT_TRUE(skrypt.Teksty().empty());
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
        // The trimmed text is stored here for both kinds of selection, so after a search by type
        // this field holds the type and not an account.
        EXPECT_EQ(stan.Konto_Biezace.str(), text::trim(p.tekst));
    }

    // The whole of a row by account, and the debit line of U/2/2024.
    ASSERT_EQ(bip->Start({Rodzaj_Wyboru::Konto, "913", 2, 3}), Eksport_BIP::Wynik::Znaleziony);
    // The reference stays bound to the list that later Start calls refill, so t and the lambda
    // below show the newest result without being fetched again.
    const mt::Table& t = bip->Tabela();
    auto pole = [&](int r, const char* nazwa) { return text::trim(t.display_text(r, t.require_column(nazwa))); };
    EXPECT_EQ(pole(0, "nazwadok"), "Umowa zlecenia i o d");
    EXPECT_EQ(pole(0, "opis"), "Umowa na remont");
    EXPECT_EQ(pole(0, "knaz"), "Firma Alfa");
    EXPECT_EQ(pole(0, "kadr"), "ul. Polna 5 20-001 Lublin");
    EXPECT_EQ(pole(0, "kont"), "913-01");
    EXPECT_EQ(pole(0, "tkon"), ".");
    EXPECT_EQ(pole(0, "trej"), "P");
    EXPECT_EQ(pole(0, "mies"), "2");
    EXPECT_EQ(pole(0, "data"), "12");
    EXPECT_EQ(pole(0, "tdok"), "UM");
    // Row 1 is the debit line: its 20,00 is in k_wn, which is why the gross amount taken from k_ma
    // reads 0,00 in the list above.
    EXPECT_EQ(pole(1, "k_wn"), "20,00");
    EXPECT_EQ(pole(1, "kont"), "913-01");
    EXPECT_EQ(pole(3, "kont"), "9130");

    // By type: the name of the type, the contractor, the account of the last entry.
    ASSERT_EQ(bip->Start({Rodzaj_Wyboru::Typ, "fv", 2, 2}), Eksport_BIP::Wynik::Znaleziony);
    EXPECT_EQ(Wiersze(t), std::vector<std::string>{});
    ASSERT_EQ(bip->Start({Rodzaj_Wyboru::Typ, "FV", 2, 2}), Eksport_BIP::Wynik::Znaleziony);
    ASSERT_EQ(t.count(), 1);
    EXPECT_EQ(pole(0, "nazwadok"), "Faktura VAT");
    EXPECT_EQ(pole(0, "knaz"), "Firma Alfa");
    EXPECT_EQ(pole(0, "k_wn"), "0,00");
    EXPECT_EQ(pole(0, "kont"), "300/01");

    // An empty text selects nothing and keeps the list.
    EXPECT_EQ(bip->Start({Rodzaj_Wyboru::Typ, "  ", 2, 3}), Eksport_BIP::Wynik::Pominiety);
    EXPECT_EQ(t.count(), 1);
}

TEST_F(BIP, ExportHeaderColumnsAndAmounts)
{
    platform::os::Recorded_Desktop_Open otwarte;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("bip_eksport"));  // the preview goes to a file
    ASSERT_EQ(bip->Start({Rodzaj_Wyboru::Konto, "913", 2, 3}), Eksport_BIP::Wynik::Znaleziony);
    const auto plik = bip->Eksportuj_Nowe(false);
    ASSERT_TRUE(plik.has_value());
    const auto zeszyt = platform::spreadsheet::read_workbook(*plik);
    const auto* arkusz = zeszyt.sheet("Export do BIP");
    ASSERT_NE(arkusz, nullptr);
    EXPECT_EQ(arkusz->cell("A2")->text, "Gmina Testowa   Export do BIP za okres od Luty  2024  do Marzec  2024");
    auto tytuly = [](const platform::spreadsheet::SheetInfo& a) {
        std::vector<std::string> t;
        // Rows and columns count from 0 here, so row 3 is the sheet's fourth row. Reading stops at
        // the first missing cell, which makes the number of columns part of the comparison.
        for (int k = 0; a.cell(3, k); ++k)
            t.push_back(a.cell(3, k)->text);
        return t;
    };
    EXPECT_EQ(tytuly(*arkusz), (std::vector<std::string>{"Lp", "Data wpływu", "Typ Dokumentu", "Nr dokumentu",
                                                         "Kwota Brutto", "Opis dokumentu", "Nazwa Kontrahenta",
                                                         "Adres Kontrahenta"}));
    // Four rows down to the titles plus four documents make 8, so the data occupies rows 4 to 7.
    EXPECT_EQ(arkusz->row_count(), 8);
    const double kwoty[] = {1230, 0, 500, 75};
    for (int r = 4; r < 8; ++r) {
        ASSERT_NE(arkusz->cell(r, 4), nullptr);
        // Amounts must arrive as numbers and not as formatted text, so that the sheet can
        // calculate with them. Column 4 is the gross amount.
        EXPECT_EQ(arkusz->cell(r, 4)->kind, platform::spreadsheet::CellInfo::Kind::Number);
        EXPECT_EQ(arkusz->cell(r, 4)->number, kwoty[r - 4]);
    }

    ASSERT_EQ(bip->Start({Rodzaj_Wyboru::Typ, "FV", 3, 3}), Eksport_BIP::Wynik::Znaleziony);
    const auto z_podgladem = bip->Eksportuj_Nowe(true);
    ASSERT_TRUE(z_podgladem.has_value());
    const auto drugi = platform::spreadsheet::read_workbook(*z_podgladem);
    const auto& a = drugi.sheets.at(0);
    // When both months are the same the heading names one month, without "od" and "do". This
    // selection by type also has seven columns, without the contractor's address.
    EXPECT_EQ(a.cell("A2")->text, "Gmina Testowa   Export do BIP za okres Marzec  2024");
    EXPECT_EQ(tytuly(a), (std::vector<std::string>{"Lp", "Data wpływu", "Typ Dokumentu", "Nr dokumentu",
                                                   "Kwota Brutto", "Opis dokumentu", "Nazwa Kontrahenta"}));
    EXPECT_EQ(a.orientation, "landscape");
    EXPECT_TRUE(a.print_gridlines);
}

TEST_F(BIP, AFailedMonthReadEmptiesTheList)
{
    // Both kinds are first shown to return rows, so the failures further down come from the
    // dropped table and not from a selection that never matched.
    for (Rodzaj_Wyboru rodzaj : {Rodzaj_Wyboru::Konto, Rodzaj_Wyboru::Typ}) {
        const char* tekst = rodzaj == Rodzaj_Wyboru::Konto ? "913" : "FV";
        ASSERT_EQ(bip->Start({rodzaj, tekst, 2, 3}), Eksport_BIP::Wynik::Znaleziony);
        ASSERT_FALSE(bip->Tabela().empty());
    }
    // Nothing after this line can read months successfully. The list still holds the "FV" rows
    // here, so the first failing search has something to empty.
    Wykonaj(*baza, "drop table FJ_ZAP2");
    for (Rodzaj_Wyboru rodzaj : {Rodzaj_Wyboru::Konto, Rodzaj_Wyboru::Typ}) {
        skrypt.Wyczysc_Pokazane();
        const char* tekst = rodzaj == Rodzaj_Wyboru::Konto ? "913" : "FV";
        EXPECT_EQ(bip->Start({rodzaj, tekst, 2, 3}), Eksport_BIP::Wynik::Blad);
        // A failed read must not leave old or partial rows that could be taken for the new result.
        // The working month still reads 3, and the user gets one database error without a sound.
        EXPECT_TRUE(bip->Tabela().empty());
        EXPECT_EQ(stan.Miesiac_Roboczy, 3);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
    }
}

}  // namespace
}  // namespace ledger_tests
