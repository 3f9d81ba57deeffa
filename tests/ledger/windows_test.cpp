// The ledger windows offscreen: the menu, the trial balance, the card and the rebuild, with their
// captions, defaults, keys, and the controls held still while a long run goes.
#include "ledger/tform36.h"
#include "ledger/tform37.h"
#include "ledger/tform38.h"
#include "ledger/tform39.h"

#include "core/modal_dialog.h"
#include "ledger_fixture.h"
#include "platform/memtable/table.h"
#include "platform/memtable/table_model.h"
#include "platform/text/text.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace ledger_tests {
namespace {

namespace text = platform::text;

// Delivers one key press synchronously, so its effects can be checked on the next line. The key
// goes to the given widget whatever has the focus, and Qt passes an unaccepted key on to the
// parent widgets. No release follows.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

// Looks a descendant up by type and object name. A miss is recorded as a failure but does not stop
// the test, and the null comes back as it is, so the name must exist wherever the result is used
// at once.
template <class T>
T* Znajdz(QWidget& okno, const char* nazwa)
{
    T* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
    EXPECT_NE(w, nullptr) << nazwa;
    return w;
}

// ---- TForm37 ----------------------------------------------------------------------------------

class Menu_Ksiegi : public Baza_Ksiegi {
protected:
    // The registry of views lives outside the fixture, so an opener set by one test would outlast
    // it, together with the references to that test's locals that it captured.
    void TearDown() override
    {
        ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Bilans);
        Baza_Ksiegi::TearDown();
    }
};

// Each caption is padded with spaces so that the month starts at column 55: 20 letters and 35
// spaces for "B", 26 and 29 for "P". "Styczeń 2022" adds 12, which makes 67. The length is counted
// in characters, since the Polish letters take two bytes each in UTF-8.
TEST_F(Menu_Ksiegi, CaptionButtonsAndTheBIPButton)
{
    stan.Miesiac_Ksiegowy = 1;
    stan.Miesiac_Roboczy = 4;  // the caption ignores the working month
    struct Przypadek {
        const char* tryb;
        std::string tytul;
        bool bip;
    };
    const Przypadek przypadki[] = {
        {"B", "System Księga Główna" + std::string(35, ' ') + "Styczeń 2022", false},
        {"P", "System Konta Pozabilansowe" + std::string(29, ' ') + "Styczeń 2022", true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tryb);
        stan.Tryb_Ksiegi = p.tryb;
        // Another test may have registered every view; this one looks at a view without an opener.
        ledger::Usun_Widok_Ksiegi(ledger::Widok_Ksiegi::Statystyka);
        ledger::TForm37 okno(*kontekst);
        EXPECT_EQ(okno.windowTitle().toStdString(), p.tytul);
        EXPECT_EQ(text::length(okno.windowTitle().toStdString()), 55u + 12u);
        QPushButton* bip = okno.Przycisk(ledger::Widok_Ksiegi::BIP);
        // The window is never shown here, so isVisible() would be false for both books; isHidden()
        // tells whether the button itself was hidden.
        EXPECT_EQ(!bip->isHidden(), p.bip);
        EXPECT_EQ(bip->isEnabled(), p.bip);
        std::vector<std::string> napisy;
        // The captions are gathered in the order of the button table, so the comparison holds that
        // order as well as the texts.
        for (const auto& b : ledger::Przyciski_Ksiegi())
            napisy.push_back(Znajdz<QPushButton>(okno, b.nazwa.data())->text().toStdString());
        EXPECT_EQ(napisy, (std::vector<std::string>{"Karta Analitycza Konta", "Poszukiwanie wg Kwoty",
                                                    "Wydruk Zapisów na Kartach", "Zestawienie Obrotów i Sald",
                                                    "Zestawienie Dzienników", "Bilans", "Zestawienie Statystyczne",
                                                    "Wydruk Zapisów Chronolog.", "Export do BIP", "Wyjście"}));
        // Views of later parts wait, disabled, for their windows.
        EXPECT_FALSE(okno.Przycisk(ledger::Widok_Ksiegi::Statystyka)->isEnabled());
        EXPECT_TRUE(okno.Przycisk(ledger::Widok_Ksiegi::Karta)->isEnabled());
        EXPECT_TRUE(okno.Przycisk(ledger::Widok_Ksiegi::Bilans)->isEnabled());
    }
}

