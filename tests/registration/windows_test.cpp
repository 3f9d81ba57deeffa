// The journal windows on the offscreen screen: the journal choice TForm24, the journal menu TForm27
// and the leading-account list TForm28.
#include "books_fixture.h"
#include "core/modal_dialog.h"
#include "platform/text/text.h"
#include "registration/journal_list.h"
#include "registration/journal_windows.h"
#include "registration/tform24.h"
#include "registration/tform27.h"
#include "registration/tform28.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <fstream>

using registration::Lista_Dziennikow;
using registration::TForm24;
using registration::TForm27;
using registration::TForm28;
using tests::Zl;
namespace text = platform::text;

namespace {

// Qt hands the title back as UTF-8, the encoding of the literals in this file, so Polish letters
// compare byte for byte.
std::string Tytul(const QWidget& w)
{
    return w.windowTitle().toStdString();
}

// Compares the whole caption as the button stores it, so the mnemonic ampersand belongs to the
// argument: "&Start JPK_WB", not "Start JPK_WB". The first match wins, and nullptr comes back when
// no caption fits. Callers use the result at once, so a renamed button must be renamed here too.
QPushButton* Przycisk(QWidget& w, const char* napis)
{
    for (auto* p : w.findChildren<QPushButton*>())
        if (p->text() == QString::fromUtf8(napis))
            return p;
    return nullptr;
}

// sendEvent delivers the key before it returns, so the effects can be checked on the next line
// without running an event loop. The receiver matters: Enter is sent to the grid that holds the
// current row, Esc to the window itself.
void Klawisz(QWidget* w, int klawisz)
{
    QKeyEvent nacisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &nacisniety);
}

}  // namespace

TEST(Okna_Dziennikow, TForm24_Przyciski_Wedlug_Przelacznikow)
{
    tests::Ksiegi k;
    // The switches cover four kinds of value: "T", lower-case "t", empty and "N". Only the two set
    // to upper-case "T", RFin and RZak, may leave their journal buttons enabled.
    k.stan.RFin = "T";
    k.stan.RSpr = "t";
    k.stan.RHan = "";
    k.stan.RZak = "T";
    k.stan.RUsl = k.stan.RRoz = k.stan.RPoz = k.stan.RDet = k.stan.Stat = "N";
    TForm24 okno(k.kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    std::vector<std::string> wlaczone;
    for (auto* p : okno.findChildren<QPushButton*>())
        if (p->isEnabled())
            wlaczone.push_back(p->text().toStdString());
    // The order is that in which findChildren walks the window, so the comparison pins the order
    // of the buttons as well as their state. The exit button depends on no switch.
    EXPECT_EQ(wlaczone, (std::vector<std::string>{"Dziennik Finansowy", "Dziennik Zakupu", "&Wyjście"}));
    EXPECT_TRUE(Tytul(okno).ends_with("Marzec 2024")) << Tytul(okno);
    EXPECT_TRUE(Tytul(okno).starts_with("Wybór Dzienników Księgowych     ")) << Tytul(okno);
}

TEST(Okna_Dziennikow, TForm24_Od_Przycisku_Przez_Liste_Do_Menu)
{
    tests::Ksiegi k;
    // Gives account 130 a turnover; the list then has it on row 1, the row picked below.
    k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB01) values ('130', 1000.00)");
    tests::Skrypt skrypt;
    TForm24 okno(k.kontekst);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    std::vector<std::string> okna;
    // The handler is given each dialog in turn and its return value serves as the dialog's result.
    // Both returns must have the type int for the lambda's type to be deduced, hence the int()
    // around Rejected below.
    core::Przechwytywanie_Okien przechwytywanie([&](QDialog& o) {
        okna.push_back(o.objectName().toStdString());
        if (auto* lista = qobject_cast<TForm28*>(&o)) {
            lista->show();
            // The row is moved through the list owned by the choice window, which is the one the
            // grid shows. It has to happen before Enter, because Enter takes the current row.
            okno.Lista().Tabela().move_to(1);  // 130
            Klawisz(lista->findChild<QTableView*>("DBGrid1"), Qt::Key_Return);
            return lista->result();
        }
        o.show();
        // The caption with its two spaces takes 20 characters, the padded account 25 and the dash
        // with the name 17. That makes 62, two over the width of 60, so the expected title goes
        // through fit and not pad.
        EXPECT_EQ(Tytul(o), text::fit("Dziennik Finansowy  " + text::pad("130", 25) + "-Rachunek bieżący", 60) +
                                "Marzec 2024");
        // The lock on journal F/130 can be seen only while the menu is up, so it is read here
        // inside the handler. After the click has returned the same query must give "N".
        EXPECT_EQ(k.Tekst("select BLOK from FJ_DKSI where TYPR = 'F' and KONR = '130'"), "T");
        o.reject();
        return int(QDialog::Rejected);
    });
    // The click returns only when both windows have been handled, so the order of names and the
    // released lock can be checked straight after it.
    Przycisk(okno, "Dziennik Finansowy")->click();
    EXPECT_EQ(okna, (std::vector<std::string>{"TForm28", "TForm27"}));
    EXPECT_EQ(k.Tekst("select BLOK from FJ_DKSI where TYPR = 'F' and KONR = '130'"), "N");
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(skrypt.Teksty().empty());
}

