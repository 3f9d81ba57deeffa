// "BZ --> BO": the closing-balance file loaded into an empty opening balance in one transaction,
// bad lines skipped and reported, the button following the list.
#include "core/dictionary_editor.h"
#include "core/exchange_records.h"
#include "ledger/tform22.h"
#include "opening_balance_fixture.h"
#include "platform/text/text.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <clocale>
#include <locale>

namespace ledger_tests {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

// A row as the tests compare it; of the payment date it keeps just whether it is null.
struct Wiersz_BO {
    std::int64_t numzap;
    std::string konto;
    Money wn, ma, koro;
    std::string opis, nazwa1, nazwa2, nazwa3;
    bool bez_terminu;
    bool operator==(const Wiersz_BO&) const = default;
};

class Import_BO : public Bilans_Baza {
public:
    // Reads through the second connection, so it sees rows only once the import has committed
    // them.
    std::vector<Wiersz_BO> Bilans_Bazy()
    {
        std::vector<Wiersz_BO> w;
        db::Transaction tr(*druga);
        auto c = tr.query("select * from FJ_BIL order by NUMZAP");
        while (c.next())
            w.push_back({c["NUMZAP"].integer(), text::trim_right(c["KONTO"].text()), c["KWOWN"].money(),
                         c["KWOMA"].money(), c["KWORO"].money(), text::trim_right(c["OPIS"].text()),
                         text::trim_right(c["NAZWA1"].text()), text::trim_right(c["NAZWA2"].text()),
                         text::trim_right(c["NAZWA3"].text()), c["TERDAT"].is_null()});
        c.close();
        tr.commit();
        return w;
    }

    // The file of the table: lines 1 and 5 and 6 are good, 2, 3 and 4 bad.
    static std::vector<std::string> Linie_Tabeli()
    {
        // The defaults of Linia_BZBO make a good line, and the others are copies with a few fields
        // changed.
        Linia_BZBO l1;
        Linia_BZBO l2 = l1;
        l2.konto = "201/00001";
        // Thirteen blanks keep the line at its full length, so the empty amount is what makes it
        // bad.
        l2.wn = std::string(13, ' ');
        Linia_BZBO l3 = l1;
        // The file's amounts use a decimal point; a comma is refused whatever the locale.
        l3.wn = "12,50";
        std::string l4 = l1.Bajty();
        // Cuts the encoded line to 255 bytes, so the length check refuses it, not a field.
        l4.pop_back();
        Linia_BZBO l5 = l1;
        // A number, a KWORO or a date that cannot be read does not reject the line: it is stored
        // as number 2, with KWORO 0 and a null date.
        l5.numzap = "abcd";
        l5.konto = "201/00002";
        l5.wn = "0";
        l5.ma = "1234.56";
        l5.kworo = "x";
        l5.terdat = "99-99-99";
        Linia_BZBO l6 = l1;
        l6.konto = "402";
        l6.wn = "-7.5";
        return {l1.Bajty(), l2.Bajty(), l3.Bajty(), l4, l5.Bajty(), l6.Bajty()};
    }