TEST_F(Menu_Ksiegi, BalanceSheetNeedsExclusiveAccessWhateverTheSoundSwitch)
{
    int bilanse = 0;
    // The opener only counts its calls, which tells an opened view from a refused click.
    ledger::Ustaw_Widok_Ksiegi(ledger::Widok_Ksiegi::Bilans, [&](ledger::Kontekst_Ksiegi&, QWidget*) { ++bilanse; });
    stan.Obro = "T";  // sounds off
    Inni_Uzytkownicy(true);
    ledger::TForm37 okno(*kontekst);
    // Clicked twice, because a refusal must leave the button working: each click gives its own
    // message and its own sound.
    okno.Przycisk(ledger::Widok_Ksiegi::Bilans)->click();
    okno.Przycisk(ledger::Widok_Ksiegi::Bilans)->click();
    EXPECT_EQ(bilanse, 0);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>(2, std::string(ledger::Komunikat_Bilans_Zajety)));
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>(2, "mail.wav"));

    // Access is asked about at the click and not when the window is built, so the same window
    // opens the view once the others have gone.
    Inni_Uzytkownicy(false);
    okno.Przycisk(ledger::Widok_Ksiegi::Bilans)->click();
    EXPECT_EQ(bilanse, 1);
}

TEST_F(Menu_Ksiegi, TheCardButtonOpensANormalCardWaitingForItsAccount)
{
    // The state starts as the opposite of what the card needs, with an account left over from an
    // earlier card. The checks inside the callback then prove that the menu resets the two flags
    // and that the old account is not taken up.
    stan.Start_Karty = "T";
    stan.Tryb_Karty = "N";
    stan.Konto_Karty = "401";
    ledger::TForm37 menu(*kontekst);
    int karty = 0;
    {
        // The callback runs in place of the modal loop and its return value is the dialog's
        // result. It therefore has to show the card itself before looking at focus and contents.
        core::Przechwytywanie_Okien okna([&](QDialog& d) {
            auto* karta = dynamic_cast<ledger::TForm39*>(&d);
            EXPECT_NE(karta, nullptr);
            if (!karta)
                return int(QDialog::Rejected);
            ++karty;
            EXPECT_EQ(stan.Start_Karty.str(), "N");
            EXPECT_EQ(stan.Tryb_Karty.str(), "T");
            karta->show();
            tests::Sprawdz_Uklad_Okna(karta);
            EXPECT_EQ(karta->focusWidget(), karta->Konto());
            EXPECT_EQ(karta->Konto()->text(), "");
            EXPECT_TRUE(karta->Karta().Tabela().empty());
            EXPECT_TRUE(karta->OK()->isHidden());
            karta->reject();
            return int(QDialog::Rejected);
        });
        menu.Przycisk(ledger::Widok_Ksiegi::Karta)->click();
    }
    // Guards the checks above: had no card been opened, none of them would have run.
    EXPECT_EQ(karty, 1);
}

// ---- TForm38 ----------------------------------------------------------------------------------

class Okno_Zestawienia : public Baza_Karty {};

