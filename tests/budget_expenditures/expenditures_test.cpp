// What only the expenditure classification has: the plan column names, the search of TForm15,
// the list keys that stay out of its search field, and its real callers: the ledger's trial
// balance (38) and analytic card (39) with their "&Budż [F12]", and the registration's account
// check, which sees a row added in the picker as soon as the picker closes.
#include "budget_expenditures/budget_expenditures_windows.h"
#include "budget_expenditures/classification.h"
#include "budget_expenditures/plan_column.h"
#include "budget_expenditures/tform15.h"
#include "classification_fixture.h"
#include "core/dictionary_menu.h"
#include "core/picker.h"
#include "core/routines.h"
#include "layout_guard.h"
#include "ledger/ledger_context.h"
#include "ledger/tform38.h"
#include "ledger/tform39.h"
#include "ledger/tform42.h"
#include "registration/registration_pickers.h"
#include "window_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace be = budget_expenditures;

namespace {

using tests::Jako;
using tests::Klucz_Biezacy;
using tests::Okna;
using tests::Stan_Na;

// ---- Plan column names --------------------------------------------------------------------------------

TEST(Kolumna_Planu, NamesOnlyMonthsOneToTwelveAndGroupsZeroToNine)
{
    // The month goes in without a leading zero and the group as one last digit: month 11 and group
    // 1 give GR111. The names stay distinct because group 10 is refused; month 1 with group 10
    // would give GR110, the name of month 11 with group 0.
    EXPECT_EQ(be::Kolumna_Planu::Plan(1), "BIL_WN1");
    EXPECT_EQ(be::Kolumna_Planu::Plan(12), "BIL_WN12");
    EXPECT_EQ(be::Kolumna_Planu::Wykonanie(3), "BIL_MA3");
    EXPECT_EQ(be::Kolumna_Planu::Grupa(3, 8), "GR38");
    EXPECT_EQ(be::Kolumna_Planu::Grupa(11, 1), "GR111");
    EXPECT_EQ(be::Kolumna_Planu::Grupa(12, 9), "GR129");
    const std::pair<int, int> zle[] = {{0, 0}, {13, 0}, {-1, 0}, {3, -1}, {3, 10}};
    for (const auto& [m, g] : zle) {
        SCOPED_TRACE(std::to_string(m) + "/" + std::to_string(g));
        EXPECT_THROW(be::Kolumna_Planu::Grupa(m, g), core::Blad);
        // The pairs with group 0 are the ones with a bad month. In the others month 3 is valid, so
        // Plan() and Wykonanie() have nothing to refuse.
        if (g == 0) {
            EXPECT_THROW(be::Kolumna_Planu::Plan(m), core::Blad);
            EXPECT_THROW(be::Kolumna_Planu::Wykonanie(m), core::Blad);
        }
    }
}

class Wydatki : public tests::Klasyfikacje_Baza {
protected:
    void SetUp() override
    {
        Klasyfikacje_Baza::SetUp();
        // The callers further down open TForm15 themselves, so its window is registered before
        // each test.
        be::Zarejestruj_Okna_Wydatkow();
    }
};

// ---- Search -------------------------------------------------------------------------------------------

TEST_F(Wydatki, SearchFindsTheFirstRowStartingWithTheTypedParts)
{
    be::TForm15 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    auto* pole = f.Pole_Szukania();
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->objectName().toStdString(), "MaskEdit16");
    // Ten characters: 2 + 4 + 2 for the parts and two dashes.
    EXPECT_EQ(pole->maxLength(), 10);
    // A part left blank matches anything and the first such row wins: 01-4210 without its last
    // part gives 01-4210-01. For 09, which finds no row, and for an empty field the expected key
    // is the row the list started on.
    const std::pair<const char*, const char*> przypadki[] = {
        {"01-4210-02", "01-4210-02"}, {"01-4210-  ", "01-4210-01"}, {"01-43  -  ", "01-4300-01"},
        {"02-    -  ", "02-4010-01"}, {"09-    -  ", "02-4010-01"}, {"", "02-4010-01"},
    };
    for (const auto& [tekst, oczekiwany] : przypadki) {
        SCOPED_TRACE(tekst);
        // Put back before each case, so that a search that moves nothing cannot pass on the result
        // of the one before.
        ASSERT_TRUE(Stan_Na(f.Lista(), "02-4010-01"));
        pole->clear();
        pole->setText(QString::fromUtf8(tekst));
        f.Przycisk("BitBtn2")->click();
        EXPECT_EQ(Klucz_Biezacy(f.Lista()), oczekiwany);
        EXPECT_EQ(f.focusWidget(), f.Siatka());
    }
    // front() is not called on an empty list: gtest evaluates the streamed text only when the
    // expectation fails.
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

TEST_F(Wydatki, DeleteTypedInTheSearchFieldEditsTheTextAndAsksNothing)
{
    be::TForm15 f(*dm);
    f.show();
    auto* pole = f.Pole_Szukania();
    pole->setText("01-4210-01");
    pole->setFocus();
    // Delete takes the character to the right of the cursor, so the cursor must stand before the
    // text.
    pole->setCursorPosition(0);
    const auto przed = Klucze("FJ_BWYD");
    tests::Nacisnij(pole, Qt::Key_Delete);
    EXPECT_NE(pole->displayText().toStdString(), "01-4210-01") << "a character went";
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    // Comparing the keys before and after shows that the key press removed no row.
    EXPECT_EQ(Klucze("FJ_BWYD"), przed);
}

// ---- Real callers -------------------------------------------------------------------------------------

TEST_F(Wydatki, TheLedgerViewsPickThroughBudzAndEscapeGoesBackToTheirEntry)
{
    auto kontekst = ledger::Kontekst_Ksiegi::Z_Modulu(*dm);
    {
        ledger::TForm38 okno(kontekst);
        okno.show();
        auto* budz = okno.findChild<QPushButton*>("BitBtn8");
        ASSERT_NE(budz, nullptr);
        EXPECT_EQ(budz->text().toStdString(), "&Budż [F12]");
        EXPECT_TRUE(budz->isEnabled());

        Okna okna;
        // The step is queued before the click, because the picker opens and closes inside click().
        // The handler shows the window itself and returns the dialog's result.
        okna.Potem([&](QDialog& o) {
            auto& f = Jako<be::TForm15>(o);
            f.show();
            EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 38);
            tests::Nacisnij(f.Siatka(), Qt::Key_Escape);
            return f.result();
        });
        budz->click();
        EXPECT_EQ(okno.focusWidget(), okno.findChild<QPushButton*>("BitBtn1")) << "the focus on \"&Start\"";
        // After Escape the caller's number and the selection mode must be cleared as well, or the
        // state would still say that a pick is under way.
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
        EXPECT_FALSE(dm->Stan().Tryb_Wyboru);

        // Starts as false, so the check below also fails if the step never runs.
        bool zamkniety = false;
        okna.Potem([&](QDialog& o) {
            auto& f = Jako<be::TForm15>(o);
            f.show();
            EXPECT_FALSE(f.Przycisk("BitBtn6")->isHidden());
            f.Przycisk("BitBtn6")->click();
            zamkniety = !f.isVisible();
            return f.result();
        });
        // F12 goes to the window itself and must open the same picker as the button.
        tests::Nacisnij(&okno, Qt::Key_F12);
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
        EXPECT_TRUE(zamkniety) << "TForm38's Wykonaj_WYD closes the picker";
        EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
        EXPECT_FALSE(dm->Stan().Tryb_Wyboru);
    }
    // The analytic card and the card listing get theirs the same way, and so does the registration.
    ledger::TForm39 karta(kontekst);
    ledger::TForm42 wykaz(kontekst);
    for (QDialog* okno : {static_cast<QDialog*>(&karta), static_cast<QDialog*>(&wykaz)}) {
        SCOPED_TRACE(okno->objectName().toStdString());
        okno->show();
        auto* budz = okno->findChild<QPushButton*>("BitBtn8");
        ASSERT_NE(budz, nullptr);
        EXPECT_TRUE(budz->isEnabled());
    }
    const auto wybieraki = registration::Wybieraki_Z_Modulu(*dm);
    EXPECT_TRUE(wybieraki.dostepny(core::Slownik::Wydatki));
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

// The registration as the picker sees it: its pick closes the picker.
struct Rejestracja_Testowa : tests::Wywolujacy_Testowy {
    // pola lists the columns whose values follow the method's name in wybrane, which gives
    // "Wykonaj_Wyd 03 4300 01".
    Rejestracja_Testowa() { pola = {"ROZDZ", "PARAG", "ANAL"}; }
    void Wykonaj_Wyd() override { Czytaj("Wykonaj_Wyd"); }
};

TEST_F(Wydatki, ARowAddedInTheRegistrationsPickerPassesItsAccountCheckOnceThePickerCloses)
{
    // Account 402 and its structure go in before Otworz_Zapytania(), so that the account check
    // knows them from the start. The positions 5, 8 and 13 cut 402-03-4300-01 into 03, 4300 and
    // 01.
    tests::Wykonaj(*druga, "insert into FJ_ZPLK (KONTO, NAZWA, RODZAJ, NUMUKL) values ('402', 'Wydatki', 'B', 0)");
    tests::Wykonaj(*druga, "insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS, DLUG) values "
                           "('402', 5, 8, 13, 0, 'W', 0)");
    ASSERT_TRUE(dm->Otworz_Zapytania());
    const std::string konto = "402-03-4300-01";
    // Shows that 402 and its structure are known, so the refusal of the next account comes from
    // the missing row 03-4300-01 alone.
    EXPECT_TRUE(dm->Konto_OK("402-01-4210-01"));
    EXPECT_FALSE(dm->Konto_OK(konto));

    Rejestracja_Testowa rejestracja;
    Okna okna;
    okna.Potem([&](QDialog& o) {
        auto& f = Jako<be::TForm15>(o);
        f.show();
        f.Wstaw();
        // The editor opened here is answered by the step queued below; when the call returns, the
        // new row is the current one in the list.
        f.Otworz_Edytor(true);
        EXPECT_EQ(Klucz_Biezacy(f.Lista()), "03-4300-01");
        EXPECT_FALSE(dm->Konto_OK(konto)) << "the check's dictionaries are read again only on close";
        // The click passes the row to Wykonaj_Wyd() and closes the picker, and with that the new
        // row reaches the account check.
        f.Przycisk("BitBtn6")->click();
        return f.result();
    });
    okna.Potem(tests::Edytor({{"ROZDZ", "03"}, {"PARAG", "4300"}, {"ANAL", "01"}, {"NAZWA1", "Usługi"}, {"NAZWA2", "Nowe"}}));
    // The editor's step, queued after the picker's, runs inside it.
    core::Otworz_Wybierak(dm->Stan(), core::Numer_Rejestracji, rejestracja,
                          [&] { (*core::Otwieracz_Wybieraka(core::Slownik::Wydatki))(*dm, nullptr); });
    EXPECT_TRUE(okna.Wszystkie_Uzyte());
    EXPECT_EQ(rejestracja.wybrane, std::vector<std::string>{"Wykonaj_Wyd 03 4300 01"});
    EXPECT_TRUE(dm->Konto_OK(konto));
    EXPECT_EQ(dm->Stan().Nr_Wywolujacego, 0);
}

}  // namespace
