// The yearly VAT-7 card TForm65 on a real embedded database with the seeded card: its rows and
// their months, where it opens, posts of the changed columns only, failures, clearing a month,
// closed books, refresh, and the way in from the VAT menu.
#include "core/dictionary_description.h"
#include "core/dictionary_navigator.h"
#include "core/shared_state.h"
#include "dictionaries_fixture.h"
#include "layout_guard.h"
#include "message_script.h"
#include "platform/memtable/table_model.h"
#include "test_support.h"
#include "vat/tform62.h"
#include "vat/tform64.h"
#include "vat/tform65.h"
#include "vat/vat7_card.h"
#include "vat/vat_menu.h"
#include "vat/vat_windows.h"
#include "window_helpers.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
using A = core::Akcja_Nawigatora;
using platform::Money;

// The card's current row as "B5".
std::string Biezacy(vat::TForm65& o)
{
    // Reads the table's current position, so the result follows the navigator as well as the
    // opening position.
    auto& t = o.Kartoteka().Tabela();
    return t.text("ROCZ") + std::to_string(t.integer("MIES"));
}

// Fixture with two attachments to one database file. The windows work on baza, while the tests
// change and read the card through druga, so druga sees a window's change once it is committed.
class Kartoteka_Roczna : public ::testing::Test {
protected:
    void SetUp() override
    {
        baza = tests::schema_database(&plik);
        // Needs the file that schema_database has just put in plik, so the order of these two
        // lines matters.
        druga = db::Database::attach(tests::file_params(plik));
        // Year 24 and month 5 give "Maj 2024" in the titles and make B5 the row the card should
        // open on.
        stan.Rok_Ksiegowy = 24;
        stan.Miesiac_Ksiegowy = 5;
        stan.Miesiac_Roboczy = 5;
        stan.Obro = "N";
    }

    // Runs one statement in its own committed transaction. A window already open keeps its loaded
    // values until it is refreshed.
    void Wykonaj(const std::string& sql, const db::Params& p = {})
    {
        db::Transaction tr(*druga);
        tr.execute(sql, p);
        tr.commit();
    }
    // Reads one amount in a fresh transaction. A null gives "null" and a missing row "none", so
    // neither can pass for a zero, which reads "0.00".
    std::string Kwota(const std::string& rocz, int mies, int n)
    {
        db::Transaction tr(*druga);
        auto c = tr.query("select DANE" + std::to_string(n) + " from FJ_VAT7 where ROCZ = ? and MIES = ?", {rocz, mies});
        return c.next() ? (c[0].is_null() ? "null" : c[0].text()) : "none";
    }
    std::vector<std::string> Wiersz(const std::string& rocz, int mies)
    {
        // Holds the 52 columns DANE19 to DANE70 in order, so DANEn stands at index n - 19; DANE31,
        // for example, is at 12.
        std::vector<std::string> w;
        for (int n = 19; n <= 70; ++n)
            w.push_back(Kwota(rocz, mies, n));
        return w;
    }
    // Types a value into the current row through the grid's model, as an operator would. The tests
    // call no separate save afterwards: a successful setData has already posted the value.
    static bool Wpisz(vat::TForm65& o, const std::string& kolumna, const char* tekst)
    {
        auto* model = static_cast<mt::TableModel*>(o.Siatka()->model());
        auto& t = o.Kartoteka().Tabela();
        // The table's column number is translated to the model's own before the index is built.
        const QModelIndex i = model->index(t.position(), model->model_column(t.require_column(kolumna)));
        o.Siatka()->setCurrentIndex(i);
        return model->setData(i, QString::fromUtf8(tekst));
    }
    // Gives the text the grid displays, with a decimal comma ("7,00"), whereas Kwota returns the
    // database's form with a point ("7.00").
    static std::string W_Siatce(vat::TForm65& o, const std::string& kolumna)
    {
        auto& t = o.Kartoteka().Tabela();
        return t.display_text(t.position(), t.require_column(kolumna));
    }

    std::filesystem::path plik;
    std::unique_ptr<db::Database> baza, druga;
    core::Stan_Wspolny stan;
    tests::Skrypt skrypt;
};

