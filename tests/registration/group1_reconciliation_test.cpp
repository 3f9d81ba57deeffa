// The group-1 reconciliation of the unit's own cash and bank accounts, its window TForm43, and the
// leading-account list TForm28 running the bank statement files and opening the reconciliation.
#include "core/print_service.h"
#include "platform/text/text.h"
#include "registration/group1_reconciliation.h"
#include "registration/journal_list.h"
#include "registration/journal_windows.h"
#include "registration/jpk_wb_start.h"
#include "registration/tform28.h"
#include "registration/tform43.h"

#include "books_fixture.h"
#include "chooser_fixture.h"
#include "save_helpers.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
namespace text = platform::text;
namespace mt = platform::memtable;
using registration::TForm28;
using registration::TForm43;

// The books: 101 and 130 whole accounts, 131 positions 01 and 02, 139 outside the group; journals
// F/101, F/130 and F/131/01.
void Przygotuj(tests::Ksiegi& k)
{
    // Both rows go in before Otworz_Zapytania, so the checking queries are opened on books that
    // already hold account 131 and journal F/131/01. The ASSERT_TRUE below returns from this
    // helper only; the calling test carries on after a failure here.
    k.Wykonaj("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) "
              "values ('131', 'Rachunki pomocnicze', '1', 'B', 1, 'A')");
    k.Wykonaj("insert into FJ_DKSI (TYPR, KONR, NAZW, BLOK) values ('F', '131/01', 'Pomocniczy', 'N')");
    ASSERT_TRUE(k.sprawdzanie.Otworz_Zapytania(*k.baza));
}

using Wiersz = std::vector<std::string>;  // first column, second column, kwown, kwoma as displayed

// Passes the reconciliation through Wypelnij_Widok_Uzgodnienia and reads the view back as text.
// The first column is taken raw and the other three as displayed, so amounts compare as "500,00"
// and a blank cell as "". An empty view gives an empty vector, which matches the cases that expect
// {}.
std::vector<Wiersz> Widok(const mt::Table& uzgodnienie)
{
    mt::Table widok;
    registration::Wypelnij_Widok_Uzgodnienia(uzgodnienie, widok);
    std::vector<Wiersz> w;
    for (int r = 0; r < widok.count(); ++r)
        w.push_back({widok.row(r).text("kol1"), widok.display_text(r, 1), widok.display_text(r, 2),
                     widok.display_text(r, 3)});
    return w;
}

// The account is padded to 24 characters, so the sign stands in the 25th: "130" is followed by 21
// spaces and then '>' or '<'.
std::string Od(const char* konto, char znak)
{
    return text::pad(konto, 24) + znak;
}

// sendEvent delivers the key before it returns, so a caller can test the window's visibility on
// the very next line.
void Klawisz(QWidget* w, int klawisz)
{
    QKeyEvent nacisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &nacisniety);
}