TEST(Okna_Dziennikow, TForm27_Tytuly_I_Panel_Miesiaca)
{
    tests::Ksiegi k;
    Lista_Dziennikow lista;
    // The financial title takes the name "Kasa" from this row, so the list must stand on it before
    // a menu is built.
    lista.Dodaj("101", "Kasa", "Z", Zl("0"));
    lista.Tabela().first();
    // The three strings after panel are the expected texts of Label2, Label3 and Label4. They are
    // compared only when panel is true, so the case without a panel leaves them empty.
    struct Przypadek {
        const char* nazwa;
        std::string litera, konto;
        int miesiac;
        std::string tytul;
        bool panel;
        std::string rodzaj, systemowy, roboczy;
    };
    // The system month is 3. Working month 3 shows no panel, 2 lies before it and reads "m-c
    // Archiwum", 4 lies after it and reads "m-c Roboczy". The titles have one space between month
    // and year, the panel labels two.
    const std::vector<Przypadek> przypadki = {
        {"S w miesiacu systemowym", "S", ".", 3, text::pad("Dziennik Sprzedaży", 50) + "Marzec 2024", false, "", "", ""},
        {"Z w lutym", "Z", ".", 2, text::pad("Dziennik Zakupu", 50) + "Luty 2024", true, "m-c Archiwum",
         "Marzec  2024", "Luty  2024"},
        {"F/101 w kwietniu", "F", "101", 4,
         text::fit("Dziennik Finansowy  " + text::pad("101", 25) + "-Kasa", 60) + "Kwiecień 2024", true, "m-c Roboczy",
         "Marzec  2024", "Kwiecień  2024"},
    };
    // The openers are kept outside any window and outlive a single test, so one registered
    // elsewhere would enable the button that is expected to be disabled below.
    registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Zestawienie_Zbiorcze);
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        k.stan.Typ_Dziennika = p.litera;
        k.stan.Konto_Biezace = text::pad(p.konto, 25);
        k.stan.Miesiac_Roboczy = p.miesiac;
        // Cleared before each menu, so that true on the next check can only come from the
        // constructor.
        k.stan.Miesiac_Otwarty = false;
        {
            TForm27 menu(k.kontekst, lista);
            EXPECT_TRUE(k.stan.Miesiac_Otwarty);
            menu.show();
            tests::Sprawdz_Uklad_Okna(&menu);
            EXPECT_EQ(Tytul(menu), p.tytul);
            EXPECT_EQ(menu.findChild<QWidget*>("Panel1")->isVisible(), p.panel);
            // The buttons take the width the month panel leaves: no empty half of the window.
            const QRect rejestracja = Przycisk(menu, "Rejestracja Dokumentów")->geometry();
            const QRect panel = menu.findChild<QWidget*>("Panel1")->geometry();
            if (p.panel)
                EXPECT_GT(rejestracja.width() + panel.width(), menu.width() * 3 / 4);
            else
                EXPECT_GT(rejestracja.width(), menu.width() * 3 / 4);
            if (p.panel) {
                EXPECT_EQ(menu.findChild<QLabel*>("Label1")->text().toStdString(), "m-c MOX");
                EXPECT_EQ(menu.findChild<QLabel*>("Label2")->text().toStdString(), p.rodzaj);
                EXPECT_EQ(menu.findChild<QLabel*>("Label3")->text().toStdString(), p.systemowy);
                EXPECT_EQ(menu.findChild<QLabel*>("Label4")->text().toStdString(), p.roboczy);
            }
            // The setup switches import and twp are not set here, which keeps both buttons hidden.
            // The next test sets them to "T" and expects both buttons visible.
            EXPECT_FALSE(Przycisk(menu, "Import danych")->isVisible());
            EXPECT_FALSE(Przycisk(menu, "Export danych")->isVisible());
            // A window with no opener registered stands disabled.
            EXPECT_FALSE(Przycisk(menu, "Zestawienie Zbiorcze")->isEnabled());
            EXPECT_TRUE(Przycisk(menu, "Wyjście")->isEnabled());
            // Leaving puts the working month back to the system month: cases 2 and 4 both end at
            // 3. It is checked right after the click and once more after the menu is destroyed, so
            // the destructor must not change it again.
            Przycisk(menu, "Wyjście")->click();
            EXPECT_EQ(k.stan.Miesiac_Roboczy, 3);
        }
        EXPECT_EQ(k.stan.Miesiac_Roboczy, 3);
    }
}

