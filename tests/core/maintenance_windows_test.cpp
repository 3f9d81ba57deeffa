// The maintenance windows of the technical menu: reindexing, data map and active operators.
#include "core/active_operators.h"
#include "core/data_map.h"
#include "core/journal_register.h"
#include "core/reindex_steps.h"
#include "core/reindexing.h"
#include "core/technical_windows.h"
#include "core/tform71.h"
#include "core/tform72.h"
#include "core/tform74.h"
#include "startup_fixture.h"
#include "layout_guard.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tests {
namespace {

// Drives the maintenance windows through their own widgets on a live database: a test prepares
// rows over the connection druga, clicks a button found by object name, then checks the widgets,
// the recorded messages and the stored data. SetUp starts one program as JAN; a test that needs
// another operator starts dm2 itself. Both programs report into the same script, skrypt, so its
// record has to be cleared before the action whose messages are counted. The windows work on a
// running data module and must be gone before TearDown ends it.
class Utrzymanie : public Start_Wbudowany {
protected:
    void SetUp() override
    {
        Start_Wbudowany::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so without this
        // check the program would be started on a half-built fixture.
        if (HasFatalFailure())
            return;
        dm = Uruchom("JAN");
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // The later program ends first, and both end before the base class takes down what they
        // run on.
        Zakoncz(dm2);
        Zakoncz(dm);
        Start_Wbudowany::TearDown();
    }
    // Reads the stored selectivity of an index, which for a unique-valued column is 1 divided by
    // the number of rows. An unknown name gives -1, a value no real statistic has. The new
    // transaction lets each call see what has been committed by then.
    double Statystyka(const std::string& indeks)
    {
        platform::db::Transaction tr(*druga);
        auto c = tr.query("select RDB$STATISTICS from RDB$INDICES where RDB$INDEX_NAME = ?", {indeks});
        return c.next() ? c[0].floating() : -1;
    }
    std::unique_ptr<core::TDataModule1> dm;
    std::unique_ptr<core::TDataModule1> dm2;
};

// ---- Reindexing ---------------------------------------------------------------------------------

TEST_F(Utrzymanie, ReindexingRunsEveryStepOnItsOwnAttachment)
{
    // NUMEWI runs from 1 to 200 without repeats, which is what makes 1/200 the selectivity
    // expected of PO_NEWI3 after the run.
    Wykonaj(*druga, "execute block as declare i integer = 1; begin while (i <= 200) do begin "
                    "insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, NUMEWI) values ('F', '101', :i, 1, :i); "
                    "i = i + 1; end end");
    // The program has used the March tables: a statement of its own stays prepared on them.
    platform::db::Transaction tr(dm->IBDatabase1());
    // The cursor is closed and the transaction committed, but the statement object lives to the
    // end of the test, so it is still prepared on the table while the reindexing runs.
    platform::db::Statement trzymany(tr, "select count(*) from FJ_DOK3 where NUMEWI = ?");
    trzymany.open(tr, {1}).close();
    tr.commit();
    const auto flop = Tekst(*druga, "select list(LP) from FJ_FLOP");

    core::TForm71 okno(*dm);
    std::vector<std::string> opisy;
    // One step seen with an enabled button, or with Trwa() false, turns this false for good. It
    // has to be sampled inside the signal, because the buttons are enabled again once the run is
    // over.
    bool zawsze_wylaczone = true;
    // Steps count from 1: at the first signal opisy is empty, so k must be 1.
    QObject::connect(&okno, &core::TForm71::Krok_Rozpoczety, [&](int k, const QString& opis) {
        EXPECT_EQ(k, int(opisy.size()) + 1);
        opisy.push_back(opis.toStdString());
        zawsze_wylaczone = zawsze_wylaczone && !okno.findChild<QPushButton*>("BitBtn1")->isEnabled() &&
                           !okno.findChild<QPushButton*>("BitBtn2")->isEnabled() && okno.Trwa();
    });
    okno.findChild<QPushButton*>("BitBtn1")->click();
    // The expected texts come from the program's own step list, so this checks that the steps all
    // run and in order, and needs no change when a step is added.
    std::vector<std::string> oczekiwane;
    for (const auto& k : core::Kroki_Reindeksacji())
        oczekiwane.push_back(k.opis);
    EXPECT_EQ(opisy, oczekiwane);
    EXPECT_TRUE(zawsze_wylaczone);
    EXPECT_EQ(okno.findChild<QProgressBar*>("ProgressBar1")->value(), 100);
    EXPECT_EQ(okno.findChild<QLineEdit*>("Edit1")->text(), "71");
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Reindeksacji)});
    EXPECT_TRUE(okno.findChild<QPushButton*>("BitBtn1")->isEnabled());
    // Counted over the whole database, so an index that a step switched off and did not switch on
    // again is found whatever its name.
    EXPECT_EQ(Liczba(*druga, "select count(*) from RDB$INDICES where RDB$INDEX_INACTIVE = 1"), 0);
    EXPECT_NEAR(Statystyka("PO_NEWI3"), 1.0 / 200, 1e-9);

    // The program's own attachment is untouched: its row, the count and its message listener.
    EXPECT_EQ(Tekst(*druga, "select list(LP) from FJ_FLOP"), flop);
    EXPECT_EQ(Liczba(*druga, "select ILE from FJ_BAZA"), 1);
    // Without this the wait below would end at once on the message left by the reindexing itself.
    skrypt.Wyczysc_Pokazane();
    Wykonaj(*druga, "insert into KOMUN_R (KONTO, NAZWA) values ('Ewa Żak', 'po reindeksacji')");
    EXPECT_TRUE(Czekaj_Az([&] { return !skrypt.Pokazane().empty(); }));
    // A timed-out wait does not stop the test, so this guards back() against an empty list.
    ASSERT_FALSE(skrypt.Teksty().empty());
    EXPECT_NE(skrypt.Teksty().back().find("po reindeksacji"), std::string::npos);
}