TEST(Uzgodnienie_Zespolu1, PairsOfAccounts)
{
    tests::Ksiegi k("fixture_jpk_wb.sql");
    Przygotuj(k);
    using D = tests::Dokument_Testowy;
    // One case: the text printed when it fails, the documents to book in the case's own month, and
    // the complete view expected, rows in order.
    struct Przypadek {
        const char* opis;
        std::vector<D> dokumenty;
        std::vector<Wiersz> wiersze;
    };
    // An entry gives the amount, the receiving account and the giving one. A transfer booked in
    // both journals gives two rows with opposite signs, 500,00 in each amount column, and no S A L
    // D O row. Booked only in F/101, 200,00 stays open and the balance row repeats it. The euro
    // case balances because 100.00 at the rate 4,5 is 450.00, the amount booked in F/130.
    const Przypadek przypadki[] = {
        {"500.00 from 130 to 131/01 booked in both journals",
         {D{"F", "130", 1, 1, 3, {{"500.00", "131/01", "130"}}}, D{"F", "131/01", 1, 1, 3, {{"500.00", "131/01", "130"}}}},
         {{Od("130", '>'), "131/01", "500,00", ""}, {Od("130", '<'), "131/01", "", "500,00"}}},
        {"200.00 from 101 to 130 booked only in F/101",
         {D{"F", "101", 1, 1, 3, {{"200.00", "130", "101"}}}},
         {{Od("101", '>'), "130", "200,00", ""}, {"", "S A L D O", "200,00", ""}}},
        {"a contractor, a VAT line and a zero amount",
         {D{"F", "130", 1, 1, 3, {{"50.00", "130", "201/00001"}, {"5.00", "401", "130", "131/01"}, {"0.00", "131/01", "401"}}}},
         {}},
        {"an account outside the group", {D{"F", "130", 1, 1, 3, {{"10.00", "139", "401"}}}}, {}},
        {"two documents add up",
         {D{"F", "130", 1, 1, 3, {{"30.00", "131/01", "130"}}}, D{"F", "130", 2, 1, 3, {{"30.00", "131/01", "130"}}}},
         {{Od("130", '>'), "131/01", "60,00", ""}, {"", "S A L D O", "60,00", ""}}},
        {"an account missing from the chart right after a pair's entry",
         {D{"F", "130", 1, 1, 3, {{"10.00", "131/01", "130"}, {"5.00", "130", "199"}}}},
         {{Od("130", '>'), "131/01", "10,00", ""}, {"", "S A L D O", "10,00", ""}}},
        {"the same transfer in euro and in złoty",
         {D{"F", "131/01", 1, 1, 3, {{"100.00", "131/01", "130"}}, tests::Opis_Walutowy("4,5")},
          D{"F", "130", 1, 1, 3, {{"450.00", "131/01", "130"}}}},
         {{Od("130", '>'), "131/01", "450,00", ""}, {Od("130", '<'), "131/01", "", "450,00"}}},
        {"no documents", {}, {}},
    };
    // The cases share one set of books, so the first books in month 1, the second in month 2 and
    // so on up to 8. Documents of earlier cases then stay out of the result, which the last case
    // shows by expecting nothing. The month is also the limit on how many cases fit in a year.
    int miesiac = 0;
    for (const auto& p : przypadki) {
        ++miesiac;
        for (const D& d : p.dokumenty)
            tests::Dodaj_Dokument(k, d, miesiac);
        k.stan.Miesiac_Roboczy = miesiac;
        mt::Table t;
        registration::Uzgodnij_Zespol1(k.kontekst, t);
        // Whole views are compared, so a surplus row or a changed order fails the case just as a
        // wrong amount does.
        EXPECT_EQ(Widok(t), p.wiersze) << p.opis;
    }

    // A failed read leaves the table empty.
    k.stan.Miesiac_Roboczy = 1;
    mt::Table t;
    // The third argument is called while the reconciliation runs, so throwing from it breaks the
    // work off midway. Month 1 is chosen because it holds the two documents of the first case.
    EXPECT_THROW(registration::Uzgodnij_Zespol1(k.kontekst, t, [](int) { throw core::Blad("read failed"); }),
                 core::Blad);
    EXPECT_EQ(t.count(), 0);
}

