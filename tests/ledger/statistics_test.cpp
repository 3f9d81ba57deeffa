// The statistical statements on a real database: the computation over FJ_OBR, the clearing at
// opening and choosing, the grid's edits and the rule editor TForm69, the definition files, the
// CIT-8 from the window, the print and the exports, and the window's run and smoke tests.
#include "layout_guard.h"
#include "ledger_fixture.h"

#include "core/dictionary_navigator.h"
#include "core/exchange_records.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "core/settings.h"
#include "ledger/ledger_menu.h"
#include "ledger/ledger_windows.h"
#include "ledger/statistics.h"
#include "ledger/statistics_files.h"
#include "ledger/tform37.h"
#include "ledger/tform68.h"
#include "ledger/tform69.h"
#include "platform/memtable/table_model.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ledger_tests {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;

// Delivers the key straight to the widget and returns once it has been handled, so the effect can
// be checked on the next line. Focus plays no part, and no key release follows.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

// Reads in binary, because the definition files are compared down to their CRLF line ends and
// single-byte letters.
std::string Czytaj(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Adds to the ledger fixture a small set of turnovers, and helpers that write and read statements
// directly in the tables. Tests can thus compare what the window shows with what the database
// holds.
class Baza_Statystyki : public Baza_Ksiegi {
protected:
    void SetUp() override
    {
        // Has to come first: the turnovers below are written to the database that the base fixture
        // sets up.
        Baza_Ksiegi::SetUp();
        // In each pair the first number is the period, 0 for the opening balance and 1 and up for
        // the months. The second is the side, 1 for debit (W in the rules) and 2 for credit (M).
        // Account 011-01 thus opens with 1000 and gets 200 more in month 1.
        Obrot("011-01", {{{0, 1}, "1000.00"}, {{1, 1}, "200.00"}});
        Obrot("020", {{{0, 1}, "50.00"}});
        Obrot("201-01", {{{0, 1}, "100.00"}});
        Obrot("202-01", {{{0, 2}, "30.00"}});
        // Every period has a different amount, so a sum shows which months it took in: 65 up to
        // month 3 and 105 up to month 4.
        Obrot("401", {{{0, 1}, "5.00"}, {{1, 1}, "10.00"}, {{2, 1}, "20.00"}, {{3, 1}, "30.00"}, {{4, 1}, "40.00"}});
        folder = tests::fresh_folder("statystyka");
        core::Zapisz_Ustawienia(core::Plik_Ustawien::JPK, {{"kodurz", "0611"}}, folder);
        stan.nip = "712-000-11-22";
        stan.nzwpe1 = "Zakład";
    }

public:
    // Statement nr keeps its positions in the odd table 2*nr-1 and its rules in the even table
    // 2*nr: statement 1 uses FJ_STA1 and FJ_STA2, statement 2 uses FJ_STA3 and FJ_STA4. Without
    // kwk the amount is stored as null, which is not the same as 0.
    void Pozycja(int nr, int lp, const std::string& tytul, const char* kwk = nullptr)
    {
        Wykonaj(*baza, "insert into FJ_STA" + std::to_string(2 * nr - 1) + " (LP, TYTUL, KWK) values (?, ?, ?)",
                {lp, tytul, kwk ? db::Param(K(kwk)) : db::Param()});
    }
    // The values go in unchecked, so a test can store rules with an unknown side, sign or kind.
    void Regula(int nr, int lp, const std::string& konto, const std::string& strona, const std::string& znak,
                const std::string& jak)
    {
        Wykonaj(*baza, "insert into FJ_STA" + std::to_string(2 * nr) + " (LP, KONTO, STRONA, ZNAK, JAK) values (?, ?, ?, ?, ?)",
                {lp, konto, strona, znak, jak});
    }
    // KWK as stored: "70.00", "null", "brak" for no position.
    std::string Kwota(int nr, int lp)
    {
        // Uses a transaction of its own for each call, so the answer comes from the database and
        // not from what a window holds in memory.
        db::Transaction tr(*baza);
        db::Cursor c = tr.query("select KWK from FJ_STA" + std::to_string(2 * nr - 1) + " where LP = ?", {lp});
        if (!c.next())
            return "brak";
        // Whole amounts come out without decimals, so 65.00 reads as "65".
        return c[0].is_null() ? "null" : core::Liczba_Z_Kropka(c[0].money());
    }
    // Each rule becomes one line, such as "7 401 W+O" for position 7, account 401, debit, added,
    // turnover.
    std::vector<std::string> Reguly(int nr)
    {
        std::vector<std::string> r;
        db::Transaction tr(*baza);
        for (const auto& g : ledger::Czytaj_Reguly_Zestawienia(tr, nr))
            r.push_back(std::to_string(g.lp) + " " + g.konto + " " + g.strona + g.znak + g.jak);
        return r;
    }
    // Each position becomes its number, title and amount, such as "9 Dziewiąta 0", with "null" for
    // an amount that has not been set.
    std::vector<std::string> Pozycje(int nr)
    {
        std::vector<std::string> r;
        db::Transaction tr(*baza);
        for (const auto& p : ledger::Czytaj_Pozycje_Zestawienia(tr, nr))
            r.push_back(std::to_string(p.lp) + " " + p.tytul + " " + (p.kwk ? core::Liczba_Z_Kropka(*p.kwk) : "null"));
        return r;
    }
    // A second attachment to the same database file: the other operator.
    std::unique_ptr<db::Database> Drugi()
    {
        // The path is asked from the open connection through the monitoring table, so the second
        // attachment is sure to reach the same file.
        db::Transaction tr(*baza);
        db::Cursor c = tr.query("select mon$database_name from mon$database");
        c.next();
        return db::Database::attach(tests::file_params(platform::text::trim(c[0].text())));
    }
    // Fixes today's date at 2023-03-31, which is the date in the names of the exported files. It
    // is independent of the accounting month, which the window shows as March 2022.
    std::unique_ptr<ledger::TForm68> Okno()
    {
        auto o = std::make_unique<ledger::TForm68>(*kontekst);
        o->Ustaw_Folder(folder);
        o->Dzisiaj = [] { return QDate(2023, 3, 31); };
        return o;
    }
    // Rows are looked up by position number because an edit of LP or a fresh read can change their
    // order. Gives -1 when no row has the number.
    int Wiersz(ledger::TForm68& okno, std::int64_t lp)
    {
        auto& t = okno.Pozycje();
        for (int i = 0; i < t.count(); ++i)
            if (t.row(i).value("LP") == platform::memtable::Value(lp))
                return i;
        return -1;
    }
    // Writes with the edit role, as typing in the grid does, so the window's own handling of an
    // edit takes part. Column 0 is the number, 1 the title and 2 the amount; model_column turns
    // these into the model's own columns.
    bool Wpisz(ledger::TForm68& okno, int wiersz, int kolumna, const char* tekst)
    {
        auto* m = okno.Model();
        return m->setData(m->index(wiersz, m->model_column(kolumna)), QString::fromUtf8(tekst), Qt::EditRole);
    }
    // Returns the displayed text, not the stored value: an amount of 65 reads as "65,00".
    std::string Komorka(ledger::TForm68& okno, int wiersz, int kolumna)
    {
        auto* m = okno.Model();
        return m->data(m->index(wiersz, m->model_column(kolumna))).toString().toStdString();
    }

    fs::path folder;
};

using Statystyka = Baza_Statystyki;

// Every case computes position 1 with its own rules, while position 2 keeps one fixed rule, so the
// two must not mix within a run.
TEST_F(Statystyka, ComputesEveryRuleKindExactly)
{
    struct Przypadek {
        std::vector<std::array<const char*, 4>> reguly;
        int miesiac;
        const char* kwota;
    };
    // Kind S takes the balance: 100 on 201 less 30 on 202 gives 70. Kind B takes the opening
    // balance of every account starting with the given digits: 1000 + 50 = 1050 for "0", the same
    // in month 1 and month 12. Kind O sums turnover with the opening amount up to the month: 5 +
    // 10 + 20 + 30 = 65. Rules with an unknown side, kind or sign add nothing, so only the 50 from
    // 020 remains. No rules give 0, and an account with an apostrophe matches nothing without an
    // SQL error.
    const Przypadek przypadki[] = {
        {{{"201", "W", "+", "S"}, {"202", "M", "-", "S"}}, 3, "70"},
        {{{"0", "W", "+", "B"}}, 1, "1050"},
        {{{"0", "W", "+", "B"}}, 12, "1050"},
        {{{"401", "W", "+", "O"}}, 3, "65"},
        {{{"401", "W", "+", "O"}}, 4, "105"},
        {{{"401", "X", "+", "O"}, {"401", "W", "+", "Q"}, {"401", "W", "*", "O"}, {"020", "W", "+", "B"}}, 3, "50"},
        {{}, 3, "0"},
        {{{"20'1", "W", "+", "S"}}, 3, "0"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.kwota);
        // Both tables are emptied so that neither rules nor amounts of the previous case can count
        // towards this one.
        Wykonaj(*baza, "delete from FJ_STA1");
        Wykonaj(*baza, "delete from FJ_STA2");
        Pozycja(1, 1, "Pozycja");
        // The old amount of 9.99 must be replaced by the computation and not added to.
        Pozycja(1, 2, "Inna", "9.99");
        Regula(1, 2, "011", "W", "+", "O");
        for (const auto& r : p.reguly)
            Regula(1, 1, r[0], r[1], r[2], r[3]);
        const auto wynik = ledger::Licz_Zestawienie(*baza, 1, p.miesiac);
        ASSERT_EQ(wynik.size(), 2u);
        // The result is checked twice, as returned to the caller and as stored in the table.
        EXPECT_EQ(core::Liczba_Z_Kropka(*wynik[0].kwk), p.kwota);
        EXPECT_EQ(Kwota(1, 1), p.kwota);
    }
    // The other position of the table came out of the same run: 011 debit turnover to month 3.
    EXPECT_EQ(Kwota(1, 2), "1200");
    // Months beyond 12 and statement numbers beyond 3 are refused with an exception and do not
    // reach the tables.
    EXPECT_THROW(ledger::Licz_Zestawienie(*baza, 1, 13), core::Blad);
    EXPECT_THROW(ledger::Tabele_Zestawienia_Nr(4), core::Blad);
}

// A computation that breaks off halfway must not leave some positions with new amounts and others
// with old ones.
TEST_F(Statystyka, AFailedReadShowsTheErrorAndKeepsEveryStoredAmount)
{
    Pozycja(1, 1, "A");
    Pozycja(1, 2, "B");
    Regula(1, 1, "401", "W", "+", "O");
    Regula(1, 2, "020", "W", "+", "B");
    auto okno = Okno();
    // Stores good amounts for month 3 first, 65 and 50, which the failed run later has to leave
    // alone.
    ASSERT_TRUE(okno->Start());
    EXPECT_TRUE(okno->Przeliczone());
    int wywolania = 0;
    // The wrapper stands between the computation and its reads. It passes the first rule on and
    // throws at the second, so one sum is already known when the failure comes.
    okno->Ustaw_Opakowanie_Sum([&](const ledger::Zrodlo_Sum_Reguly& zwykle, const ledger::Regula_Zestawienia& r) {
        if (++wywolania == 2)
            throw db::DbError(db::ErrorKind::Other, "awaria odczytu");
        return zwykle(r);
    });
    // With month 4 the sum for 401 would be 105, so an amount stored by the failed run could not
    // be mistaken for the old 65.
    okno->Miesiac()->setValue(4);
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(okno->Start());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("awaria odczytu"), std::string::npos);
    // Still the amounts for month 3: nothing of the broken run was written, not even the sum read
    // before the error.
    EXPECT_EQ(Kwota(1, 1), "65");
    EXPECT_EQ(Kwota(1, 2), "50");
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

// Stored amounts belong to the last computation, so opening the window or choosing a statement
// sets them to 0 until Start is run again.
TEST_F(Statystyka, OpeningAndChoosingZeroTheChosenStatementOnly)
{
    Pozycja(1, 1, "A");
    Regula(1, 1, "401", "W", "+", "O");
    Pozycja(2, 1, "B", "12.00");
    {
        auto okno = Okno();
        // The name with its blank takes 25 characters and 75 blanks follow, so the month begins
        // after exactly 100 characters.
        EXPECT_EQ(okno->windowTitle().toStdString(),
                  "Zestawienie Statystyczne " + std::string(100 - 25, ' ') + "Marzec 2022");
        EXPECT_EQ(okno->Miesiac()->value(), 3);
        EXPECT_TRUE(okno->Zalacznik()->isChecked());
        okno->Zalacznik()->setChecked(false);
        EXPECT_EQ(okno->Zalacznik()->text().toStdString(), "Bez CIT-8/O");
        okno->Zalacznik()->setChecked(true);
        EXPECT_EQ(okno->Zalacznik()->text().toStdString(), "Dodaj CIT-8/O");
        ASSERT_TRUE(okno->Start());
        EXPECT_EQ(Komorka(*okno, 0, 2), "65,00");
        EXPECT_EQ(Kwota(1, 1), "65");
        // Choosing statement 2 zeroes its amounts; statement 1's stay until it is chosen again.
        okno->Wybor(2)->setChecked(true);
        EXPECT_EQ(okno->Numer(), 2);
        EXPECT_FALSE(okno->Przeliczone());
        // The 12.00 stored for statement 2 is gone as soon as the statement is chosen, without any
        // computation.
        EXPECT_EQ(Kwota(2, 1), "0");
        EXPECT_EQ(Kwota(1, 1), "65");
        okno->Wybor(1)->setChecked(true);
        EXPECT_EQ(Kwota(1, 1), "0");
        // Fills the amounts again before the window goes away, so the 0 checked next can come only
        // from opening the new window.
        ASSERT_TRUE(okno->Start());
    }
    auto znowu = Okno();
    EXPECT_EQ(Kwota(1, 1), "0");
    // The database holds 0, but the grid shows an empty cell for it.
    EXPECT_EQ(Komorka(*znowu, 0, 2), "");
}

TEST_F(Statystyka, GridEditsMoveAndRemoveRules)
{
    Pozycja(1, 5, "Piąta");
    Regula(1, 5, "401", "W", "+", "O");
    Pozycja(1, 9, "Dziewiąta");
    auto okno = Okno();
    // Position 5 gets 65 from its rule; position 9 has no rules and gets 0. Both amounts show up
    // in the lists below.
    ASSERT_TRUE(okno->Start());
    // A title edit keeps the computation; renumbering 5 to 7 moves its rule and forgets it.
    EXPECT_TRUE(Wpisz(*okno, Wiersz(*okno, 5), 1, "Nowy tytuł"));
    EXPECT_TRUE(okno->Przeliczone());
    EXPECT_TRUE(Wpisz(*okno, Wiersz(*okno, 5), 0, "7"));
    EXPECT_FALSE(okno->Przeliczone());
    // The rule follows its position to the new number. Left at 5, it would belong to no position
    // and the amount of 7 would be lost at the next computation.
    EXPECT_EQ(Reguly(1), std::vector<std::string>{"7 401 W+O"});
    EXPECT_EQ(Pozycje(1), (std::vector<std::string>{"7 Nowy tytuł 65", "9 Dziewiąta 0"}));

    // Onto a taken number: the database's error, the typed row stays, nothing moves.
    skrypt.Ok();
    Wpisz(*okno, Wiersz(*okno, 7), 0, "9");
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(Reguly(1), std::vector<std::string>{"7 401 W+O"});
    // The grid keeps the 9 that was typed, although the database still has the position under 7.
    EXPECT_EQ(okno->Pozycje().row(0).value("LP"), platform::memtable::Value(std::int64_t(9)));
    // Reads the rows from the database again, which drops the refused edit. The steps below need
    // to find the position under 7.
    okno->Czytaj_Pozycje();

    // Deleting asks: No keeps the position and its rule, Yes removes both.
    skrypt.Wyczysc_Pokazane();
    // The answer is set before the deletion, because the question is asked and answered inside
    // Usun_Biezaca.
    skrypt.Nie();
    okno->Pozycje().move_to(Wiersz(*okno, 7));
    EXPECT_FALSE(okno->Usun_Biezaca());
    EXPECT_EQ(skrypt.Pokazane().at(0).tekst, "Czy napewno wykasować daną pozycję ?");
    EXPECT_EQ(skrypt.Pokazane().at(0).tytul, "Ważne Pytanie");
    EXPECT_EQ(Reguly(1).size(), 1u);
    skrypt.Tak();
    // Sets the current row again, since the deletion works on whichever row is current.
    okno->Pozycje().move_to(Wiersz(*okno, 7));
    EXPECT_TRUE(okno->Usun_Biezaca());
    // The rule goes together with its position, so a later position with the number 7 does not
    // inherit it.
    EXPECT_TRUE(Reguly(1).empty());
    EXPECT_EQ(Pozycje(1), std::vector<std::string>{"9 Dziewiąta 0"});

    // A new row is written once its number is typed; its amount stays empty.
    okno->Nawigacja(int(core::Akcja_Nawigatora::Dodaj));
    // The added row comes last in the grid.
    const int nowy = okno->Pozycje().count() - 1;
    EXPECT_TRUE(Wpisz(*okno, nowy, 1, "Nowa"));
    // The title alone is not enough: without a number the row stays in the grid and the table
    // still has one position.
    EXPECT_EQ(Pozycje(1).size(), 1u);
    EXPECT_TRUE(Wpisz(*okno, nowy, 0, "12"));
    // The amount is null and not 0, as no computation has covered this position yet.
    EXPECT_EQ(Pozycje(1), (std::vector<std::string>{"9 Dziewiąta 0", "12 Nowa null"}));
}

// The editor works on rows in memory and writes them when it is closed with Esc. Three cases
// follow: a changed set, an unchanged set, and a set the database refuses.
TEST_F(Statystyka, RuleEditorSavesOnEscOnly)
{
    Pozycja(1, 3, "Trzecia");
    Regula(1, 3, "700", "M", "+", "O");
    auto okno = Okno();
    okno->Pozycje().move_to(0);
    {
        // Typed lower case is stored upper case after Esc; the close box does nothing.
        ledger::TForm69 reguly(*kontekst, 1, 3);
        EXPECT_EQ(reguly.windowTitle().toStdString(), "Konta do pozycji Zestawienia Statystycznego");
        reguly.Nawigacja(int(core::Akcja_Nawigatora::Dodaj));
        auto* m = reguly.Model();
        // The added rule is the last row; the columns filled below start at 1, as column 0 is the
        // position number, which the editor sets itself.
        const int w = reguly.Reguly().count() - 1;
        const char* wartosci[] = {"201", "w", "+", "s"};
        for (int k = 0; k < 4; ++k)
            m->setData(m->index(w, m->model_column(k + 1)), QString::fromUtf8(wartosci[k]), Qt::EditRole);
        reguly.show();
        // Closing by the window frame is refused, so a user cannot leave the editor past the
        // saving that Esc does.
        EXPECT_FALSE(reguly.close());
        EXPECT_TRUE(reguly.isVisible());
        Nacisnij(&reguly, Qt::Key_Escape);
        EXPECT_FALSE(reguly.isVisible());
    }
    EXPECT_EQ(Reguly(1), (std::vector<std::string>{"3 201 W+S", "3 700 M+O"}));

    {
        // Esc without a change writes nothing: another operator's change survives.
        ledger::TForm69 reguly(*kontekst, 1, 3);
        // The other operator's rule is added after the editor has read its rows, so the editor
        // does not know about it.
        auto drugi = Drugi();
        {
            db::Transaction tr(*drugi);
            tr.execute("insert into FJ_STA2 (LP, KONTO, STRONA, ZNAK, JAK) values (3, '999', 'W', '+', 'O')");
            tr.commit();
        }
        // Ends the second connection before the editor closes, so that only its committed rule
        // remains in play.
        drugi->detach();
        reguly.show();
        Nacisnij(&reguly, Qt::Key_Escape);
        EXPECT_FALSE(reguly.isVisible());
    }
    // Two rules from the first case and the 999 of the other operator. Had the editor written its
    // own rows back, the 999 would have been lost.
    EXPECT_EQ(Reguly(1).size(), 3u);

    {
        // An exact duplicate: the database refuses it, the editor stays open with its rows.
        ledger::TForm69 reguly(*kontekst, 1, 3);
        // Repeats the rule 700 M+O that position 3 already has.
        reguly.Nawigacja(int(core::Akcja_Nawigatora::Dodaj));
        auto* m = reguly.Model();
        const int w = reguly.Reguly().count() - 1;
        const char* wartosci[] = {"700", "M", "+", "O"};
        for (int k = 0; k < 4; ++k)
            m->setData(m->index(w, m->model_column(k + 1)), QString::fromUtf8(wartosci[k]), Qt::EditRole);
        reguly.show();
        // Answers the error message that the refused save brings up.
        skrypt.Ok();
        EXPECT_FALSE(reguly.Zamknij());
        EXPECT_TRUE(reguly.isVisible());
        // Three rules that were read and the duplicate that was typed: the user can correct the
        // row instead of entering it again.
        EXPECT_EQ(reguly.Reguly().count(), 4);
        // The refused save leaves the stored rules complete, so replacing them is all or nothing.
        EXPECT_EQ(Reguly(1).size(), 3u);
    }
}

// Exports a statement to a pair of text files, damages the tables, imports the pair and expects
// the same definitions back. Then come imports and an export that must be refused without changing
// anything.
TEST_F(Statystyka, DefinitionFilesRoundTripAndRefusals)
{
    Pozycja(1, 1, "Przychody");
    Pozycja(1, 35, "Koszty uzyskania przychodów");
    Pozycja(1, 503, "Ulga");
    Regula(1, 1, "700", "M", "+", "O");
    Regula(1, 35, "4", "W", "+", "O");
    Regula(1, 503, "201-01", "W", "-", "S");
    auto okno = Okno();
    ASSERT_TRUE(okno->Start());
    ASSERT_TRUE(okno->Eksportuj_Do_Pliku());
    const fs::path stat = folder / "STAT";
    const std::string cr = "\r\n";
    // A line of positions has 3 characters for the number and 70 for the title, padded with
    // blanks: "Przychody" has 9 letters, so 61 blanks follow. The letter ó takes one byte, F3, so
    // characters and bytes agree and the columns stay aligned.
    EXPECT_EQ(Czytaj(stat / "STATA_2023-03-31.TXT"), "1  Przychody" + std::string(61, ' ') + cr +
                                                         "35 Koszty uzyskania przychod\xF3w" + std::string(43, ' ') + cr +
                                                         "503Ulga" + std::string(66, ' ') + cr);
    // A line of rules has 3 characters for the number, 25 for the account, and one each for side,
    // sign and kind: "201-01" takes 6, so 19 blanks follow.
    EXPECT_EQ(Czytaj(stat / "STATB_2023-03-31.TXT"), "1  700" + std::string(22, ' ') + "M+O" + cr + "35 4" +
                                                         std::string(24, ' ') + "W+O" + cr + "503201-01" +
                                                         std::string(19, ' ') + "W-S" + cr);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{
                                   "Uwaga, w katalogu programu księgowego : [" +
                                   fs::absolute(folder).lexically_normal().string() +
                                   "/STAT/]\rpowstały pliki typu TXT o nazwie :\r[STATA_2023-03-31.TXT]\r"
                                   "[STATB_2023-03-31.TXT]"});
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});

    // The files carry no amounts, so after the import every amount is null and the statement has
    // to be computed again.
    const std::vector<std::string> pozycje = {"1 Przychody null", "35 Koszty uzyskania przychodów null",
                                              "503 Ulga null"};
    const std::vector<std::string> reguly = Reguly(1);
    // Rules are removed and titles overwritten so that the import has to restore both; unchanged
    // tables would prove nothing.
    Wykonaj(*baza, "delete from FJ_STA2");
    Wykonaj(*baza, "update FJ_STA1 set TYTUL = 'x'");
    // The chosen name is lower case while its rules file keeps the name STATB in capitals, so the
    // partner has to be found without regard to case.
    skrypt.Wybierz_Plik((stat / "stata_2023-03-31.txt").string());
    // Found without regard to case: the chooser's name is the file itself here.
    fs::rename(stat / "STATA_2023-03-31.TXT", stat / "stata_2023-03-31.txt");
    ASSERT_TRUE(okno->Importuj_Z_Pliku());
    EXPECT_EQ(Pozycje(1), pozycje);
    EXPECT_EQ(Reguly(1), reguly);
    // New definitions make the old computation invalid, so the window forgets it.
    EXPECT_FALSE(okno->Przeliczone());
    EXPECT_EQ(okno->Pozycje().position(), 0);

    // Refusals leave positions and rules exactly as they were.
    const std::string a_ok = Czytaj(stat / "stata_2023-03-31.txt");
    // Writes a file into the STAT folder and returns its path, so a case below can create its file
    // and name it in one place.
    auto plik = [&](const std::string& nazwa, const std::string& tresc) {
        std::ofstream(stat / nazwa, std::ios::binary) << tresc;
        return (stat / nazwa).string();
    };
    struct Odmowa {
        std::string wybrany;
        std::string fragment;
    };
    // In order: a number that is not numeric, the rules file chosen instead of the positions, a
    // name that is not a STATA file, a positions file without its rules file, and a position
    // number given twice. The last one fails only at its second row, when the first may already
    // have been written, so the import has to undo it.
    const Odmowa odmowy[] = {
        {plik("STATA_2023-04-01.TXT", "1  A\r\na1 B\r\n"), "Błędna wartość pola LP w wierszu 2"},
        {(stat / "STATB_2023-03-31.TXT").string(), std::string(ledger::Komunikat_Wybierz_STATA)},
        {plik("notatki.TXT", "1  A\r\n"), std::string(ledger::Komunikat_Wybierz_STATA)},
        {plik("STATA_2023-04-02.TXT", a_ok), "Brak pliku reguł"},
        {plik("STATA_2023-04-03.TXT", "7  A\r\n7  B\r\n"), "Nie można dopisać wiersza 2 pliku"},
    };
    // Empty rules files for the first and last case, so that these fail for their own reason and
    // not for a missing partner. The file dated 2023-04-02 gets none on purpose.
    plik("STATB_2023-04-01.TXT", "");
    plik("STATB_2023-04-03.TXT", "");
    for (const Odmowa& o : odmowy) {
        SCOPED_TRACE(o.wybrany);
        skrypt.Wyczysc_Pokazane();
        skrypt.Wybierz_Plik(o.wybrany);
        EXPECT_FALSE(okno->Importuj_Z_Pliku());
        ASSERT_FALSE(skrypt.Pokazane().empty());
        // The last message is taken because the file chooser is recorded in the same list, ahead
        // of the error.
        EXPECT_NE(skrypt.Pokazane().back().tekst.find(o.fragment), std::string::npos) << skrypt.Pokazane().back().tekst;
        EXPECT_EQ(Pozycje(1), pozycje);
        EXPECT_EQ(Reguly(1), reguly);
    }
    // Cancelling the chooser ends the import as not done.
    skrypt.Anuluj_Wybor_Pliku();
    EXPECT_FALSE(okno->Importuj_Z_Pliku());

    // LP 1000 does not fit: the codec's refusal, the day's files stay.
    Pozycja(1, 1000, "Za duża");
    skrypt.Wyczysc_Pokazane();
    // Kept to show that the refusal comes before the day's rules file is overwritten.
    const std::string b_przed = Czytaj(stat / "STATB_2023-03-31.TXT");
    EXPECT_FALSE(okno->Eksportuj_Do_Pliku());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("nie mieści się w polu LP"), std::string::npos);
    EXPECT_EQ(Czytaj(stat / "STATB_2023-03-31.TXT"), b_przed);
}