TEST_F(Utrzymanie, ReindexingFaults)
{
    // Another program connected: refused before any attachment is opened.
    Wykonaj(*druga, "update FJ_BAZA set ILE = 2 where LP = 1");
    const auto polaczenia = Liczba(*druga, "select count(*) from MON$ATTACHMENTS");
    {
        core::TForm71 okno(*dm);
        int kroki = 0;
        QObject::connect(&okno, &core::TForm71::Krok_Rozpoczety, [&] { ++kroki; });
        okno.findChild<QPushButton*>("BitBtn1")->click();
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Blokady)});
        EXPECT_EQ(kroki, 0);
        EXPECT_EQ(Liczba(*druga, "select count(*) from MON$ATTACHMENTS"), polaczenia);
    }
    // Back to one program, or the cases below would be refused before their first step.
    Wykonaj(*druga, "update FJ_BAZA set ILE = 1 where LP = 1");

    // "ALTER INDEX PO_NEWI3 ACTIVE" fails once, then twice.
    Wykonaj(*druga, "create exception E_TEST_INDEKS 'indeks zablokowany'");
    Wykonaj(*druga, "create sequence G_TEST_INDEKS");
    // The trigger lets deactivation through by its text and counts down on activation of this one
    // index. Starting from 1, the first attempt gets 0 and raises, the second gets -1 and passes;
    // starting from 2, the attempts get 1 and 0 and both raise. A sequence is not rolled back with
    // the failed statement, so the count survives the exception.
    Wykonaj(*druga, "create trigger T_TEST_INDEKS before alter index as begin "
                    "if (rdb$get_context('DDL_TRIGGER', 'OBJECT_NAME') = 'PO_NEWI3' and "
                    "rdb$get_context('DDL_TRIGGER', 'SQL_TEXT') not containing 'INACTIVE' and "
                    "gen_id(G_TEST_INDEKS, -1) >= 0) then exception E_TEST_INDEKS; end");
    // Pairs the number of failing activations with the state the index is left in: after one
    // failure a further attempt succeeds, after two it stays inactive.
    struct Przypadek {
        int porazki;
        bool nieaktywny;
    };
    for (const auto& p : {Przypadek{1, false}, Przypadek{2, true}}) {
        SCOPED_TRACE(p.porazki);
        // The case before has used the counter up, so each case sets its own start.
        Wykonaj(*druga, "alter sequence G_TEST_INDEKS restart with " + std::to_string(p.porazki));
        skrypt.Wyczysc_Pokazane();
        core::TForm71 okno(*dm);
        std::vector<int> kroki;
        QObject::connect(&okno, &core::TForm71::Krok_Rozpoczety, [&](int k, const QString&) { kroki.push_back(k); });
        okno.findChild<QPushButton*>("BitBtn1")->click();
        // The run stops at the failing step: step 3 is announced and nothing after it.
        EXPECT_EQ(kroki, (std::vector<int>{1, 2, 3}));
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        const std::string tekst = skrypt.Teksty()[0];
        EXPECT_NE(tekst.find("indeks zablokowany"), std::string::npos);
        // Compares two booleans, so the warning must be present when the index stays inactive and
        // absent when it was recovered.
        EXPECT_EQ(tekst.find("Indeks PO_NEWI3 pozostał nieaktywny ... !!!") != std::string::npos, p.nieaktywny);
        EXPECT_EQ(Liczba(*druga, "select RDB$INDEX_INACTIVE from RDB$INDICES where RDB$INDEX_NAME = 'PO_NEWI3'"),
                  p.nieaktywny ? 1 : 0);
        EXPECT_EQ(okno.findChild<QProgressBar*>("ProgressBar1")->value(), 0);
    }
    // The trigger goes first, so that it has no say in the activation that repairs what the second
    // case left.
    Wykonaj(*druga, "drop trigger T_TEST_INDEKS");
    Wykonaj(*druga, "alter index PO_NEWI3 active");
}