TEST(Uzgodnienie_Zespolu1, WindowComputesOncePrintsAndCloses)
{
    tests::Ksiegi k("fixture_jpk_wb.sql");
    Przygotuj(k);
    // The test expects notify.wav, so Obro is N. The date field test of TForm84 shows the
    // difference: sounds are recorded with N and none with T.
    k.stan.Obro = "N";
    tests::Dodaj_Dokument(k, {"F", "101", 1, 1, 3, {{"200.00", "130", "101"}}});
    // The heading has 21 characters and 19 spaces follow, so the month starts after 40. The letter
    // ł counts as one character here, although it takes two bytes in UTF-8. Year 24 is written out
    // as 2024.
    EXPECT_EQ(registration::Tytul_Uzgodnienia(3, 24), "Uzgodnienie Zespołu 1" + std::string(19, ' ') + "Marzec 2024");
    // The script and the print capture are set up before the window, because the sound is played
    // while the window opens.
    tests::Skrypt skrypt;
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("uzg"));
    TForm43 okno(k.kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.windowTitle().toStdString(), registration::Tytul_Uzgodnienia(3, 24));
    // The two rows are the pair 101 > 130 with 200,00 and the S A L D O row for the same amount.
    EXPECT_EQ(okno.Tabela().count(), 2);
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_FALSE(okno.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    EXPECT_EQ(okno.focusWidget(), okno.findChild<QTableView*>("DBGrid1"));
    for (const char* n : {"Pierwszy", "Poprzedni", "Nastepny", "Ostatni"})
        EXPECT_NE(okno.findChild<QWidget*>(n), nullptr) << n;
    EXPECT_EQ(okno.findChild<QWidget*>("Nastepny")->toolTip().toStdString(), "następny");

    // A document added meanwhile does not show on a later activation.
    tests::Dodaj_Dokument(k, {"F", "130", 1, 1, 3, {{"70.00", "131/01", "130"}}});
    // Hiding and showing activates the window a second time. A new computation would bring in the
    // 70.00 between 130 and 131/01 and raise the count above 2, and it would play the sound again.
    okno.hide();
    okno.show();
    EXPECT_EQ(okno.Tabela().count(), 2);
    EXPECT_EQ(skrypt.Dzwieki().size(), 1u);

    okno.Drukuj();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "uzg");
    EXPECT_EQ(wydruki.Wydruki().back().orientacja, platform::report::Orientation::Landscape);
    // The print parameter has two spaces between month and year, while the window title has one.
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("od"), "Marzec  2024");
    const std::string druk = wydruki.Ostatni_Tekst();
    for (const std::string& s : {Od("101", '>'), std::string("S A L D O"), std::string("200,00"),
                                std::string("Marzec  2024"), std::string("Jednostka Testowa"),
                                std::string("Jan Testowy")})
        EXPECT_NE(druk.find(s), std::string::npos) << s << "\n" << druk;

    Klawisz(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
    // Esc also has to close the checking queries that Przygotuj opened, not just hide the window.
    EXPECT_FALSE(k.sprawdzanie.Zapytania_Otwarte());
}

// The next TForm43 opened over the list is closed by Esc once its computation is over (Esc is
// ignored while it computes, so the closer tries again until the window goes); counts them.
int Zamkniete_TForm43 = 0;
void Zamknij_TForm43()
{
    // The closer is started before the window is opened, since the call that opens it returns only
    // after the window has gone. The timer then fires in the event loop that runs meanwhile.
    QTimer::singleShot(10, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* o = qobject_cast<TForm43*>(w); o && o->isVisible()) {
                Klawisz(o, Qt::Key_Escape);
                // Visibility is tested after the key, because an Esc sent during the computation
                // changes nothing. A window is counted only once it has really closed, and the
                // return ends the chain, so one call closes one window.
                if (!o->isVisible()) {
                    ++Zamkniete_TForm43;
                    return;
                }
            }
        // Reached when no TForm43 is visible yet or the one found is still computing; the next try
        // follows 10 ms later.
        Zamknij_TForm43();
    });
}