// An editor may strip a line's end or save it with a bare LF. The missing kind then reads as
// empty, while a line without a number is an error, as it could not be tied to a position.
TEST(Definicje_Zestawienia, ALineCutShortReadsBlanks)
{
    const auto r = ledger::Dekoduj_Reguly_Zestawienia("1  700" + std::string(22, ' ') + "M+\n", "STATB.TXT");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (ledger::Regula_Zestawienia{1, "700", "M", "+", ""}));
    EXPECT_THROW(ledger::Dekoduj_Pozycje_Zestawienia("   Bez numeru\r\n", "STATA.TXT"), core::Blad);
}

// The export relies on the computation made in this very window and not on the amounts in the
// table. The test goes through the actions that keep this computation and those that make the
// window forget it.
TEST_F(Statystyka, CIT8FromTheWindowNeedsItsOwnComputation)
{
    Pozycja(1, 12, "Przychody");
    Regula(1, 12, "401", "W", "+", "O");
    auto okno = Okno();
    const fs::path plik = folder / "CIT" / "CIT8_2023-03-31.XML";
    // Before the first Start the export is refused with a message, and no file and no sound
    // follow.
    EXPECT_FALSE(okno->Eksportuj_CIT8());
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_Nie_Przeliczone)});
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_FALSE(fs::exists(plik));

    ASSERT_TRUE(okno->Start());
    // The other operator opens the statistics window meanwhile: the stored amounts go to 0.
    {
        auto drugi = Drugi();
        ledger::Zeruj_Kwoty_Zestawienia(*drugi, 1);
        drugi->detach();
    }
    // The table now holds 0 for the position, yet the file written next has 65, the amount this
    // window computed itself.
    EXPECT_EQ(Kwota(1, 12), "0");
    ASSERT_TRUE(okno->Eksportuj_CIT8());
    EXPECT_NE(Czytaj(plik).find("<P_12>65</P_12>"), std::string::npos);

    // A title edit keeps the computation; a refresh, a choice, a rules save or an import forget it.
    EXPECT_TRUE(Wpisz(*okno, 0, 1, "Przychody ogółem"));
    EXPECT_TRUE(okno->Eksportuj_CIT8());
    okno->Nawigacja(int(core::Akcja_Nawigatora::Odswiez));
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(okno->Eksportuj_CIT8());
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(ledger::Komunikat_Nie_Przeliczone)});
    ASSERT_TRUE(okno->Start());
    // Going to another statement and back is enough to lose the computation, since each choice
    // zeroes the stored amounts.
    okno->Wybor(2)->setChecked(true);
    okno->Wybor(1)->setChecked(true);
    EXPECT_FALSE(okno->Eksportuj_CIT8());
    ASSERT_TRUE(okno->Start());
    {
        // The handler receives the rule editor in place of its modal loop, so the test can act as
        // the user and return. The cast to a reference throws if another dialog turns up.
        core::Przechwytywanie_Okien przechwyt([](QDialog& d) {
            auto& r = dynamic_cast<ledger::TForm69&>(d);
            r.Nawigacja(int(core::Akcja_Nawigatora::Dodaj));
            auto* m = r.Model();
            // Row 1 is the added one, after the single rule the position already has.
            m->setData(m->index(1, m->model_column(1)), QStringLiteral("020"), Qt::EditRole);
            m->setData(m->index(1, m->model_column(2)), QStringLiteral("W"), Qt::EditRole);
            m->setData(m->index(1, m->model_column(3)), QStringLiteral("+"), Qt::EditRole);
            m->setData(m->index(1, m->model_column(4)), QStringLiteral("B"), Qt::EditRole);
            EXPECT_TRUE(r.Zamknij());
            return int(QDialog::Accepted);
        });
        okno->Konta();
        EXPECT_EQ(przechwyt.Liczba_Okien(), 1);
    }
    // The saved rule changes what the position should sum to, so the 65 computed earlier may no
    // longer be exported.
    EXPECT_FALSE(okno->Eksportuj_CIT8());
    ASSERT_TRUE(okno->Start());
    // Writes the pair of files that the import below reads. Even definitions identical to the
    // present ones make the window forget its computation.
    ASSERT_TRUE(okno->Eksportuj_Do_Pliku());
    skrypt.Wybierz_Plik((folder / "STAT" / "STATA_2023-03-31.TXT").string());
    ASSERT_TRUE(okno->Importuj_Z_Pliku());
    EXPECT_FALSE(okno->Eksportuj_CIT8());
}