TEST_F(Okno_Zestawienia, ComputesAndShowsTheStatement)
{
    ledger::TForm38 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.focusWidget(), Znajdz<QPushButton>(okno, "BitBtn1"));
    EXPECT_EQ(Znajdz<QLineEdit>(okno, "Edit1")->text(), "0");
    EXPECT_EQ(Znajdz<QLineEdit>(okno, "Edit2")->text(), "A");
    // The default mask has 25 stars, the same width to which account keys are padded elsewhere in
    // these tests.
    EXPECT_EQ(Znajdz<QLineEdit>(okno, "Edit3")->text(), QString(25, '*'));
    EXPECT_EQ(Znajdz<QSpinBox>(okno, "SpinEdit1")->value(), 3);
    EXPECT_EQ(Znajdz<QLabel>(okno, "LabelMiesiaca")->text(), "Marzec ");
    // The month stands after a title padded to 100 characters.
    EXPECT_EQ(okno.windowTitle().toStdString(),
              text::fit("Zestawienie Obrotów i Sald   Konta Bilansowe", 100) + "Marzec 2022");

    // With a mask of three stars the rows come out as three-character accounts, which gives the
    // seven listed below plus the totals.
    Znajdz<QLineEdit>(okno, "Edit3")->setText("***");
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    // A reference to the window's own table: the second run further down refills it, so the later
    // count is read through the same name.
    const auto& t = okno.Zestawienie().Tabela();
    ASSERT_EQ(t.count(), 8);  // 101 130 131 140 201 401 700 and the totals
    EXPECT_EQ(text::trim(t.row(t.count() - 1).text("konto")), "R A Z E M");
    // The fixture's opening balance does not balance: 10.00 debit, 50.00 credit.
    EXPECT_EQ(Znajdz<QLabel>(okno, "LabelPersaldo")->text(), "Persaldo = -40,00");
    // On the screen an account's zero amount stays empty; the totals row shows every total,
    // 0,00 included.
    struct Zera {
        int razem = 0, kont = 0;
        std::string konto;  // an account with a zero amount
    };
    // Walks the cells as the grid shows them and compares each amount's text with its raw value.
    // Zeros are counted apart for the totals row and for the accounts, and the last account that
    // had one is remembered for the second run. Grid rows and table rows must stand in the same
    // order, because one index serves both.
    const auto zera = [&] {
        const QAbstractItemModel* m = okno.Siatka()->model();
        Zera z;
        for (int w = 0; w < m->rowCount(); ++w)
            for (int c = 0; c < m->columnCount(); ++c) {
                // Amount columns are recognised by the end of their header, [WN] or [MA]; the
                // others are passed over.
                const std::string tytul = m->headerData(c, Qt::Horizontal).toString().toStdString();
                if (!tytul.ends_with("[WN]") && !tytul.ends_with("[MA]"))
                    continue;
                const QString napis = m->data(m->index(w, c)).toString();
                // The last row is worked out at each call, so the lambda still finds the totals
                // after the table has been refilled with fewer rows.
                const bool razem = w == t.count() - 1;
                // The raw value has a decimal point, "0.00", while the screen text has a comma or
                // is empty, so the test for zero does not lean on the formatting being checked.
                if (m->data(m->index(w, c), platform::memtable::TableModel::ValueRole).toString() == "0.00") {
                    SCOPED_TRACE(tytul + " row " + std::to_string(w));
                    EXPECT_EQ(napis, razem ? "0,00" : "");
                    // The conditional picks which of the two counters is raised.
                    ++(razem ? z.razem : z.kont);
                    if (!razem)
                        z.konto = text::trim(t.row(w).text("konto"));
                } else {
                    EXPECT_FALSE(napis.isEmpty());
                }
            }
        return z;
    };
    const Zera wszystkie = zera();
    // Without at least one zero among the accounts the rule about empty cells would pass untested,
    // and there would be no account for the second run.
    EXPECT_GT(wszystkie.kont, 0);
    EXPECT_EQ(okno.focusWidget(), okno.Siatka());
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});

    // One account alone: its zero amounts are the totals' zeros, shown as 0,00.
    ASSERT_FALSE(wszystkie.konto.empty());
    // The same account as both ends of the range leaves one account row and the totals, hence the
    // two rows expected.
    Znajdz<QLineEdit>(okno, "Edit1")->setText(QString::fromStdString(wszystkie.konto));
    Znajdz<QLineEdit>(okno, "Edit2")->setText(QString::fromStdString(wszystkie.konto));
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    ASSERT_EQ(t.count(), 2);
    EXPECT_GT(zera().razem, 0);
}

TEST_F(Okno_Zestawienia, TheMonthRangeSwitchesTheMonthFields)
{
    ledger::TForm38 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    auto* zakres = Znajdz<QCheckBox>(okno, "CheckBox1");
    auto* miesiac = Znajdz<QSpinBox>(okno, "SpinEdit1");
    auto* od = Znajdz<QSpinBox>(okno, "SpinEdit2");
    auto* do_ = Znajdz<QSpinBox>(okno, "SpinEdit3");
    // The range fields are hidden while the single month is in force, and the single month is
    // disabled rather than hidden while the range is. Both directions of the switch are checked,
    // since either could be left half done.
    EXPECT_TRUE(od->isHidden());
    EXPECT_TRUE(do_->isHidden());
    EXPECT_TRUE(miesiac->isEnabled());
    zakres->setChecked(true);
    EXPECT_FALSE(od->isHidden());
    EXPECT_FALSE(do_->isHidden());
    EXPECT_FALSE(miesiac->isEnabled());
    zakres->setChecked(false);
    EXPECT_TRUE(od->isHidden());
    EXPECT_TRUE(miesiac->isEnabled());
}