TEST(Uzgodnienie_Zespolu1, ListWindowRunsTheFilesAndOpensTheReconciliation)
{
    using registration::Okno_Dziennika;
    // TForm28 reaches both windows through these registered openers, so they have to be in place
    // before the button and the key are used. They are taken out again at the end so that other
    // tests do not inherit them.
    registration::Ustaw_Okno_Dziennika(Okno_Dziennika::Start_JPK_WB, &registration::Otworz_Start_JPK_WB);
    registration::Ustaw_Okno_Dziennika(Okno_Dziennika::Uzgodnienie, &registration::Otworz_TForm43);
    {
        tests::Ksiegi k("fixture_jpk_wb.sql");
        tests::Dodaj_Dokument(k, {"F", "130", 1, 1, 3, {{"20.00", "130", "201/00001"}}, "", "WB", "", "Wpływ", "Alfa"});
        k.stan.Obro = "N";
        k.stan.Typ_Dziennika = "F";
        const fs::path folder = tests::fresh_folder("jpk_wb_okno");
        // Binary mode keeps the \r\n exactly as written on every platform. Each stream is a
        // temporary that closes at the end of its statement, so the files are complete before the
        // window is built.
        std::ofstream(folder / "jpk.ini", std::ios::binary) << "[JPK]\r\nkodurz=1471\r\n";
        std::ofstream(folder / "BANK_JPK.TXT", std::ios::binary) << "130=12345678901234567890123456\r\n";
        registration::Lista_Dziennikow lista;
        lista.Lista_Kont_Wiodacych(*k.baza, 3);
        TForm28 okno(k.kontekst, lista, folder, nullptr);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        auto* eksport = okno.findChild<QCheckBox*>("CheckBox1");
        auto* start = okno.findChild<QPushButton*>("BitBtn3");
        auto* pasek = okno.findChild<QProgressBar*>("ProgressBar1");
        EXPECT_FALSE(pasek->isVisible());
        eksport->setChecked(true);
        ASSERT_TRUE(start->isVisible());
        EXPECT_TRUE(start->isEnabled());
        EXPECT_EQ(start->text().toStdString(), "&Start JPK_WB");

        int raporty = 0;
        bool wszystkie_wylaczone = true, otwarte = true;
        // The slot runs inside the export, at each change of the progress bar. It looks for an
        // enabled button and sends Esc, which must not close the window. The flags are joined with
        // &&, so one bad step is remembered until the checks after the click.
        QObject::connect(pasek, &QProgressBar::valueChanged, &okno, [&] {
            ++raporty;
            for (auto* b : okno.findChildren<QPushButton*>())
                wszystkie_wylaczone = wszystkie_wylaczone && !b->isEnabled();
            Klawisz(&okno, Qt::Key_Escape);
            otwarte = otwarte && okno.isVisible();
        });
        tests::Skrypt skrypt;
        // The answer is queued before the click, because the message appears while click() is
        // still running.
        skrypt.Ok();
        start->click();
        // Without a single progress report the two flags would keep their initial true and prove
        // nothing.
        EXPECT_GT(raporty, 0);
        EXPECT_TRUE(wszystkie_wylaczone);
        EXPECT_TRUE(otwarte);
        EXPECT_TRUE(okno.isVisible());
        EXPECT_FALSE(pasek->isVisible());
        for (auto* b : okno.findChildren<QPushButton*>())
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        // The distance between the iterators counts the entries of the JPK folder: the run must
        // leave exactly one.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "JPK"), fs::directory_iterator()), 1);
        okno.findChild<QCheckBox*>("CheckBox2")->setChecked(true);
        EXPECT_NE(okno.findChild<QPlainTextEdit*>("Memo1")->toPlainText().toStdString().find(
                      "Wykaz błędów znalezionych w pliku danych dla JPK_WB:"),
                  std::string::npos);

        Zamkniete_TForm43 = 0;
        // F4 and BitBtn2 are two ways to the same reconciliation. Each needs its own closer,
        // started beforehand, which makes the expected count 2.
        Zamknij_TForm43();
        Klawisz(&okno, Qt::Key_F4);
        Zamknij_TForm43();
        okno.findChild<QPushButton*>("BitBtn2")->click();
        EXPECT_EQ(Zamkniete_TForm43, 2);
    }
    {
        tests::Ksiegi k("fixture_jpk_wb.sql");
        tests::Skrypt skrypt;
        k.stan.Typ_Dziennika = "I";
        registration::Lista_Dziennikow lista;
        lista.Lista_Dziennikow_Innych(*k.baza);
        TForm28 okno(k.kontekst, lista, tests::fresh_folder("jpk_wb_okno"), nullptr);
        okno.show();
        EXPECT_FALSE(okno.findChild<QPushButton*>("BitBtn2")->isVisible());
        Zamkniete_TForm43 = 0;
        Zamknij_TForm43();
        Klawisz(&okno, Qt::Key_F4);
        EXPECT_EQ(Zamkniete_TForm43, 1);
    }
    registration::Usun_Okno_Dziennika(Okno_Dziennika::Start_JPK_WB);
    registration::Usun_Okno_Dziennika(Okno_Dziennika::Uzgodnienie);
}

}  // namespace