TEST_F(Kartoteka_Roczna, RowsMonthsAndWhereItOpens)
{
    {
        vat::TForm65 o(*baza, stan);
        EXPECT_EQ(o.windowTitle().toStdString(), "Kartoteka Roczna VAT-7" + std::string(53, ' ') + "Maj 2024");
        auto& t = o.Kartoteka().Tabela();
        std::vector<std::string> klucze;
        for (int i = 0; i < t.count(); ++i)
            klucze.push_back(t.row(i).text("ROCZ") + std::to_string(std::get<std::int64_t>(t.value(i, "MIES"))) + ":" +
                             t.display_text(i, t.require_column("MC")));
        // MC shows the calendar month. Rows 15 to 19 of the previous year stand for August to
        // December, that is MIES - 7, and B1 to B12 are the current year. The order is numeric:
        // B10 follows B9, not B1.
        EXPECT_EQ(klucze, (std::vector<std::string>{"A15:8", "A16:9", "A17:10", "A18:11", "A19:12", "B1:1", "B2:2",
                                                    "B3:3", "B4:4", "B5:5", "B6:6", "B7:7", "B8:8", "B9:9", "B10:10",
                                                    "B11:11", "B12:12"}));
        EXPECT_FALSE(t.column(t.require_column("ROCZ")).visible);
        EXPECT_EQ(t.display_text(0, t.require_column("DANE37")), "0,00");
        o.show();
        tests::Sprawdz_Uklad_Okna(&o);
        EXPECT_EQ(Biezacy(o), "B5");
        // The set of rows is fixed for the operator, so the navigator has no buttons for adding or
        // deleting.
        for (A a : {A::Dodaj, A::Usun})
            EXPECT_EQ(o.Nawigator()->Przycisk(a), nullptr);
    }
    // With the row of the accounting month gone, the card falls back to its first row. The block
    // above has already destroyed the first window, so this one loads the changed card.
    Wykonaj("delete from FJ_VAT7 where ROCZ = 'B' and MIES = 5");
    vat::TForm65 o(*baza, stan);
    o.show();
    EXPECT_EQ(Biezacy(o), "A15");
}

TEST_F(Kartoteka_Roczna, APostWritesOnlyTheChangedColumns)
{
    vat::TForm65 o(*baza, stan);
    o.show();
    // Committed after the window loaded its rows, so the window still holds the older DANE65. A
    // post that wrote the whole row would put that older value back over 150.
    Wykonaj("update FJ_VAT7 set DANE65 = 150 where ROCZ = 'B' and MIES = 5");  // another worksheet's write
    ASSERT_TRUE(Wpisz(o, "DANE37", "12,34"));
    EXPECT_EQ(Kwota("B", 5, 37), "12.34");
    EXPECT_EQ(Kwota("B", 5, 65), "150.00") << "the other operator's value survives";
    EXPECT_TRUE(skrypt.Pokazane().empty());

    // Refresh shows what the database holds now.
    Wykonaj("update FJ_VAT7 set DANE40 = 7 where ROCZ = 'B' and MIES = 5");
    o.Nawigacja(int(A::Odswiez));
    EXPECT_EQ(W_Siatce(o, "DANE40"), "7,00");
    EXPECT_EQ(W_Siatce(o, "DANE65"), "150,00");
}

TEST_F(Kartoteka_Roczna, AFailedPostKeepsTheTypedValueUntilCancel)
{
    Wykonaj("create exception VAT7_TEST 'karta odrzucona'");
    // The trigger rejects each update of the card, so the post fails inside the database and not
    // in the window's own checks.
    Wykonaj("create trigger VAT7_TEST_BU for FJ_VAT7 before update as begin exception VAT7_TEST; end");
    vat::TForm65 o(*baza, stan);
    o.show();
    Wpisz(o, "DANE37", "12,34");
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("karta odrzucona"), std::string::npos);
    EXPECT_EQ(Kwota("B", 5, 37), "0.00");
    // The typed value stays in the grid although the database still has 0.00, so the operator can
    // correct it or cancel.
    EXPECT_EQ(W_Siatce(o, "DANE37"), "12,34");
    EXPECT_EQ(Biezacy(o), "B5") << "the card stays on the row whose error was shown";
    // Leaving with an unposted change does not drop it silently. The window stays open until
    // Cofnij restores the old value, and then the same call closes it.
    o.Wyjdz();
    EXPECT_TRUE(o.isVisible()) << "a failed post keeps the window";
    o.Nawigacja(int(A::Cofnij));
    EXPECT_EQ(W_Siatce(o, "DANE37"), "0,00");
    o.Wyjdz();
    EXPECT_FALSE(o.isVisible());
}