TEST_F(Okno_Zestawienia, ControlsStayDisabledWhileTheStatementIsComputed)
{
    ledger::TForm38 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    int raporty = 0;
    // The signal is emitted from inside the computation and the lambda runs directly in it, so
    // these checks see the window in mid-run. Esc, closing and another click are all tried there,
    // at every report.
    QObject::connect(&okno, &ledger::TForm38::postep, [&] {
        ++raporty;
        for (const char* n : {"BitBtn1", "BitBtn2", "BitBtn9", "Edit1", "Edit3", "SpinEdit1", "DBGrid1"})
            EXPECT_FALSE(Znajdz<QWidget>(okno, n)->isEnabled()) << n;
        Nacisnij(&okno, Qt::Key_Escape);
        okno.close();
        Znajdz<QPushButton>(okno, "BitBtn1")->click();  // no second run inside the first
    });
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    // Shows that the lambda ran at all; without a report the checks in it would prove nothing.
    EXPECT_GT(raporty, 0);
    EXPECT_TRUE(okno.isVisible());
    // One sound means one finished run: a run started from inside the first would have added a
    // second.
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    for (const char* n : {"BitBtn1", "BitBtn2", "BitBtn9", "Edit1", "Edit3", "SpinEdit1", "DBGrid1"})
        EXPECT_TRUE(Znajdz<QWidget>(okno, n)->isEnabled()) << n;
}