    // Numbers run 1, 2, 3 without gaps for the skipped lines, and the file's own numbers are not
    // taken over. The default date "01-01-40" also ends as null.
    static std::vector<Wiersz_BO> Wczytane_Z_Tabeli()
    {
        const Money zero;
        return {
            {1, "130-01", Money::from_text("1000"), zero, zero, "Bilans Otwarcia 2025", "Rachunek bieżący", "", "", true},
            {2, "201/00002", zero, Money::from_text("1234.56"), zero, "Bilans Otwarcia 2025", "Rachunek bieżący", "", "",
             true},
            {3, "402", Money::from_text("-7.50"), zero, zero, "Bilans Otwarcia 2025", "Rachunek bieżący", "", "", true},
        };
    }
};

TEST_F(Import_BO, GoodLinesAreStoredAndBadOnesReported)
{
    Plik(Linie_Tabeli());
    ledger::TForm22 okno(*dm);
    QPushButton* bzbo = okno.Przycisk("BitBtn4");
    ASSERT_TRUE(bzbo->isEnabled());
    std::vector<int> pozycje;
    // Runs inside the click below, so it sees the window in the middle of the import.
    okno.Przy_Postepie = [&](int p) {
        pozycje.push_back(p);
        EXPECT_FALSE(bzbo->isEnabled());
        EXPECT_FALSE(okno.Przycisk("BitBtn12")->isEnabled());
    };
    bzbo->click();

    EXPECT_EQ(Bilans_Bazy(), Wczytane_Z_Tabeli());
    const std::string plik = (dm->Folder() / "BZBO.TXT").string();
    const std::string raport = "Wczytano pozycji: 3, pominięto błędnych wierszy: 3 ...!!!"
                               "\rBłędna wartość pola KWOWN w wierszu 2 pliku " + plik + ": '' ... !!!"
                               "\rBłędna wartość pola KWOWN w wierszu 3 pliku " + plik + ": '12,50' ... !!!"
                               "\rBłędna długość wiersza 4 pliku " + plik + " (oczekiwano 256 znaków i CR LF) ... !!!";
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{raport});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
    // The import button stays off since the balance now has rows, while the exit button comes
    // back.
    EXPECT_FALSE(bzbo->isEnabled());
    EXPECT_TRUE(okno.Przycisk("BitBtn12")->isEnabled());
    // Bad lines move the progress too: 0 at the start, 1 to 6 for the lines, 100 at the end.
    EXPECT_EQ(pozycje, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 100}));
    EXPECT_EQ(okno.Bilans().Tabela().count(), 3);
}

// A facet with a decimal comma, as a Polish desktop has it.
struct Przecinek : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// The blocks share one database and run in order: each leaves the table as the next one needs it.
TEST_F(Import_BO, OtherCases)
{
    {
        SCOPED_TRACE("a decimal comma in the C++ and C locales");
        Plik(Linie_Tabeli());
        // The locale owns the facet and deletes it, so there is no delete here.
        const std::locale poprzedni = std::locale::global(std::locale(std::locale::classic(), new Przecinek));
        // Copied into a string, because the text setlocale returns may change with the next call.
        const std::string c_poprzedni = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");  // where the system has it
        ledger::Bilans_Otwarcia bo(*dm);
        bo.Otworz();
        EXPECT_TRUE(bo.Wczytaj_BZBO());
        // Both locales are restored before the comparison, so later tests do not run with a
        // decimal comma.
        std::setlocale(LC_NUMERIC, c_poprzedni.c_str());
        std::locale::global(poprzedni);
        EXPECT_EQ(Bilans_Bazy(), Wczytane_Z_Tabeli());
        tests::Wykonaj(*druga, "delete from FJ_BIL");
        skrypt.Wyczysc_Pokazane();
    }
    {
        SCOPED_TRACE("a clean file, its last line without a line end, named in lower case");
        // With the upper-case file gone, the import has to find the lower-case name.
        std::filesystem::remove(dm->Folder() / "BZBO.TXT");
        const auto l = Linie_Tabeli();
        Plik({l[0], l[4], l[5]}, "bzbo.txt", false);
        ledger::Bilans_Otwarcia bo(*dm);
        bo.Otworz();
        EXPECT_TRUE(bo.Wczytaj_BZBO());
        EXPECT_EQ(Bilans_Bazy().size(), 3u);
        EXPECT_TRUE(skrypt.Teksty().empty());
        // A run without bad lines shows no message and plays another sound than a run with a
        // report.
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        tests::Wykonaj(*druga, "delete from FJ_BIL");
        skrypt.Wyczysc_Pokazane();
    }
    {
        SCOPED_TRACE("no file");
        std::filesystem::remove(dm->Folder() / "bzbo.txt");
        ledger::TForm22 okno(*dm);
        okno.Przycisk("BitBtn4")->click();
        // A missing file gives a message and no sound, and the button stays on for another try.
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_Brak_BZBO)});
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_TRUE(Bilans_Bazy().empty());
        EXPECT_TRUE(okno.Przycisk("BitBtn4")->isEnabled());
        skrypt.Wyczysc_Pokazane();
    }
    {
        SCOPED_TRACE("one transaction: another attachment sees nothing before the end");
        Plik(Linie_Tabeli());
        ledger::Bilans_Otwarcia bo(*dm);
        bo.Otworz();
        // Starts at -1 so that a callback that never gets to its fourth call cannot pass for a
        // count of 0.
        int widziane = -1;
        int krok = 0;
        EXPECT_TRUE(bo.Wczytaj_BZBO([&](int) {
            if (++krok == 4)  // 0, then lines 1, 2, 3
                widziane = int(tests::Liczba(*druga, "select count(*) from FJ_BIL"));
        }));
        EXPECT_EQ(widziane, 0);
        // These three rows are left in place on purpose: the next block needs a balance that is
        // not empty.
        EXPECT_EQ(Bilans_Bazy().size(), 3u);
        skrypt.Wyczysc_Pokazane();
    }
    {
        SCOPED_TRACE("a non-empty balance: nothing is read");
        ledger::Bilans_Otwarcia bo(*dm);
        bo.Otworz();
        EXPECT_FALSE(bo.Import_Mozliwy());
        // The method refuses by itself, so the disabled button is not the sole guard.
        EXPECT_FALSE(bo.Wczytaj_BZBO());
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_BO_Niepusty)});
        EXPECT_EQ(Bilans_Bazy().size(), 3u);
        ledger::TForm22 okno(*dm);
        EXPECT_FALSE(okno.Przycisk("BitBtn4")->isEnabled());
        tests::Wykonaj(*druga, "delete from FJ_BIL");
        skrypt.Wyczysc_Pokazane();
    }
}