TEST_F(Kartoteka_Roczna, ClearingAMonthIsOneChange)
{
    std::string set;
    // Builds "DANE19 = 1.11, DANE20 = 1.11" and so on up to DANE70, with no comma before the first
    // column.
    for (int n = 19; n <= 70; ++n)
        set += (n == 19 ? "" : ", ") + std::string("DANE") + std::to_string(n) + " = 1.11";
    // The neighbours B3 and B5 get amounts too, so a clear that reached beyond B4 would show.
    for (int m : {3, 4, 5})
        Wykonaj("update FJ_VAT7 set " + set + " where ROCZ = 'B' and MIES = ?", {m});
    const auto b3 = Wiersz("B", 3), b5 = Wiersz("B", 5);
    {
        vat::TForm65 o(*baza, stan);
        o.show();
        o.Nawigacja(int(A::Poprzedni));
        ASSERT_EQ(Biezacy(o), "B4");
        // Clears the month at once, with no question or message, and commits it: the next check
        // reads the zeros through the other attachment.
        o.findChild<QPushButton*>("BitBtn1")->click();
        EXPECT_TRUE(skrypt.Pokazane().empty());
        EXPECT_EQ(Wiersz("B", 4), std::vector<std::string>(52, "0.00"));
        EXPECT_EQ(W_Siatce(o, "DANE65"), "0,00");
        EXPECT_EQ(Wiersz("B", 3), b3);
        EXPECT_EQ(Wiersz("B", 5), b5);
    }
    {
        SCOPED_TRACE("a failing update changes nothing");
        Wykonaj("update FJ_VAT7 set " + set + " where ROCZ = 'B' and MIES = 3");
        // Through the window's own attachment, which has already loaded the card's triggers.
        for (const char* ddl : {"create exception VAT7_TEST 'karta odrzucona'",
                                "create trigger VAT7_TEST_BU for FJ_VAT7 before update as begin exception VAT7_TEST; end"}) {
            db::Transaction tr(*baza);
            tr.execute(ddl);
            tr.commit();
        }
        vat::TForm65 o(*baza, stan);
        o.show();
        // Two steps back from B5, the opening row, lead to B3.
        o.Nawigacja(int(A::Poprzedni));
        o.Nawigacja(int(A::Poprzedni));
        ASSERT_EQ(Biezacy(o), "B3");
        o.findChild<QPushButton*>("BitBtn1")->click();
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        // After the failure both the database and the grid keep the old amounts, so neither shows
        // a half-cleared month.
        EXPECT_EQ(Wiersz("B", 3), b3) << "B3 keeps its 52 values";
        EXPECT_EQ(W_Siatce(o, "DANE65"), "1,11");
    }

    // May's worksheet carries April's cleared surplus.
    vat::TForm64 arkusz(*baza, stan);
    // Row 2 of the May worksheet comes from DANE65 of the month before. That was 1.11 in B4 until
    // the clear above, so a zero here shows that the clear reaches the next declaration.
    arkusz.findChild<QSpinBox*>("SpinEdit1")->setValue(5);
    arkusz.Start();
    EXPECT_EQ(vat::Kwoty_Z_Tabeli(arkusz.Arkusz().Tabela()).V(2), Money());
}

TEST_F(Kartoteka_Roczna, ClosedBooksOnlyMoveAndRefresh)
{
    // May 2024 lies before this date, so its books count as closed. The value carries blanks at
    // both ends and must still be read as a date.
    stan.Setup.d2 = " 2024-12-31 ";
    vat::TForm65 o(*baza, stan);
    o.show();
    auto* model = o.Siatka()->model();
    const QModelIndex i = model->index(0, 3);
    EXPECT_FALSE(model->flags(i) & Qt::ItemIsEditable);
    // These buttons are absent rather than disabled, so Przycisk returns a null pointer for them.
    for (A a : {A::Edycja, A::Zapisz, A::Cofnij})
        EXPECT_EQ(o.Nawigator()->Przycisk(a), nullptr);
    EXPECT_NE(o.Nawigator()->Przycisk(A::Odswiez), nullptr);
    const auto przed = Wiersz("B", 5);
    // Written behind the window's back with a non-zero amount. Had the click below cleared the
    // month, DANE30 would read 0.00 instead of 3.00.
    Wykonaj("update FJ_VAT7 set DANE30 = 3 where ROCZ = 'B' and MIES = 5");
    o.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{tests::Komunikat_Zamkniecia});
    EXPECT_EQ(Kwota("B", 5, 30), "3.00");
    EXPECT_EQ(Kwota("B", 5, 31), przed[31 - 19]);
}

class Menu_Kartoteki : public tests::Slowniki_Baza {
protected:
    void SetUp() override
    {
        Slowniki_Baza::SetUp();
        // Makes the VAT windows available to the menu. The registration lives outside the fixture,
        // so TearDown has to take it back.
        vat::Zarejestruj_Okna_VAT();
    }
    void TearDown() override
    {
        for (auto o : {vat::Okno_VAT::Deklaracja, vat::Okno_VAT::Kartoteka_Roczna})
            vat::Usun_Okno_VAT(o);
        Slowniki_Baza::TearDown();
    }
};

TEST_F(Menu_Kartoteki, TheMenuOpensTheCardAndEscClosesIt)
{
    dm->Stan().Miesiac_Ksiegowy = 5;
    dm->Stan().Rok_Ksiegowy = 24;
    vat::TForm62 menu(*dm);
    menu.show();
    ASSERT_TRUE(menu.Przycisk("BitBtn3")->isEnabled());
    tests::Okna okna;
    // The reaction must be queued before the click below, because it drives the dialog that the
    // click opens.
    okna.Potem([&](QDialog& d) {
        auto& o = tests::Jako<vat::TForm65>(d);
        o.show();
        EXPECT_EQ(Biezacy(o), "B5");
        tests::Nacisnij(&o, Qt::Key_Escape);
        EXPECT_FALSE(o.isVisible());
        return o.result();
    });
    menu.Przycisk("BitBtn3")->click();
    // Without this check the test would pass even if the menu opened nothing, since the
    // expectations in the callback would never run.
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
}

}  // namespace