// ---- Data map -----------------------------------------------------------------------------------

TEST_F(Utrzymanie, DataMapCountsEveryTable)
{
    // Emptied first, so that a table without inserts below must show exactly 0.
    for (const auto& p : core::Pola_Mapy())
        Wykonaj(*druga, "delete from " + p.tabela);
    // Runs the statement ile times with 1 to ile bound to its single placeholder, which gives
    // every row a different value there.
    auto wstaw = [&](const std::string& sql, int ile) {
        for (int i = 1; i <= ile; ++i)
            Wykonaj(*druga, sql, {i});
    };
    wstaw("insert into FJ_ZPLK (KONTO) values (?)", 3);
    wstaw("insert into FJ_ROZR (KONTO) values (?)", 4);
    wstaw("insert into FJ_DKSI (TYPR, KONR) values ('I', ?)", 2);
    wstaw("insert into FJ_BIL (NUMZAP) values (?)", 1);
    wstaw("insert into FJ_OBR (KONTO) values (?)", 5);
    wstaw("insert into FJ_DOK3 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, NUMEWI) values ('F', '101', ?, 1, 0)", 2);
    wstaw("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA) values (1, ?, 'W')", 6);
    wstaw("insert into FJ_DOK12 (TYPREJ, KONTOW, NUMDOK, NUMPOZ, NUMEWI) values ('F', '101', ?, 1, 0)", 1);
    wstaw("insert into FJ_ZAP12 (NUMEWI, NUMPOZ, STRONA) values (1, ?, 'W')", 2);
    // Must agree with the inserts above; a mapped table missing here is expected to show 0.
    const std::map<std::string, int> ile = {{"FJ_ZPLK", 3}, {"FJ_ROZR", 4}, {"FJ_DKSI", 2}, {"FJ_BIL", 1},
                                            {"FJ_OBR", 5},  {"FJ_DOK3", 2}, {"FJ_ZAP3", 6}, {"FJ_DOK12", 1},
                                            {"FJ_ZAP12", 2}};
    auto tekst = [](core::TForm72& o, const std::string& tabela) {
        return o.findChild<QLineEdit*>(QString::fromStdString(tabela))->text().toStdString();
    };

    // The same data are counted under both settings: the figures must not change, while the
    // closing sound belongs to "N" alone.
    for (const char* obro : {"N", "T"}) {
        SCOPED_TRACE(obro);
        dm->Stan().Obro = obro;
        skrypt.Wyczysc_Pokazane();
        core::TForm72 okno(*dm);
        auto* pasek = okno.findChild<QProgressBar*>("ProgressBar1");
        std::vector<int> paski;
        // valueChanged fires on a change only, so a value set twice in a row is recorded once.
        QObject::connect(pasek, &QProgressBar::valueChanged, [&](int v) { paski.push_back(v); });
        okno.findChild<QPushButton*>("BitBtn1")->click();
        for (const auto& p : core::Pola_Mapy()) {
            const auto it = ile.find(p.tabela);
            EXPECT_EQ(tekst(okno, p.tabela), std::to_string(it == ile.end() ? 0 : it->second)) << p.tabela;
        }
        // Guards the index size() - 2, which would wrap around on a shorter list.
        ASSERT_GE(paski.size(), 2u);
        EXPECT_EQ(paski[paski.size() - 2], 97);
        EXPECT_EQ(paski.back(), 100);
        EXPECT_EQ(skrypt.Dzwieki(), std::string(obro) == "N" ? std::vector<std::string>{"notify.wav"}
                                                                 : std::vector<std::string>{});
    }
}