TEST_F(Statystyka, PrintExportAndHelp)
{
    Pozycja(1, 1, "Przychody");
    Regula(1, 1, "401", "W", "+", "O");
    auto okno = Okno();
    ASSERT_TRUE(okno->Start());
    {
        // While this object lives, printouts are collected as files with their template and
        // parameters, so no printer is needed.
        core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("kgstat"));
        ASSERT_TRUE(okno->Drukuj());
        ASSERT_EQ(wydruki.Wydruki().size(), 1u);
        const auto& w = wydruki.Wydruki()[0];
        EXPECT_EQ(w.szablon, "KgStat");
        // Two blanks between month and year here, while the window title has one.
        EXPECT_EQ(w.parametry.at("od"), "Marzec  2022");
        EXPECT_EQ(w.wiersze, 1);
        const std::string tekst = Czytaj(w.plik);
        EXPECT_NE(tekst.find("Przychody"), std::string::npos);
        EXPECT_NE(tekst.find("65,00"), std::string::npos) << tekst;
    }
    {
        // Takes the place of the desktop's opener, so the export does not start a spreadsheet
        // program.
        platform::os::Recorded_Desktop_Open otwarte;
        const auto plik = okno->Eksportuj();
        ASSERT_TRUE(plik.has_value());
        const auto zeszyt = platform::spreadsheet::read_workbook(*plik);
        const auto* arkusz = zeszyt.sheet("Zestwienia Statystyczne");
        ASSERT_NE(arkusz, nullptr);
        EXPECT_EQ(arkusz->cell("A2")->text, "Zestwienia Statystyczne");
        EXPECT_EQ(arkusz->cell(3, 0)->text, "Lp");
        EXPECT_EQ(arkusz->cell(3, 1)->text, "Nazwa");
        EXPECT_EQ(arkusz->cell(3, 2)->text, "Kwota");
        EXPECT_EQ(arkusz->cell(3, 2)->fill_rgb, "FFFF00");
        // Nothing stands in the fourth column, so the export has exactly the three headed columns.
        EXPECT_EQ(arkusz->cell(3, 3), nullptr);
    }
    {
        platform::os::Recorded_Desktop_Open otwarte;
        EXPECT_FALSE(okno->Pomoc());
        EXPECT_EQ(skrypt.Teksty().back(), "Brak pliku pomocy --> Statystyka.docx");
        EXPECT_TRUE(otwarte.opened().empty());
        // Differs from the name in the message in both the first letter and the extension, so the
        // help file has to be found without regard to case.
        std::ofstream(folder / "statystyka.DOCX") << "x";
        EXPECT_TRUE(okno->Pomoc());
        ASSERT_EQ(otwarte.opened().size(), 1u);
        EXPECT_EQ(otwarte.opened()[0].filename(), "statystyka.DOCX");
    }
}

