// The jump from a card row to its document (offscreen): the registration opens read-only on the
// document, in its month, over a hidden journal choice; afterwards the working month is the system
// month again, the card is back and the journal choice is gone, whatever way the registration
// ended. The registration window is a stand-in here that loads the document and presses F8.
#include "ledger/tform39.h"

#include "core/modal_dialog.h"
#include "ledger_fixture.h"
#include "platform/text/text.h"
#include "registration/journal_windows.h"
#include "registration/tform24.h"
#include "registration/tform29.h"
#include "layout_guard.h"

#include <QKeyEvent>

#include <QApplication>
#include <QPointer>
#include <QTableView>

namespace ledger_tests {
namespace {

namespace text = platform::text;
using registration::Okno_Dziennika;

class Skok : public Baza_Karty {
protected:
    void SetUp() override
    {
        Baza_Karty::SetUp();
        stan.Start_Karty = "T";
        stan.Tryb_Karty = "T";
        stan.Konto_Karty = "401";
        okno = std::make_unique<ledger::TForm39>(*kontekst);
        okno->show();  // computed at once, months 0..3
        ASSERT_GT(okno->Karta().Tabela().count(), 3);
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        registration::Usun_Okno_Dziennika(Okno_Dziennika::Rejestracja);
        okno.reset();
        Baza_Karty::TearDown();
    }

    static QPointer<registration::TForm24> Wybor_Dziennika()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* t = qobject_cast<registration::TForm24*>(w))
                return t;
        return nullptr;
    }

    std::unique_ptr<ledger::TForm39> okno;
};

TEST_F(Skok, OpensTheDocumentReadOnlyAndComesBack)
{
    int otwarcia = 0;
    QPointer<registration::TForm24> wybor;
    registration::Ustaw_Okno_Dziennika(
        Okno_Dziennika::Rejestracja,
        [&](registration::Kontekst_Rejestracji& k, registration::Lista_Dziennikow& lista, QWidget* rodzic) {
            ++otwarcia;
            wybor = Wybor_Dziennika();
            EXPECT_TRUE(wybor && wybor->isHidden());
            EXPECT_FALSE(rodzic->isVisible());  // the card hides meanwhile
            EXPECT_EQ(lista.Tabela().count(), 1);
            EXPECT_EQ(lista.Konto(), text::fit(".", 25));
            EXPECT_EQ(lista.Typ(), "Z");
            EXPECT_EQ(k.stan.Tryb_Podgladu.str(), "T");
            EXPECT_FALSE(k.stan.Miesiac_Otwarty);
            EXPECT_EQ(k.stan.Miesiac_Roboczy, 2);
            EXPECT_EQ(k.stan.Typ_Dziennika.str(), "Z");
            EXPECT_EQ(k.stan.Typ_Konta_Fin.str(), "");
            EXPECT_EQ(k.stan.Podglad_Numer, 1);
            EXPECT_EQ(k.stan.Podglad_Pozycja, 0);
            EXPECT_EQ(k.stan.Konto_Biezace.str(), text::fit(".", 25));
            // The registration loads the document of the preview ...
            EXPECT_EQ(Liczba(k.baza, "select NUMEWI from FJ_DOK" + std::to_string(k.stan.Miesiac_Roboczy) +
                                         " where TYPREJ = ? and KONTOW = ? and NUMDOK = ? and NUMPOZ = ?",
                             {k.stan.Typ_Dziennika.str(), text::fit(k.stan.Podglad_Konto.str(), 25),
                              int(k.stan.Podglad_Numer), int(k.stan.Podglad_Pozycja)}) > 0,
                      true);
            // ... and F8 refuses to save in preview.
            registration::Zapis_Dokumentu zapis(k.baza, k.sprawdzanie, registration::Parametry_Zapisu::Z_Stanu(k.stan));
            const auto r = zapis.Zapisz({}, {true, true});
            EXPECT_EQ(r.komunikat, registration::Komunikat_Tryb_Podgladu);
        });

    okno->Karta().Tabela().move_to(1);  // Z 1 of February
    okno->Wiersz();
    EXPECT_EQ(otwarcia, 1);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(registration::Komunikat_Tryb_Podgladu)});
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_TRUE(wybor.isNull());
    EXPECT_EQ(okno->Licznik_Esc(), 0);
}

TEST_F(Skok, ARegistrationFailingWhileItOpensIsShownAndCleanedUp)
{
    QPointer<registration::TForm24> wybor;
    registration::Ustaw_Okno_Dziennika(Okno_Dziennika::Rejestracja,
                                       [&](registration::Kontekst_Rejestracji&, registration::Lista_Dziennikow&, QWidget*) {
                                           wybor = Wybor_Dziennika();
                                           throw std::runtime_error("Nie można otworzyć dokumentu ... !!!");
                                       });
    okno->Karta().Tabela().move_to(1);
    okno->Wiersz();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Nie można otworzyć dokumentu ... !!!"});
    EXPECT_TRUE(wybor.isNull());
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_TRUE(okno->isVisible());
}

TEST_F(Skok, RowsWithoutADocumentOpenNothing)
{
    int otwarcia = 0;
    registration::Ustaw_Okno_Dziennika(
        Okno_Dziennika::Rejestracja,
        [&](registration::Kontekst_Rejestracji&, registration::Lista_Dziennikow&, QWidget*) { ++otwarcia; });
    stan.Miesiac_Roboczy = 5;  // whatever it is, the jump leaves it
    auto& t = okno->Karta().Tabela();
    t.first();  // the opening balance
    okno->Wiersz();
    t.last();   // a summary row
    okno->Wiersz();
    t.clear();  // an empty grid
    okno->Wiersz();
    EXPECT_EQ(otwarcia, 0);
    EXPECT_EQ(stan.Miesiac_Roboczy, 5);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

}  // namespace
}  // namespace ledger_tests

namespace ledger_tests {
namespace {

// The same jump into the registration window itself.
TEST_F(Skok, TheRegistrationShowsTheDocumentInPreviewAndRefusesToSave)
{
    registration::Ustaw_Okno_Dziennika(Okno_Dziennika::Rejestracja, &registration::Otworz_TForm29);
    int okna = 0;
    {
        core::Przechwytywanie_Okien przechwytywanie([&](QDialog& d) {
            auto* rejestracja = dynamic_cast<registration::TForm29*>(&d);
            EXPECT_NE(rejestracja, nullptr);
            if (!rejestracja)
                return int(QDialog::Rejected);
            ++okna;
            EXPECT_EQ(stan.Miesiac_Roboczy, 2);
            rejestracja->show();
            tests::Sprawdz_Uklad_Okna(rejestracja);
            QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
            QApplication::sendEvent(rejestracja, &f8);
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(registration::Komunikat_Tryb_Podgladu)});
            rejestracja->reject();
            return int(QDialog::Rejected);
        });
        okno->Karta().Tabela().move_to(1);
        okno->Wiersz();
    }
    EXPECT_EQ(okna, 1);
    EXPECT_EQ(stan.Miesiac_Roboczy, 3);
    EXPECT_TRUE(okno->isVisible());
}

}  // namespace
}  // namespace ledger_tests