TEST(Okna_Dziennikow, TForm27_Import_Eksport_I_Rejestracja)
{
    tests::Ksiegi k;
    Lista_Dziennikow lista;
    k.stan.Typ_Dziennika = "S";
    k.stan.Setup.import = "T";
    k.stan.Setup.twp = "T";
    // Starts as "T" so that the "N" seen inside the opener proves the menu resets it before
    // calling the opener.
    k.stan.Tryb_Podgladu = "T";
    int otwarte = 0;
    registration::Ustaw_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja,
                                       [&](registration::Kontekst_Rejestracji& kontekst, Lista_Dziennikow&, QWidget*) {
                                           ++otwarte;
                                           EXPECT_EQ(kontekst.stan.Tryb_Podgladu.str(), "N");
                                       });
    {
        TForm27 menu(k.kontekst, lista);
        menu.show();
        tests::Sprawdz_Uklad_Okna(&menu);
        EXPECT_TRUE(Przycisk(menu, "Import danych")->isVisible());
        auto* eksport = Przycisk(menu, "Export danych");
        EXPECT_TRUE(eksport->isVisible());
        // At the left edge, under "Import danych".
        auto* import = Przycisk(menu, "Import danych");
        EXPECT_EQ(eksport->x(), import->x());
        EXPECT_GT(eksport->y(), import->geometry().bottom());
        auto* rejestracja = Przycisk(menu, "Rejestracja Dokumentów");
        ASSERT_TRUE(rejestracja->isEnabled());
        rejestracja->click();
        EXPECT_EQ(otwarte, 1);
        EXPECT_TRUE(menu.isVisible());
        // Esc leaves like "Wyjście".
        k.stan.Miesiac_Roboczy = 1;
        // The month was set to 1 just before, so the 3 that follows comes from this key and not
        // from the constructor.
        Klawisz(&menu, Qt::Key_Escape);
        EXPECT_EQ(k.stan.Miesiac_Roboczy, 3);
    }
    // The opener holds a reference to the local counter, so it must leave the registry before the
    // counter goes out of scope.
    registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja);
}

TEST(Okna_Dziennikow, TForm28_Wybor_I_Rezygnacja)
{
    tests::Ksiegi k;
    k.Wykonaj("insert into FJ_OBR (KONTO, SUMOB01) values ('130', 1000.00)");
    Lista_Dziennikow lista;
    lista.Lista_Kont_Wiodacych(*k.baza, 3);
    k.stan.Typ_Dziennika = "F";
    {
        TForm28 okno(k.kontekst, lista, tests::fresh_folder("jpk"), nullptr);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(Tytul(okno), text::pad("Wybór Kont Wiodących Zespołu Nr 1", 55) + "Marzec 2024");
        EXPECT_EQ(lista.Tabela().position(), 0);
        EXPECT_TRUE(Przycisk(okno, "[F4]-&Uzgodnienie")->isVisible());
        // The window opens on row 0; moving to row 1 makes sure that the picked account is the
        // current row and not simply the first.
        lista.Tabela().move_to(1);
        Klawisz(okno.findChild<QTableView*>("DBGrid1"), Qt::Key_Return);
        EXPECT_EQ(okno.result(), QDialog::Accepted);
    }
    EXPECT_EQ(k.stan.Konto_Biezace.str(), text::pad("130", 25));
    EXPECT_EQ(k.stan.Typ_Konta_Fin.str(), "Z");
    // The balance of the picked account is the 1000.00 inserted above as its only turnover.
    EXPECT_EQ(k.stan.Saldo_Konta_Wiodacego, Zl("1000.00"));
    // The list stays on the picked row for the menu and the registration.
    EXPECT_EQ(text::trim(lista.Konto()), "130");
    {
        // The state still holds the first pick when this window opens. The empty account, empty
        // type and zero balance after Esc therefore show that giving up clears an earlier choice
        // instead of keeping it.
        TForm28 okno(k.kontekst, lista, tests::fresh_folder("jpk"), nullptr);
        okno.show();
        Klawisz(&okno, Qt::Key_Escape);
        EXPECT_EQ(okno.result(), QDialog::Rejected);
    }
    EXPECT_EQ(k.stan.Konto_Biezace.str(), "");
    EXPECT_EQ(k.stan.Typ_Konta_Fin.str(), "");
    EXPECT_EQ(k.stan.Saldo_Konta_Wiodacego, Zl("0"));
}