// Without a program to open the result the user should not be asked for a template first, so the
// opener is checked before the chooser appears.
TEST_F(Statystyka, TemplateButtonsCheckTheOpenerBeforeTheChooser)
{
    auto okno = Okno();
    {
        // Built with false, the recorder acts as a desktop that cannot open files. The list below
        // holds just the two errors, so no chooser was shown.
        platform::os::Recorded_Desktop_Open brak(false);
        EXPECT_FALSE(okno->Wypelnij_Szablon(false).has_value());
        EXPECT_FALSE(okno->Wypelnij_Szablon(true).has_value());
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Błąd! Nie udało się podłączyć do Excela.",
                                                              "Błąd! Nie udało się podłączyć do Worda."}));
    }
    platform::os::Recorded_Desktop_Open jest;
    skrypt.Wyczysc_Pokazane();
    skrypt.Anuluj_Wybor_Pliku();
    EXPECT_FALSE(okno->Wypelnij_Szablon(false).has_value());
    // The template folder is created even though the choice is cancelled, so the chooser has an
    // existing folder to start in.
    EXPECT_TRUE(fs::is_directory(folder / "OFFICE"));
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Wybor_Pliku_Otwarcia);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, (folder / "OFFICE").string());
    EXPECT_TRUE(jest.opened().empty());
}