TEST_F(Utrzymanie, AFailingCountStopsTheMapWithNoSound)
{
    // On this test's own copy, before the program has touched the table.
    Wykonaj(*druga, "drop table FJ_OBR");
    // With this setting a completed map plays its sound, so the silence checked below is due to
    // the failure.
    dm->Stan().Obro = "N";
    skrypt.Wyczysc_Pokazane();
    core::TForm72 okno(*dm);
    okno.findChild<QPushButton*>("BitBtn1")->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    bool po = false;
    for (const auto& p : core::Pola_Mapy()) {
        // Turns true at FJ_OBR and stays so: fields before it must hold a count, that field and
        // the later ones must be blank. This relies on the list being in counting order.
        po = po || p.tabela == "FJ_OBR";
        EXPECT_EQ(okno.findChild<QLineEdit*>(QString::fromStdString(p.tabela))->text().isEmpty(), po) << p.tabela;
    }
}

// ---- Active operators ---------------------------------------------------------------------------

TEST_F(Utrzymanie, ActiveOperatorsAreListedAndMessaged)
{
    auto linie = [](core::TForm74& o) {
        std::vector<std::string> l;
        auto* lista = o.findChild<QListWidget*>("Memo1");
        for (int i = 0; i < lista->count(); ++i)
            l.push_back(lista->item(i)->text().toStdString());
        return l;
    };
    core::TForm74 okno(*dm);
    // The number starts after 53 characters: 12 for "1. Jan Nowak" plus 41 blanks. The second line
    // has 10 plus 43, with "Ż" counted as one character although it takes two bytes.
    EXPECT_EQ(linie(okno), std::vector<std::string>{"1. Jan Nowak" + std::string(41, ' ') + "17"});
    EXPECT_EQ(okno.windowTitle(), "Wykaz Aktywnych Operatorów --> 1");
    EXPECT_EQ(okno.findChild<QLineEdit*>("Edit1")->text(), "Proszę wyjść z programu księgowego !!!");

    dm2 = Uruchom("EWA");
    okno.findChild<QPushButton*>("BitBtn1")->click();
    ASSERT_EQ(linie(okno).size(), 2u);
    EXPECT_EQ(linie(okno)[1], "2. Ewa Żak" + std::string(43, ' ') + "0");
    EXPECT_EQ(okno.windowTitle(), "Wykaz Aktywnych Operatorów --> 2");

    // Below full rights: the field and the button are off, and the logic refuses too.
    {
        core::TForm74 ograniczone(*dm2);
        EXPECT_FALSE(ograniczone.findChild<QLineEdit*>("Edit1")->isEnabled());
        EXPECT_FALSE(ograniczone.findChild<QPushButton*>("BitBtn2")->isEnabled());
        skrypt.Wyczysc_Pokazane();
        // Called directly, because a click on the disabled button would never reach this check.
        EXPECT_FALSE(core::Wyslij_Komunikat_Operatorom(*dm2, "nie"));
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Uprawnien)});
        EXPECT_EQ(Liczba(*druga, "select count(*) from KOMUN_R"), 0);
    }

    // Full rights: one row under the operator's name; the other program shows it, the sender
    // its confirmation.
    skrypt.Wyczysc_Pokazane();
    okno.findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_EQ(Tekst(*druga, "select trim(KONTO) || '|' || trim(NAZWA) from KOMUN_R"),
              "Jan Nowak|Proszę wyjść z programu księgowego !!!");
    // Two boxes are due, the sender's confirmation and the message in the other program, and both
    // land in the same script.
    EXPECT_TRUE(Czekaj_Az([&] { return skrypt.Pokazane().size() >= 2; }));
    auto teksty = skrypt.Teksty();
    // The two programs may report in either order, so the texts are sorted before they are
    // compared.
    std::sort(teksty.begin(), teksty.end());
    EXPECT_EQ(teksty, (std::vector<std::string>{std::string(core::Komunikat_Wyslano),
                                                "Użytkownik Jan Nowak napisał: \r\rProszę wyjść z programu księgowego !!!"}));

    // The text is a value, never SQL; 201 typed characters keep 200.
    auto* tresc = okno.findChild<QLineEdit*>("Edit1");
    // The apostrophe would close a quoted literal if the text were pasted into the statement; the
    // count below finds it stored whole.
    tresc->setText("O'Brien'); delete from FJ_OBR; --");
    okno.findChild<QPushButton*>("BitBtn2")->click();
    tresc->setText(QString(201, QChar(u'ż')));
    EXPECT_EQ(tresc->text().size(), 200);
    okno.findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_EQ(Liczba(*druga, "select count(*) from KOMUN_R where NAZWA = 'O''Brien''); delete from FJ_OBR; --'"), 1);
    EXPECT_EQ(Liczba(*druga, "select char_length(trim(NAZWA)) from KOMUN_R where NAZWA starting with 'ż'"), 200);
    // Three sends with two boxes each make six. The result is not checked: the wait gives the last
    // messages time to arrive before the programs are ended.
    Czekaj_Az([&] { return skrypt.Pokazane().size() >= 6; }, 3000);
}

TEST_F(Utrzymanie, AFailedOperatorReadIsShownOnce)
{
    // The column divides by zero when it is evaluated, which makes the window's read of the
    // operators fail.
    Wykonaj(*druga, "alter table FJ_FLOP add ZLE computed by (1 / 0)");
    core::TForm74 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    // Lets the show and activation events be handled, since a second message could come from
    // there.
    QApplication::processEvents();
    okno.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(okno.findChild<QListWidget*>("Memo1")->count(), 0);
}

// ---- Registration with the technical menu -------------------------------------------------------

TEST_F(Utrzymanie, EveryWindowOpensOffscreen)
{
    // The three windows have no parent and exist together from the start of the loop; each is
    // deleted at the end of its own pass.
    for (QDialog* okno : std::initializer_list<QDialog*>{new core::TForm71(*dm), new core::TForm72(*dm),
                                                          new core::TForm74(*dm)}) {
        okno->show();
        tests::Sprawdz_Uklad_Okna(okno);
        QApplication::processEvents();
        EXPECT_TRUE(okno->isVisible()) << okno->objectName().toStdString();
        okno->reject();
        EXPECT_FALSE(okno->isVisible());
        delete okno;
    }
}

}  // namespace
}  // namespace tests
