// The turnover statement window TForm55 offscreen over the statement's books (month 3 of 2024):
// opened from the settlements menu, its controls, the account check, the chart picker, the
// settlement card of a row, and the labels of its outputs. Modal windows are handed to the test's
// steps in the order they open; the message service is scripted.
#include "balance_statement_fixture.h"

#include "core/modal_dialog.h"
#include "core/picker.h"
#include "core/print_service.h"
#include "layout_guard.h"
#include "platform/text/text.h"
#include "settlements/tform54.h"
#include "settlements/tform55.h"
#include "settlements/tform58.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <deque>

namespace settlements_tests {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using settlements::TForm55;

// The press goes in through sendEvent, so the handler, and any modal step it sets off, has
// finished when this returns. No key release follows, so the key handling under test has to act on
// the press alone.
void Nacisnij(QWidget* w, int klawisz)
{
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

void Mysz(QWidget* w, QEvent::Type rodzaj, QPoint gdzie)
{
    QMouseEvent e(rodzaj, QPointF(gdzie), QPointF(w->mapToGlobal(gdzie)), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

template <class T>
T* Znajdz(QWidget& okno, const char* nazwa)
{
    T* w = okno.findChild<T*>(QString::fromUtf8(nazwa));
    EXPECT_NE(w, nullptr) << nazwa;
    return w;
}

struct Wybierak_Testowy : core::Wybierak {
    mt::Table t{{mt::Column::text("KONTO", 25)}};
    bool zamkniety = false;
    const mt::Table& Tabela() const override { return t; }
    void Zamknij() override { zamkniety = true; }
};

// Each modal window opened in a test is answered by the next function in kroki instead of a user.
// A test queues its steps with Potem before the action that opens the windows; both an extra
// window and an unused step fail it.
class Okno_Zestawienia : public Baza_Zestawienia {
protected:
    void SetUp() override
    {
        Baza_Zestawienia::SetUp();
        // A global that outlives a test: the card test leaves it true, so without this line the
        // next test would start in that mode.
        settlements::Tryb_Przywracania = false;
        kontekst = std::make_unique<settlements::Kontekst_Rozrachunkow>(
            settlements::Kontekst_Rozrachunkow{*baza, stan, sprawdzanie, [] { return false; }, {}});
        przechwyc = std::make_unique<core::Przechwytywanie_Okien>([this](QDialog& okno) {
            if (kroki.empty()) {
                ADD_FAILURE() << "unexpected window " << okno.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            // The step is moved out and popped before it runs. If it opens a window of its own,
            // that window takes the following step, and changes to the queue do not destroy the
            // running function.
            auto krok = std::move(kroki.front());
            kroki.pop_front();
            return krok(okno);
        });
    }
    void TearDown() override
    {
        EXPECT_TRUE(kroki.empty()) << "window steps left unused";
        // The interceptor is dropped before the context and the base data. The opener set by the
        // menu test is kept outside the fixture, so it is removed here after each test, whether or
        // not that test set it.
        przechwyc.reset();
        kontekst.reset();
        settlements::Usun_Okno_Rozrachunkow(settlements::Okno_Rozrachunkow::Zestawienie);
        Baza_Zestawienia::TearDown();
    }
    void Potem(std::function<int(QDialog&)> krok) { kroki.push_back(std::move(krok)); }

    std::unique_ptr<TForm55> Okno()
    {
        auto o = std::make_unique<TForm55>(*kontekst);
        o->show();
        return o;
    }

    // Works on stan.Wyniki, a member of the base class, which is therefore already built at this
    // point. The account test reads the outcome of the check from there.
    core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
    std::unique_ptr<settlements::Kontekst_Rozrachunkow> kontekst;
    std::deque<std::function<int(QDialog&)>> kroki;
    std::unique_ptr<core::Przechwytywanie_Okien> przechwyc;
};

TEST_F(Okno_Zestawienia, OpensFromTheMenuWithItsControls)
{
    settlements::Ustaw_Okno_Rozrachunkow(settlements::Okno_Rozrachunkow::Zestawienie, &settlements::Otworz_TForm55);
    settlements::TForm54 menu(*kontekst);
    menu.show();
    bool menu_ukryte = false;
    Potem([&](QDialog& d) {
        auto& o = dynamic_cast<TForm55&>(d);
        o.show();
        menu_ukryte = !menu.isVisible();
        tests::Sprawdz_Uklad_Okna(&o);
        EXPECT_EQ(o.windowTitle().toStdString(), text::fit("Zestawienie Obrotów i Sald", 100) + "Marzec 2024");
        EXPECT_EQ(Znajdz<QLineEdit>(o, "Edit1")->text(), "201");
        EXPECT_EQ(o.focusWidget(), Znajdz<QLineEdit>(o, "Edit1"));
        EXPECT_EQ(Znajdz<QLineEdit>(o, "MaskEdit1")->text(), "0");
        EXPECT_EQ(Znajdz<QLineEdit>(o, "MaskEdit2")->text(), "999999999");
        EXPECT_EQ(Znajdz<QCheckBox>(o, "CheckBox1")->text(), "PerSaldo");
        EXPECT_EQ(Znajdz<QCheckBox>(o, "CheckBox4")->text(), "Podgląd wydruku");
        auto* zakres = Znajdz<QCheckBox>(o, "CheckBox2");
        EXPECT_EQ(zakres->text(), "Zakres");
        auto* od_nr = Znajdz<QLineEdit>(o, "MaskEdit3");
        auto* do_nr = Znajdz<QLineEdit>(o, "MaskEdit4");
        EXPECT_EQ(od_nr->text(), "0");
        EXPECT_EQ(do_nr->text(), "ZZZZZ");
        EXPECT_TRUE(od_nr->isHidden());
        zakres->setChecked(true);
        EXPECT_FALSE(od_nr->isHidden());
        EXPECT_FALSE(do_nr->isHidden());
        // A code range edit takes its normal form when it is left.
        od_nr->setText("12");
        // The handler is called directly, without moving the focus. "12" is filled with zeros to
        // five characters, the length of the upper default "ZZZZZ".
        o.Opusc_Kod(od_nr);
        EXPECT_EQ(od_nr->text(), "00012");
        zakres->setChecked(false);
        EXPECT_TRUE(do_nr->isHidden());
        // Text, order and the preselected format are compared at once: a star is added to the
        // checked button. "A4 *" is the label "A4 " with its trailing blank, plus the star.
        std::vector<std::string> formaty;
        for (auto* r : Znajdz<QGroupBox>(o, "RadioGroup1")->findChildren<QRadioButton*>())
            formaty.push_back(r->text().toStdString() + (r->isChecked() ? "*" : ""));
        EXPECT_EQ(formaty, (std::vector<std::string>{"A4 *", "A3 ciągły", "A3 pojedynczy"}));
        std::vector<std::string> napisy;
        // The names follow the order of the captions expected below, not their numbers.
        // autoDefault must be off because Qt lets Enter press such a button in a dialog, while
        // here Enter has to open the card of the row.
        for (const char* n : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn6", "BitBtn4", "BitBtn5", "BitBtn7", "BitBtn8"}) {
            napisy.push_back(o.Przycisk(n)->text().toStdString());
            EXPECT_FALSE(o.Przycisk(n)->autoDefault()) << n;
        }
        EXPECT_EQ(napisy, (std::vector<std::string>{"&Start", "&Drukuj", "D&rukuj Salda", "&Nota Saldowa",
                                                    "&Export Excel", "E&xcel New", "&ZPK [F10]", "&Wyjście"}));
        auto* nawigator = Znajdz<QWidget>(o, "DBNavigator1");
        for (const char* n : {"nbFirst", "nbPrior", "nbNext", "nbLast", "nbDelete"})
            EXPECT_NE(nawigator->findChild<QToolButton*>(n), nullptr) << n;
        EXPECT_EQ(Znajdz<QTableView>(o, "DBGrid1")->model()->headerData(9, Qt::Horizontal).toString(), "Nazwa Konta");
        Znajdz<QProgressBar>(o, "ProgressBar1");

        // During "&Start" the controls are off and Esc does nothing.
        std::vector<bool> w_trakcie;
        // Each progress signal adds two entries: whether a control was still enabled, and whether
        // Esc closed the window. Both have to be false, so the list is compared with one of the
        // same length filled with false. It is first checked not to be empty, because an empty
        // list would match too.
        QObject::connect(&o, &TForm55::postep, &o, [&] {
            w_trakcie.push_back(o.Przycisk("BitBtn1")->isEnabled() || Znajdz<QLineEdit>(o, "Edit1")->isEnabled());
            Nacisnij(o.Siatka(), Qt::Key_Escape);
            w_trakcie.push_back(!o.isVisible());
        });
        o.Przycisk("BitBtn1")->click();
        EXPECT_FALSE(w_trakcie.empty());
        EXPECT_EQ(w_trakcie, std::vector<bool>(w_trakcie.size(), false));
        EXPECT_EQ(o.Zestawienie().Tabela().count(), 5);
        EXPECT_TRUE(o.Przycisk("BitBtn1")->isEnabled());
        EXPECT_EQ(o.focusWidget(), o.Siatka());
        Nacisnij(o.Siatka(), Qt::Key_Escape);
        EXPECT_FALSE(o.isVisible());
        return o.result();
    });
    menu.Przycisk("BitBtn2")->click();
    EXPECT_TRUE(menu_ukryte);
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(Okno_Zestawienia, AccountCheckOnLeavingTheField)
{
    auto o = Okno();
    auto* konto = Znajdz<QLineEdit>(*o, "Edit1");
    auto* nazwa = Znajdz<QLabel>(*o, "Label6");
    o->Opusc_Konto();
    EXPECT_EQ(nazwa->text(), "Rozrachunki z odbiorcami");
    // The outcomes differ in the name shown as well: an unknown account clears it, an account of
    // another kind is refused but still named, and " 201 " passes because the blanks around it do
    // not count.
    struct Przypadek {
        const char* tekst;
        const char* komunikat;  // nullptr: none
        const char* etykieta;
    } przypadki[] = {
        {"999", "Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!", ""},
        {"202", "Konto nie jest Kontem Rozrachunkowym ... !!!", "Rozliczenia inne"},
        {" 201 ", nullptr, "Rozrachunki z odbiorcami"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        skrypt->Wyczysc_Pokazane();
        if (p.komunikat)
            skrypt->Ok();
        konto->setText(QString::fromUtf8(p.tekst));
        o->Opusc_Konto();
        EXPECT_EQ(nazwa->text().toStdString(), p.etykieta);
        if (p.komunikat) {
            EXPECT_EQ(skrypt->Teksty(), std::vector<std::string>{p.komunikat});
            EXPECT_EQ(skrypt->Dzwieki(), std::vector<std::string>{"mail.wav"});
            EXPECT_EQ(stan.Wyniki.Komunikat_Konta, p.komunikat);
        } else {
            EXPECT_TRUE(skrypt->Pokazane().empty());
            EXPECT_TRUE(stan.Wyniki.Komunikat_Konta.empty());
        }
    }
    // "&Start" does not depend on the check: a refused prefix is computed all the same.
    skrypt->Ok();
    konto->setText("202");
    o->Opusc_Konto();
    o->Start();
    ASSERT_EQ(o->Zestawienie().Tabela().count(), 2);
    EXPECT_EQ(text::trim(o->Zestawienie().Tabela().row(0).text("konto")), "202/00001");
}

TEST_F(Okno_Zestawienia, ChartPickerFillsTheAccount)
{
    Wybierak_Testowy wybierak;
    wybierak.t.append_row({text::fit("202", 25)});
    wybierak.t.first();
    int otwarte = 0;
    // The opener runs inside the key press. The choosing mode and the caller number 55 have to be
    // set by then, since the pick is passed back through stan.
    kontekst->Wybieraki[core::Slownik::Plan_Kont] = [&](QWidget*) {
        ++otwarte;
        EXPECT_TRUE(stan.Tryb_Wyboru);
        EXPECT_EQ(stan.Nr_Wywolujacego, 55);
        EXPECT_TRUE(core::Przekaz_Wybor(stan, core::Slownik::Plan_Kont, wybierak));
    };
    auto o = Okno();
    auto* konto = Znajdz<QLineEdit>(*o, "Edit1");
    EXPECT_TRUE(o->Przycisk("BitBtn7")->isEnabled());
    // The focus is first moved to a button and F10 is sent there: the key must work away from the
    // account field, and the focus found on that field afterwards must come from the pick.
    o->Przycisk("BitBtn1")->setFocus();
    Nacisnij(o->Przycisk("BitBtn1"), Qt::Key_F10);
    EXPECT_EQ(otwarte, 1);
    EXPECT_EQ(konto->text(), "202");
    EXPECT_TRUE(wybierak.zamkniety);
    EXPECT_EQ(o->focusWidget(), konto);
    // Nr_Wywolujacego goes back to 0 when the chart's own window closes (its tests show it).
    EXPECT_FALSE(stan.Tryb_Wyboru);

    // The picker's exit puts the focus back on the account too.
    kontekst->Wybieraki[core::Slownik::Plan_Kont] = [&](QWidget*) { core::Wyjscie_Z_Wybierania(stan); };
    o->Przycisk("BitBtn1")->setFocus();
    o->Przycisk("BitBtn7")->click();
    EXPECT_EQ(o->focusWidget(), konto);
}

TEST_F(Okno_Zestawienia, EnterOrADoubleClickOpensTheCardOfTheRow)
{
    auto o = Okno();
    // An empty statement opens nothing.
    Nacisnij(o->Siatka(), Qt::Key_Return);

    o->Start();
    const auto wiersze = Wiersze(o->Zestawienie().Tabela());
    // The first round presses Enter in the grid with the global mode off, the second in a bound's
    // field with it on. In both the card must report Tryb_Przywracania() as false, so the global
    // must not leak into a card opened from here.
    for (bool po_przywracaniu : {false, true}) {
        SCOPED_TRACE(po_przywracaniu);
        settlements::Tryb_Przywracania = po_przywracaniu;
        o->Zestawienie().Tabela().first();
        Potem([&](QDialog& d) {
            auto& karta = dynamic_cast<settlements::TForm58&>(d);
            EXPECT_FALSE(o->isVisible());
            karta.show();
            EXPECT_FALSE(karta.Tryb_Przywracania());
            EXPECT_EQ(text::trim(karta.Konto()->text().toStdString()), "201/00001");
            EXPECT_TRUE(karta.Karta().Konto_Karty().poprawne) << "loaded at once";
            return int(QDialog::Rejected);
        });
        // Enter anywhere, also in a bound's field.
        Nacisnij(po_przywracaniu ? static_cast<QWidget*>(Znajdz<QLineEdit>(*o, "MaskEdit1")) : o->Siatka(),
                 Qt::Key_Return);
        EXPECT_TRUE(o->isVisible());
        EXPECT_EQ(stan.Start_Rozliczenia.str(), "N");
        EXPECT_EQ(Wiersze(o->Zestawienie().Tabela()), wiersze);
    }

    // A double-click on the total row hands "R A Z E M" to the card, which refuses it.
    const int razem = o->Zestawienie().Tabela().count() - 1;
    // This answer is for the card's refusal message, the step below is for the card itself. Both
    // must be queued before the double-click.
    skrypt->Ok();
    Potem([&](QDialog& d) {
        auto& karta = dynamic_cast<settlements::TForm58&>(d);
        karta.show();
        EXPECT_FALSE(karta.Karta().Konto_Karty().poprawne);
        EXPECT_EQ(karta.Karta().Tabela().count(), 0);
        return int(QDialog::Rejected);
    });
    // An item view receives its mouse events on the viewport, and visualRect is in viewport
    // coordinates too, so the centre of the cell can be used as it is.
    QWidget* v = o->Siatka()->viewport();
    const QPoint punkt = o->Siatka()->visualRect(o->Siatka()->model()->index(razem, 0)).center();
    // The sequence Qt delivers for a real double-click: the second press arrives as
    // MouseButtonDblClick, and a release follows each of the two.
    Mysz(v, QEvent::MouseButtonPress, punkt);
    Mysz(v, QEvent::MouseButtonRelease, punkt);
    Mysz(v, QEvent::MouseButtonDblClick, punkt);
    Mysz(v, QEvent::MouseButtonRelease, punkt);
    EXPECT_EQ(skrypt->Teksty(), std::vector<std::string>{"Konto nie jest kontem Rozrachunkowym ..."});
}

TEST_F(Okno_Zestawienia, OutputsNameThePrefixOfTheStatementShown)
{
    auto o = Okno();
    o->Start();
    // The field is changed after the computation and "&Start" is not pressed again. The printouts
    // must still say 201, the prefix the rows were computed for.
    Znajdz<QLineEdit>(*o, "Edit1")->setText("202");
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("wydruki"));
    o->Przycisk("BitBtn2")->click();
    o->Przycisk("BitBtn3")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "RozZest");
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "RozZesS");
    for (const auto& w : wydruki.Wydruki())
        EXPECT_EQ(w.parametry.at("kto"), "[dla konta : 201]");
    // Index 2 is the third format, "A3 pojedynczy", in the order checked by the menu test. It
    // makes the same print button use another template.
    Znajdz<QGroupBox>(*o, "RadioGroup1")->findChildren<QRadioButton*>()[2]->setChecked(true);
    o->Przycisk("BitBtn2")->click();
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "RozZest2");

    o->Folder_Programu = tests::fresh_folder("nota_okna");
    o->Przycisk("BitBtn6")->click();
    EXPECT_EQ(wydruki.Wydruki().back().szablon, "nota");
    EXPECT_EQ(wydruki.Wydruki().back().wiersze, 4);
    EXPECT_EQ(o->Tresc()[0], "...");
}

}  // namespace
}  // namespace settlements_tests