TEST(Okna_Dziennikow, TForm28_Dzienniki_Inne)
{
    tests::Ksiegi k;
    Lista_Dziennikow lista;
    lista.Lista_Dziennikow_Innych(*k.baza);
    k.stan.Typ_Dziennika = "I";
    TForm28 okno(k.kontekst, lista, tests::fresh_folder("jpk"), nullptr);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(Tytul(okno), text::pad("Wybór Dzienników Innych", 55) + "Marzec 2024");
    EXPECT_FALSE(Przycisk(okno, "[F4]-&Uzgodnienie")->isVisible());
    auto* siatka = okno.findChild<QTableView*>("DBGrid1");
    std::vector<std::string> kolumny;
    // Hidden columns stay in the model, so only those the grid shows are collected; for the other
    // journals that leaves account and name.
    for (int c = 0; c < siatka->model()->columnCount(); ++c)
        if (!siatka->isColumnHidden(c))
            kolumny.push_back(siatka->model()->headerData(c, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(kolumny, (std::vector<std::string>{"Konto wiodące", "Nazwa"}));
    EXPECT_GE(okno.width(), 503);  // narrower than for the financial journals, as wide as its font needs
    EXPECT_EQ(siatka->width(), 450);
}

TEST(Okna_Dziennikow, TForm28_Bledy_JPK_WB)
{
    tests::Ksiegi k;
    Lista_Dziennikow lista;
    k.stan.Typ_Dziennika = "F";
    // The window gets the same folder in which the error file is written later, so the test
    // decides when that file exists.
    const auto folder = tests::fresh_folder("jpk");
    TForm28 okno(k.kontekst, lista, folder, nullptr);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    auto* eksport = okno.findChild<QCheckBox*>("CheckBox1");
    auto* bledy = okno.findChild<QCheckBox*>("CheckBox2");
    auto* panel = okno.findChild<QPlainTextEdit*>("Memo1");
    auto* start = Przycisk(okno, "&Start JPK_WB");
    EXPECT_TRUE(eksport->isVisible());
    EXPECT_FALSE(bledy->isVisible());
    EXPECT_FALSE(start->isVisible());
    eksport->setChecked(true);
    EXPECT_TRUE(bledy->isVisible());
    EXPECT_TRUE(start->isVisible());
    // The run is enabled when the registration's windows are registered (another test may have).
    EXPECT_EQ(start->isEnabled(), registration::Okno_Dziennika_Dostepne(registration::Okno_Dziennika::Start_JPK_WB));
    {
        tests::Skrypt skrypt;
        // No error file exists yet, so ticking the box gives a message and the panel stays hidden.
        bledy->setChecked(true);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Brak pliku błędów --> JPK_WB.TXT"});
        EXPECT_FALSE(panel->isVisible());
        // The box has to be unticked first, since setChecked(true) on a ticked box changes nothing
        // and Qt would send no signal for the second attempt.
        bledy->setChecked(false);
    }
    const std::string wiersz = "Wykaz błędów znalezionych w pliku danych dla JPK_WB:";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the box is ticked. It is written in Windows-1250 with CR LF, and the panel must show the
    // same Polish letters with a plain line feed.
    std::ofstream(folder / "JPK_WB.TXT", std::ios::binary)
        << text::encode(wiersz, text::CodePage::Windows1250) << "\r\n";
    bledy->setChecked(true);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isReadOnly());
    EXPECT_EQ(panel->toPlainText().toStdString(), wiersz + "\n");
    EXPECT_EQ(panel->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(panel->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    bledy->setChecked(false);
    EXPECT_FALSE(panel->isVisible());
}