TEST_F(Import_BO, ARefusedInsertIsReportedWithTheDatabaseText)
{
    // Comes before the ledger object, because Odmowa restarts the program and replaces `dm`.
    Odmowa("FJ_BIL", "insert", "402");
    Plik(Linie_Tabeli());
    ledger::Bilans_Otwarcia bo(*dm);
    bo.Otworz();
    EXPECT_TRUE(bo.Wczytaj_BZBO());
    // The refused row, 402, is the last expected one. The failed insert counts as a skipped line,
    // 2 + 4 = 6, and does not undo the rows before it.
    auto oczekiwane = Wczytane_Z_Tabeli();
    oczekiwane.pop_back();
    EXPECT_EQ(Bilans_Bazy(), oczekiwane);
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    const std::string raport = skrypt.Teksty().front();
    // rfind from position 0 asks whether the report begins with this text.
    EXPECT_EQ(raport.rfind("Wczytano pozycji: 2, pominięto błędnych wierszy: 4 ...!!!", 0), 0u) << raport;
    EXPECT_NE(raport.find("Nie można dopisać wiersza 6 pliku"), std::string::npos) << raport;
    EXPECT_NE(raport.find("Odmowa testowa 402"), std::string::npos) << raport;
}

TEST_F(Import_BO, AnEntryAddedInTheEditorTurnsTheButtonOff)
{
    ledger::TForm22 okno(*dm);
    ASSERT_TRUE(okno.Przycisk("BitBtn4")->isEnabled());
    Potem([](QDialog& d) {
        // The cast to a reference throws if another kind of window was opened, so a wrong window
        // cannot pass unnoticed.
        auto& e = dynamic_cast<core::Edytor_Slownika&>(d);
        e.Pole("KONTO")->setText("130");
        e.Pole("KWOWN")->setText("10");
        e.Przycisk_OK()->click();
        return e.result();
    });
    // Wstaw prepares the pending row that the editor then fills, so it must come first.
    okno.Wstaw();
    okno.Otworz_Edytor(true);
    EXPECT_EQ(okno.Bilans().Tabela().count(), 1);
    EXPECT_FALSE(okno.Przycisk("BitBtn4")->isEnabled());
    Plik(Linie_Tabeli());
    // A good file is there, so the refusal can come only from the entry just added.
    EXPECT_FALSE(okno.Bilans().Wczytaj_BZBO());
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_BO_Niepusty)});
    EXPECT_EQ(Bilans_Bazy().size(), 1u);
}

}  // namespace
}  // namespace ledger_tests