// Goes the way a user does, from the menu button through the statistics window to the rule editor,
// and checks that the window cannot be operated or closed while it computes.
TEST_F(Statystyka, RunHoldsTheControlsAndSmokeWindows)
{
    Pozycja(1, 1, "A");
    Pozycja(1, 2, "B");
    Regula(1, 1, "401", "W", "+", "O");
    ledger::Zarejestruj_Okna_Ksiegi();
    ledger::TForm37 menu(*kontekst);
    EXPECT_TRUE(menu.Przycisk(ledger::Widok_Ksiegi::Statystyka)->isEnabled());
    int okna = 0;
    {
        // Modal windows opened by the menu are handed to this function, which does the user's part
        // and returns the dialog's result.
        core::Przechwytywanie_Okien przechwyt([&](QDialog& d) {
            auto* okno = dynamic_cast<ledger::TForm68*>(&d);
            // EXPECT with a return of its own is used because ASSERT returns without a value and
            // would not compile in a function that returns int.
            EXPECT_NE(okno, nullptr);
            if (!okno)
                return int(QDialog::Rejected);
            ++okna;
            okno->Ustaw_Folder(folder);
            int kroki = 0;
            QObject::connect(okno, &ledger::TForm68::postep, [&] {
                // The checks run on the first progress signal only, in the middle of the
                // computation. Esc is pressed there to show that it neither closes the window nor
                // stops the run.
                if (kroki++ == 0) {
                    EXPECT_TRUE(okno->Trwa());
                    EXPECT_FALSE(okno->Przycisk(1)->isEnabled());
                    EXPECT_FALSE(okno->Wybor(2)->isEnabled());
                    Nacisnij(okno, Qt::Key_Escape);
                }
            });
            okno->show();
            tests::Sprawdz_Uklad_Okna(okno);
            EXPECT_TRUE(okno->Start());
            // Without a single signal the checks in the handler would never have run and the test
            // would pass for nothing.
            EXPECT_GT(kroki, 0);
            EXPECT_TRUE(okno->isVisible());
            EXPECT_TRUE(okno->Przycisk(1)->isEnabled());
            // After the run the first position is current again, and it is the one the rule editor
            // opens on below.
            EXPECT_EQ(okno->Pozycje().position(), 0);
            {
                // TForm69 opens on the current position and closes by Esc.
                core::Przechwytywanie_Okien konta([&](QDialog& r) {
                    EXPECT_NE(dynamic_cast<ledger::TForm69*>(&r), nullptr);
                    r.show();
                    tests::Sprawdz_Uklad_Okna(&r);
                    Nacisnij(&r, Qt::Key_Escape);
                    EXPECT_FALSE(r.isVisible());
                    return int(QDialog::Accepted);
                });
                // The click opens the rule editor, which goes to the inner handler; the outer one
                // is still running at this point.
                okno->Przycisk(2)->click();
                EXPECT_EQ(konta.Liczba_Okien(), 1);
            }
            // The same key that had no effect during the computation closes the window once it is
            // idle.
            Nacisnij(okno, Qt::Key_Escape);
            EXPECT_FALSE(okno->isVisible());
            return int(QDialog::Rejected);
        });
        menu.Przycisk(ledger::Widok_Ksiegi::Statystyka)->click();
    }
    // Shows that the menu really opened the window, since otherwise none of the checks in the
    // handler would have run.
    EXPECT_EQ(okna, 1);
    ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Statystyka);
}

}  // namespace
}  // namespace ledger_tests