// Sends one left-button event synchronously, with the point in the widget's own coordinates. For a
// table view the widget has to be the viewport, which is where the view receives its mouse events.
void Mysz(QWidget* w, QEvent::Type rodzaj, QPoint gdzie)
{
    QMouseEvent e(rodzaj, QPointF(gdzie), QPointF(w->mapToGlobal(gdzie)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// "&Start" with the cursor on the totals row, the card's "&Wyjście" clicked twice, a held Enter:
// the card opens only for Enter in the window's fields and grid and for a double-click on the grid.
TEST_F(Okno_Zestawienia, OnlyEnterOffTheButtonsOrADoubleClickOnTheGridOpensTheCard)
{
    ledger::TForm38 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    int karty = 0;
    // Cards are counted and turned away without being shown, so each returns to the statement at
    // once. The interception stays in force until the end of the test.
    core::Przechwytywanie_Okien okna([&](QDialog& d) {
        if (dynamic_cast<ledger::TForm39*>(&d))
            ++karty;
        return int(QDialog::Rejected);
    });
    auto* start = Znajdz<QPushButton>(okno, "BitBtn1");
    start->setFocus();
    Nacisnij(start, Qt::Key_Return);  // Enter on "&Start" computes
    auto& t = okno.Zestawienie().Tabela();
    ASSERT_GT(t.count(), 1);
    EXPECT_EQ(karty, 0);
    // A finished run moves the focus to the grid, so the next Enter would go there and not to the
    // button.
    EXPECT_EQ(okno.focusWidget(), okno.Siatka());

    // On the totals row, back from a card, the focus is on "&Start": Enter computes again.
    t.move_to(t.count() - 1);
    Nacisnij(okno.Siatka(), Qt::Key_Return);
    EXPECT_EQ(karty, 1);
    // Focus returns to the button because the cursor stood on the last row. The next Enter must
    // then compute and leave the card count at 1.
    EXPECT_EQ(okno.focusWidget(), start);
    Nacisnij(start, Qt::Key_Return);
    EXPECT_EQ(karty, 1);
    EXPECT_EQ(okno.focusWidget(), okno.Siatka()) << "the statement was computed again";

    // The repeats of a held Enter open nothing.
    QKeyEvent powtorzony(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(okno.Siatka(), &powtorzony);
    EXPECT_EQ(karty, 1);

    // The second half of a double-click whose first click closed the card lands on the grid.
    QWidget* v = okno.Siatka()->viewport();
    // The centre of the first row's first cell, in viewport coordinates as the mouse helper needs.
    const QPoint wiersz = okno.Siatka()->visualRect(okno.Siatka()->model()->index(0, 0)).center();
    // The order in which Qt reports a real double-click: press, release, double-click, release.
    Mysz(v, QEvent::MouseButtonPress, wiersz);
    Mysz(v, QEvent::MouseButtonRelease, wiersz);
    Mysz(v, QEvent::MouseButtonDblClick, wiersz);
    Mysz(v, QEvent::MouseButtonRelease, wiersz);
    EXPECT_EQ(karty, 2) << "a double-click on a row opens its card";
    // No press on the grid comes before this double-click, since the one that opened the last card
    // is already used up. It must open nothing.
    Mysz(v, QEvent::MouseButtonDblClick, wiersz);
    Mysz(v, QEvent::MouseButtonRelease, wiersz);
    EXPECT_EQ(karty, 2) << "a double-click begun on the card";
    // A new press on the grid makes the following double-click count again, which brings the cards
    // to 3.
    Mysz(v, QEvent::MouseButtonPress, wiersz);
    Mysz(v, QEvent::MouseButtonRelease, wiersz);
    Mysz(v, QEvent::MouseButtonDblClick, wiersz);
    EXPECT_EQ(karty, 3);
}

TEST_F(Okno_Zestawienia, EnterOpensTheCardOnTheRowAndEscCloses)
{
    // Set to the other mode so that the "T" seen in the card proves that the statement window sets
    // it.
    stan.Tryb_Karty = "N";
    ledger::TForm38 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    Nacisnij(okno.Siatka(), Qt::Key_Return);  // an empty statement opens nothing
    Znajdz<QPushButton>(okno, "BitBtn1")->click();
    auto& t = okno.Zestawienie().Tabela();
    // Keys are stored padded to 25 characters, so a bare "401" has to be padded before it is
    // looked up.
    const int r = t.find("klucz", {text::fit("401", 25)});
    ASSERT_GE(r, 0);
    t.move_to(r);
    int karty = 0;
    {
        core::Przechwytywanie_Okien okna([&](QDialog& d) {
            auto* karta = dynamic_cast<ledger::TForm39*>(&d);
            if (!karta)
                return int(QDialog::Rejected);
            ++karty;
            // The statement hides while its card is open and is visible again once the card
            // returns.
            EXPECT_FALSE(okno.isVisible());
            EXPECT_EQ(stan.Konto_Karty.str(), text::fit("401", 25));
            // Here "T" asks the card to compute as soon as it is shown, unlike the "N" with which
            // the menu opens it to wait for an account.
            EXPECT_EQ(stan.Start_Karty.str(), "T");
            EXPECT_EQ(stan.Tryb_Karty.str(), "T");
            // The card covers the months up to the statement's, beginning with month 0, the
            // opening balance.
            EXPECT_EQ(karta->Od_Miesiaca()->value(), 0);
            EXPECT_EQ(karta->Do_Miesiaca()->value(), 3);
            EXPECT_TRUE(karta->OK()->isHidden());
            karta->show();  // computed at once
            const auto& k = karta->Karta().Tabela();
            EXPECT_EQ(k.count(), 6);
            EXPECT_EQ(karta->focusWidget(), karta->Siatka());
            // A single Esc in the grid closes the card.
            Nacisnij(karta->Siatka(), Qt::Key_Escape);
            EXPECT_FALSE(karta->isVisible());
            // Passes on the result with which the card really closed, as the modal loop would have
            // done.
            return karta->result();
        });
        // The keypad Enter this time, sent to a text field: the card still follows the table's
        // current row and not the field's text.
        Nacisnij(Znajdz<QLineEdit>(okno, "Edit3"), Qt::Key_Enter);  // Enter anywhere
    }
    EXPECT_EQ(karty, 1);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_EQ(stan.Start_Karty.str(), "N");  // the card's closing
    EXPECT_EQ(stan.Tryb_Karty.str(), "T");

    Nacisnij(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
    // Once both windows are closed no query may be left open.
    EXPECT_FALSE(sprawdzanie.Zapytania_Otwarte());
}

// A dictionary window open as a picker, as its caller sees it: one row, and whether it was closed.
struct Wybierak_Testowy : core::Wybierak {
    platform::memtable::Table t{{platform::memtable::Column::text("KONTO", 25)}};
    bool zamkniety = false;
    const platform::memtable::Table& Tabela() const override { return t; }
    void Zamknij() override { zamkniety = true; }
};

// The four pickers of the trial balance and the card, by their keys: each stand-in checks the
// protocol's state and presses its OK.
struct Pickery {
    core::Slownik slownik;
    int klawisz;
    const char* przycisk;
};
const Pickery Wszystkie_Pickery[] = {
    {core::Slownik::Kontrahenci, Qt::Key_F9, "BitBtn5"},
    {core::Slownik::Plan_Kont, Qt::Key_F10, "BitBtn6"},
    {core::Slownik::Uklady, Qt::Key_F11, "BitBtn7"},
    {core::Slownik::Wydatki, Qt::Key_F12, "BitBtn8"},
};

void Zastepcze_Pickery(ledger::Kontekst_Ksiegi& k, int numer, Wybierak_Testowy& wybierak, int& otwarcia)
{
    for (const auto& p : Wszystkie_Pickery)
        k.Wybieraki[p.slownik] = [&k, numer, &wybierak, &otwarcia, s = p.slownik](QWidget*) {
            ++otwarcia;
            // The window has to enter pick mode and leave its own number before it calls the
            // opener, because the hand-over relies on this state.
            EXPECT_TRUE(k.stan.Tryb_Wyboru);
            EXPECT_EQ(k.stan.Nr_Wywolujacego, numer);
            // One picker object serves all four dictionaries, so the mark of the previous closing
            // is cleared before the hand-over has to set it again.
            wybierak.zamkniety = false;
            EXPECT_TRUE(core::Przekaz_Wybor(k.stan, s, wybierak));
            EXPECT_TRUE(wybierak.zamkniety);
        };
}

TEST_F(Okno_Zestawienia, PickersExistingOnlyAreEnabled)
{
    // An opener that does nothing is enough: being registered is what enables the button.
    kontekst->Wybieraki[core::Slownik::Plan_Kont] = [](QWidget*) {};
    ledger::TForm38 okno(*kontekst);
    EXPECT_FALSE(Znajdz<QPushButton>(okno, "BitBtn5")->isEnabled());  // contractors: not built yet
    EXPECT_TRUE(Znajdz<QPushButton>(okno, "BitBtn6")->isEnabled());
    EXPECT_FALSE(Znajdz<QPushButton>(okno, "BitBtn7")->isEnabled());
    EXPECT_FALSE(Znajdz<QPushButton>(okno, "BitBtn8")->isEnabled());
}

TEST_F(Okno_Zestawienia, PickerCallbacksTakeNothingAndFocusStart)
{
    Wybierak_Testowy wybierak;
    // The picker holds a real account, so the unchanged "0" and "A" below show that the choice was
    // ignored and not that there was none.
    wybierak.t.append_row({std::string("201/00001")});
    int otwarcia = 0;
    Zastepcze_Pickery(*kontekst, 38, wybierak, otwarcia);
    ledger::TForm38 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    for (const auto& p : Wszystkie_Pickery) {
        SCOPED_TRACE(p.przycisk);
        EXPECT_TRUE(Znajdz<QPushButton>(okno, p.przycisk)->isEnabled());
        // Focus is put elsewhere first, otherwise a button still focused from the previous round
        // would pass the check.
        Znajdz<QLineEdit>(okno, "Edit1")->setFocus();
        Nacisnij(&okno, p.klawisz);
        EXPECT_FALSE(stan.Tryb_Wyboru);
        EXPECT_EQ(okno.focusWidget(), Znajdz<QPushButton>(okno, "BitBtn1"));
        EXPECT_EQ(Znajdz<QLineEdit>(okno, "Edit1")->text(), "0");
        EXPECT_EQ(Znajdz<QLineEdit>(okno, "Edit2")->text(), "A");
    }
    // One opening for each of the four keys.
    EXPECT_EQ(otwarcia, 4);
}

// ---- TForm39 ----------------------------------------------------------------------------------

class Okno_Karty : public Baza_Karty {};

// From the account field the first Esc leaves the window open with the focus where it was, and the
// second closes it. From the grid one press is enough. The second case takes a new window, so no
// earlier Esc can count towards it.
TEST_F(Okno_Karty, EscClosesOnTheSecondPressOrOnceFromTheGrid)
{
    stan.Tryb_Karty = "T";
    stan.Start_Karty = "N";
    {
        ledger::TForm39 okno(*kontekst);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.focusWidget(), okno.Konto());
        Nacisnij(okno.Konto(), Qt::Key_Escape);
        EXPECT_TRUE(okno.isVisible());
        EXPECT_EQ(okno.focusWidget(), okno.Konto());
        Nacisnij(okno.Konto(), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
    {
        ledger::TForm39 okno(*kontekst);
        okno.show();
        okno.Konto()->setText("401");
        // Computing moves the focus to the grid, which is the state the second case needs.
        okno.Start();
        EXPECT_EQ(okno.focusWidget(), okno.Siatka());
        Nacisnij(okno.Siatka(), Qt::Key_Escape);
        EXPECT_FALSE(okno.isVisible());
    }
}

TEST_F(Okno_Karty, OnlyTheContractorPickerHandsItsAccountOver)
{
    Wybierak_Testowy wybierak;
    wybierak.t.append_row({std::string("201/00002")});
    int otwarcia = 0;
    Zastepcze_Pickery(*kontekst, 39, wybierak, otwarcia);
    stan.Tryb_Karty = "T";
    ledger::TForm39 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    for (const auto& p : Wszystkie_Pickery) {
        SCOPED_TRACE(p.przycisk);
        // Put back in each round, so an account handed over by the contractors cannot pass for the
        // result of the next picker.
        okno.Konto()->setText("401");
        Znajdz<QPushButton>(okno, p.przycisk)->click();
        EXPECT_FALSE(stan.Tryb_Wyboru);
        EXPECT_EQ(okno.focusWidget(), okno.Konto());
        EXPECT_EQ(okno.Konto()->text(), p.slownik == core::Slownik::Kontrahenci ? "201/00002" : "401");
    }
    EXPECT_EQ(otwarcia, 4);
}

TEST_F(Okno_Karty, TheOKButtonBelongsToPickMode)
{
    // The mode is set before the window is built, and a new window is made for each value.
    for (const char* tryb : {"T", "N"}) {
        stan.Tryb_Karty = tryb;
        ledger::TForm39 okno(*kontekst);
        EXPECT_EQ(okno.OK()->isHidden(), std::string(tryb) == "T") << tryb;
    }
}

TEST_F(Okno_Karty, PickModeReturnsTheRowAndCloses)
{
    stan.Tryb_Karty = "N";
    ledger::TForm39 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.Konto()->setText("401");
    // Starts the range at the opening balance before computing.
    okno.Od_Miesiaca()->setValue(0);
    okno.Start();
    // Rows count from 0, so this is the second one. Its journal type and document number are what
    // OK must leave in the state.
    okno.Karta().Tabela().move_to(1);
    okno.OK()->click();
    EXPECT_FALSE(okno.isVisible());
    EXPECT_EQ(okno.result(), QDialog::Accepted);
    EXPECT_EQ(stan.Wybrany_Typ_Dziennika.str(), "Z");
    EXPECT_EQ(stan.Wybrany_Numer_Dokumentu.str(), "1");
    // Closing puts the mode back to "T", so the next card is a normal one unless it is asked to
    // pick.
    EXPECT_EQ(stan.Tryb_Karty.str(), "T");
}

TEST_F(Okno_Karty, TheRequestedAccountIsComputedOnActivation)
{
    stan.Tryb_Karty = "T";
    stan.Start_Karty = "N";
    // A requested account is computed on showing even though the start flag is "N".
    stan.Konto_Karty_Zadane = "201/00001";
    ledger::TForm39 okno(*kontekst);
    // Set before show(), because showing runs the computation and a later change would miss it.
    okno.Od_Miesiaca()->setValue(0);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(text::trim(okno.Konto()->text().toStdString()), "201/00001");
    EXPECT_EQ(okno.Karta().Tabela().count(), 6);  // three rows and the three summary rows
    EXPECT_EQ(okno.focusWidget(), okno.Siatka());
    EXPECT_EQ(okno.Opis()->text(), "Rozrachunki z odbiorcami-Odbiorca Pierwszy");
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Okno_Karty, LeavingTheEditShowsTheCheckAndItsDescription)
{
    stan.Tryb_Karty = "T";
    ledger::TForm39 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    // The short form is completed to the stored one, "201/1" to "201/00001", and padded to 25
    // characters. The check is called directly, so it does not depend on how focus moves.
    okno.Konto()->setText("201/1");
    okno.Wyjscie_Z_Konta();
    EXPECT_EQ(okno.Konto()->text().toStdString(), text::fit("201/00001", 25));
    EXPECT_EQ(okno.Opis()->text(), "Rozrachunki z odbiorcami-Odbiorca Pierwszy");
    // An unknown account gives one message and must also clear the description left by the account
    // before it.
    okno.Konto()->setText("999");
    okno.Wyjscie_Z_Konta();
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"});
    EXPECT_EQ(okno.Opis()->text(), "");
}

// ---- TForm36 ----------------------------------------------------------------------------------

class Okno_Kontroli : public Baza_Karty {};

TEST_F(Okno_Kontroli, TheMonthDefaultsToTheSystemMonth)
{
    ledger::TForm36 okno(*kontekst);
    EXPECT_EQ(okno.windowTitle(), "Kontrola Obrotów za Okres");
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.Miesiac()->value(), 3);
    EXPECT_EQ(okno.Nazwa_Miesiaca()->text(), "Marzec 2022");
    // Month 0 is the opening balance and has a name of its own instead of a month's.
    okno.Miesiac()->setValue(0);
    EXPECT_EQ(okno.Nazwa_Miesiaca()->text(), "Bil.Otw. 2022");
}

TEST_F(Okno_Kontroli, ARunHoldsTheControlsAndReportsItsProgress)
{
    namespace S = ledger::Status_Kontroli;
    struct Przypadek {
        int miesiac;
        std::vector<std::string_view> fazy;
    };
    // Month 0 goes through its own phases and shares only the end of the zeroing with an ordinary
    // month, which has one phase more.
    const Przypadek przypadki[] = {
        {0, {S::BO_Zerowe_Kwoty, S::BO_Zerowanie, S::Koniec_Zerowania, S::BO_Tworzenie, S::BO_Koniec}},
        {3, {S::Zerowe_Kwoty, S::Zerowe_Pozycje, S::Zerowanie, S::Koniec_Zerowania, S::Tworzenie, S::Koniec}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.miesiac);
        // Both rounds use the same script, so what the first one recorded is cleared before the
        // second expects exactly one sound.
        skrypt.Wyczysc_Pokazane();
        ledger::TForm36 okno(*kontekst);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        okno.Miesiac()->setValue(p.miesiac);
        std::vector<std::string> statusy;
        std::vector<int> liczniki;
        // Runs inside the computation at each report. Esc and closing are tried every time and
        // must leave the run and the window alone.
        QObject::connect(&okno, &ledger::TForm36::postep, [&] {
            EXPECT_FALSE(okno.Przycisk_Start()->isEnabled());
            EXPECT_FALSE(okno.Przycisk_Wyjscie()->isEnabled());
            EXPECT_FALSE(okno.Miesiac()->isEnabled());
            Nacisnij(&okno, Qt::Key_Escape);
            okno.close();
            const std::string s = okno.Status()->text().toStdString();
            // A status lasts over many reports, so a text equal to the last one is not added again
            // and the list shows only the changes.
            if (statusy.empty() || statusy.back() != s)
                statusy.push_back(s);
            liczniki.push_back(okno.Licznik()->text().toInt());
        });
        EXPECT_EQ(okno.Start(), ledger::Kontrola_Obrotow::Wynik::Zakonczona);
        EXPECT_TRUE(okno.isVisible());
        // The phases in their order (the accounts shown between them left aside).
        std::vector<std::string> fazy;
        for (const std::string& s : statusy)
            if (s.find("...") != std::string::npos)
                fazy.push_back(s);
        EXPECT_EQ(fazy, std::vector<std::string>(p.fazy.begin(), p.fazy.end()));
        EXPECT_EQ(okno.Status()->text().toStdString(), p.miesiac == 0 ? S::BO_Koniec : S::Koniec);
        EXPECT_GT(okno.Licznik()->text().toInt(), 0);
        EXPECT_GT(okno.Pasek()->value(), 0);
        // The counter must never fall, not even where one phase gives way to the next.
        EXPECT_TRUE(std::is_sorted(liczniki.begin(), liczniki.end()));
        EXPECT_TRUE(okno.Przycisk_Start()->isEnabled());
        EXPECT_TRUE(okno.Przycisk_Wyjscie()->isEnabled());
        EXPECT_TRUE(okno.Miesiac()->isEnabled());
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    }
}

TEST_F(Okno_Kontroli, AFailedRunPlaysNoSoundAndShowsNoSuccess)
{
    // Spoils the exchange rate in the documents of journal Z: "4,2x" is not a number, so the run
    // has to stop on it.
    Wykonaj(*baza, "update FJ_DOK3 set OPIS2 = ? where TYPREJ = 'Z'", {Opis_Walutowy("4,2x")});
    ledger::TForm36 okno(*kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.Start(), ledger::Kontrola_Obrotow::Wynik::Blad);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
    EXPECT_EQ(okno.Status()->text().toStdString().find("pomyślnie"), std::string::npos);
    // A failed run must release the controls just as a finished one does.
    EXPECT_TRUE(okno.Przycisk_Start()->isEnabled());
    // Asserted, because the next line reads the first message and there has to be one. The text
    // names the rate, the document and the month, so that the entry can be found.
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_EQ(skrypt.Teksty()[0], "Niepoprawny kurs waluty [4,2x] w dokumencie Z 2/0 miesiąca 3 ... !!!");
}

}  // namespace
}  // namespace ledger_tests
