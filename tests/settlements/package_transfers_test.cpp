// The transfers of a package TForm81 with their editor TForm82 on a real embedded database: new
// transfers and their numbering, the delete, the copy into another package (with another operator
// on a second attachment), and the editor's checks and its save of what changed only.
#include "core/modal_dialog.h"
#include "layout_guard.h"
#include "package_fixture.h"
#include "settlements/tform81.h"
#include "settlements/tform82.h"
#include "test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

namespace db = platform::db;
using core::Rodzaj_Komunikatu;

// QApplication::sendEvent delivers the key straight to the given widget and returns after it is
// handled, so the checks that follow see its effect at once and no focus is needed. It does not
// take ownership, which is why the event can live on the stack.
void Klawisz(QWidget* w, int klawisz)
{
    QKeyEvent z(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &z);
}

// Types the text character by character, as the operator does.
void Wpisz(QLineEdit* e, const QString& tekst)
{
    // Clearing first makes the typed text replace the old one instead of being inserted into it.
    e->clear();
    for (const QChar c : tekst) {
        // Key code 0 with a text payload makes the line edit insert the character as typed input.
        // setText would bypass the key handling, and Edytor_Zapis relies on that path when it
        // types "ąb sp" and expects "ĄB SP" to be stored.
        QKeyEvent z(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &z);
    }
}

// One SQL expression that joins thirteen columns into a single string, so one comparison proves a
// whole copy. The keys KODP and KODPP are left out because a copy differs from its source exactly
// there. In SQL a NULL in one joined column makes the whole expression NULL, so it suits rows with
// all these columns filled.
const char* const Kolumny_Kopii =
    "NAZWA1 || '|' || ADR11 || '|' || ADR12 || '|' || BANK11 || '|' || BANK12 || '|' || NAZWA2 || '|' || ADR21 || "
    "'|' || ADR22 || '|' || BANK21 || '|' || BANK22 || '|' || KWOTA || '|' || OPIS || '|' || DATAPP";

class Przelewy : public settlements_tests::Baza_Paczek {
protected:
    void TearDown() override
    {
        // The window was built on the fixture's database, so it has to be gone before the base
        // class takes that database down.
        okno.reset();
        Baza_Paczek::TearDown();
    }

    void Otworz(int kodp, const char* nazwa = "Paczka")
    {
        // The old window is destroyed before the new one is built; assigning straight to the
        // pointer would keep both alive during construction. Reopening this way also makes the
        // list read the stored rows again.
        okno.reset();
        okno = std::make_unique<settlements::TForm81>(*baza, stan, kodp, nazwa);
        okno->show();
    }
    settlements::Przelewy_Paczki& P() { return okno->Przelewy(); }
    QPushButton* B(const char* n) const { return okno->findChild<QPushButton*>(n); }
    // Makes the transfer with this number the current one, which delete, copy and the editor then
    // act on. A failed ASSERT here ends just this helper: the test is marked failed but its next
    // lines still run.
    void Na(int kodpp) { ASSERT_TRUE(P().Tabela().locate({"KODPP"}, {std::int64_t(kodpp)})); }
    // Reads the stored row by its full key, past the window's own list. The tests compare with
    // "<brak>" where they expect no such row.
    std::string Wiersz(int kodp, int kodpp, const std::string& kolumny)
    {
        return Pole("select " + kolumny + " from PRZELEWY where KODP = ? and KODPP = ?", {kodp, kodpp});
    }

    // The editor on the current transfer: `krok` types and presses. True when it closed.
    bool Edytor(const std::function<void(settlements::TForm82&)>& krok)
    {
        bool zamkniety = false;
        // The interception has to exist before the double-click handler opens the editor, since it
        // hands the dialog to this lambda. The lambda runs the caller's steps on the open editor
        // and passes back the dialog's result.
        core::Przechwytywanie_Okien przechwyc([&](QDialog& d) {
            auto* e = dynamic_cast<settlements::TForm82*>(&d);
            if (!e) {
                ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
                // A foreign window is rejected so that the test goes on; zamkniety stays false
                // then, and the added failure names the window.
                return int(QDialog::Rejected);
            }
            // The editor must be visible first, because a window that is hidden after the steps is
            // what counts as closed.
            e->show();
            krok(*e);
            // Read before the hide below, which would otherwise make each editor look closed,
            // including one that refused to save.
            zamkniety = !e->isVisible();
            e->hide();
            return e->result();
        });
        okno->DBGrid1DblClick();
        return zamkniety;
    }
    static void OK(settlements::TForm82& e) { e.findChild<QPushButton*>("BitBtn2")->click(); }

    std::unique_ptr<settlements::TForm81> okno;
};

// ---- The list -------------------------------------------------------------------------------------

TEST_F(Przelewy, Nowy_Przelew_I_Usuwanie)
{
    // Package 3 starts without transfers, so the two additions below, one by button and one by the
    // Insert key, get the numbers 1 and 2.
    Otworz(3);
    B("Button2")->click();
    Klawisz(okno.get(), Qt::Key_Insert);
    EXPECT_EQ(Pole("select count(*) from PRZELEWY where KODP = 3"), "2");
    EXPECT_EQ(Wiersz(3, 1, "DATAPP"), "2024-03-15");
    // coalesce gives NULL just when all twelve columns are NULL, so a count of 2 proves that both
    // new rows are blank there. DATAPP is missing from the list because a new transfer gets its
    // date at once.
    EXPECT_EQ(Pole("select count(*) from PRZELEWY where KODP = 3 and coalesce(NAZWA1, ADR11, ADR12, BANK11, BANK12, "
                   "NAZWA2, ADR21, ADR22, BANK21, BANK22, KWOTA, OPIS) is null"),
              "2");
    EXPECT_EQ(P().Numer(), 2);
    EXPECT_EQ(okno->focusWidget(), okno->findChild<QTableView*>("DBGrid1"));

    // Delete: No keeps it; Yes deletes; the numbering goes on (a deleted number is not reused).
    Na(1);
    skrypt.Nie();
    Klawisz(okno.get(), Qt::Key_Delete);
    EXPECT_EQ(Pole("select count(*) from PRZELEWY where KODP = 3"), "2");
    skrypt.Tak();
    okno->Usun();
    EXPECT_EQ(skrypt.Pokazane().back(),
              (core::Pokazany_Komunikat{Rodzaj_Komunikatu::Pytanie, "Ważne Pytanie", "Czy napewno wykasować daną pozycję ?"}));
    EXPECT_EQ(Wiersz(3, 1, "KODPP"), "<brak>");
    // With transfer 1 gone, the list stands on the remaining transfer 2.
    EXPECT_EQ(P().Numer(), 2);
    // Removing the last row behind the window and reopening shows where numbering starts: an empty
    // package begins again at 1. Within one open window the count goes on, so after transfer 1 is
    // deleted the next new one is 2.
    Wykonaj("delete from PRZELEWY where KODP = 3 and KODPP = 2");
    Otworz(3);
    B("Button2")->click();
    EXPECT_EQ(P().Numer(), 1);
    skrypt.Tak();
    okno->Usun();
    B("Button2")->click();
    EXPECT_EQ(P().Numer(), 2);

    // A delete the database refuses is shown; the row stays.
    Awaria("PRZELEWY");
    // Cleared so that the size of 2 below means exactly the question and the database error that
    // follows it.
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    okno->Usun();
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_EQ(Wiersz(3, 2, "KODPP"), "2");
    EXPECT_EQ(P().Numer(), 2);
}

TEST_F(Przelewy, Kopiowanie)
{
    Otworz(1);
    // Into the package on display: not shown until reopened, and the next new transfer follows it.
    Na(1);
    // The target box Edit1 starts at 1, which here is the package on display. Its highest number
    // is 3, so the copy becomes 4 while the list in memory still counts three rows, and the next
    // new transfer has to skip to 5.
    skrypt.Tak();
    B("Button5")->click();
    EXPECT_EQ(Wiersz(1, 4, Kolumny_Kopii), Wiersz(1, 1, Kolumny_Kopii));
    EXPECT_EQ(P().Tabela().count(), 3);
    B("Button2")->click();
    EXPECT_EQ(Wiersz(1, 5, "KODPP"), "5");
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Czy napewno chcesz skopiować Przelew Nr 1 do Paczki Nr 1 ?"});

    // Into package 2 (holding 1 and 4): No, then Yes.
    okno->findChild<QSpinBox*>("Edit1")->setValue(2);
    // Adding transfer 5 moved the list onto it, so the source row has to be chosen again before
    // copying.
    Na(3);
    skrypt.Wyczysc_Pokazane();
    skrypt.Nie();
    B("Button5")->click();
    EXPECT_EQ(Wiersz(2, 5, "KODPP"), "<brak>");
    skrypt.Tak();
    B("Button5")->click();
    EXPECT_EQ(skrypt.Teksty().back(), "Czy napewno chcesz skopiować Przelew Nr 3 do Paczki Nr 2 ?");
    // The copy takes the number after the highest one, 4 + 1 = 5, and leaves the gap at 2 and 3
    // alone.
    EXPECT_EQ(Wiersz(2, 5, Kolumny_Kopii), Wiersz(1, 3, Kolumny_Kopii));
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_FALSE(okno->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    EXPECT_EQ(okno->focusWidget(), okno->findChild<QTableView*>("DBGrid1"));

    // Another operator takes number 6 while the question is up: ours is 7.
    auto drugi = Drugie_Polaczenie();
    // The insert runs from the second attachment before the question is answered. A number worked
    // out before the question would be 6 and collide with that row; 7 shows that it is taken after
    // the answer.
    skrypt.Tak([&] { settlements_tests::Wykonaj(*drugi, "insert into PRZELEWY (KODP, KODPP) values (2, 6)"); });
    B("Button5")->click();
    EXPECT_EQ(Wiersz(2, 7, Kolumny_Kopii), Wiersz(1, 3, Kolumny_Kopii));

    // Into a number without a package.
    okno->findChild<QSpinBox*>("Edit1")->setValue(9999);
    // 9999 is also the upper limit of the target box. The copy is accepted with no package row
    // behind it and numbering starts at 1.
    skrypt.Tak();
    B("Button5")->click();
    EXPECT_EQ(Wiersz(9999, 1, Kolumny_Kopii), Wiersz(1, 3, Kolumny_Kopii));
}

// ---- The editor -------------------------------------------------------------------------------------

TEST_F(Przelewy, Edytor_Odmowy)
{
    Otworz(1);
    Na(3);
    const std::string przed = Wiersz(1, 3, Kolumny_Kopii);
    // An empty komunikat means that the text is not compared, as for the message coming from the
    // database. The defaults describe a refusal by the editor itself: an information window with a
    // sound.
    struct Przypadek {
        const char* numer;
        const char* kwota;
        std::string komunikat;
        Rodzaj_Komunikatu rodzaj = Rodzaj_Komunikatu::Informacja;
        bool dzwiek = true;
    };
    // Each row breaks one rule. An empty amount is treated like zero, and "abc" like a negative
    // amount. The last row passes the editor's own checks and is refused by the database, hence
    // the other kind and no sound.
    const Przypadek przypadki[] = {
        {"0", "1500,50", "Pole Nr Przelewu nie może być równe zeru !!! ..."},
        {"x", "1500,50", "Pole Nr Przelewu musi być liczbą całkowitą !!! ..."},
        {"3", "0", "Pole Kwoty Przelewu nie może być równa zeru !!! ..."},
        {"3", "", "Pole Kwoty Przelewu nie może być równa zeru !!! ..."},
        {"3", "-5,20", "Pole Kwoty Przelewu musi być kwotą większą od zera !!! ..."},
        {"3", "abc", "Pole Kwoty Przelewu musi być kwotą większą od zera !!! ..."},
        {"1000", "1500,50", "Pole Nr Przelewu musi mieć wartość od -999 do 999 !!! ..."},
        {"2", "1500,50", "", Rodzaj_Komunikatu::Blad_Bazy, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.numer) + " / " + p.kwota);
        skrypt.Wyczysc_Pokazane();
        // False means that the editor stayed open, and the typed number must still be in its field
        // so that the operator can correct it.
        EXPECT_FALSE(Edytor([&](settlements::TForm82& e) {
            e.Pole("KODPP")->setText(p.numer);
            e.Pole("KWOTA")->setText(p.kwota);
            OK(e);
            EXPECT_EQ(e.Pole("KODPP")->text(), p.numer);
        }));
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, p.rodzaj);
        if (!p.komunikat.empty())
            EXPECT_EQ(skrypt.Pokazane()[0].tekst, p.komunikat);
        EXPECT_EQ(skrypt.Dzwieki(), p.dzwiek ? std::vector<std::string>{"mail.wav"} : std::vector<std::string>{});
        EXPECT_EQ(Wiersz(1, 3, Kolumny_Kopii), przed);
    }
    // "&Anuluj" and Esc after changes save nothing.
    EXPECT_TRUE(Edytor([](settlements::TForm82& e) {
        e.Pole("OPIS")->setText("Zmieniony");
        e.findChild<QPushButton*>("BitBtn1")->click();
    }));
    EXPECT_TRUE(Edytor([](settlements::TForm82& e) {
        e.Pole("OPIS")->setText("Zmieniony");
        Klawisz(&e, Qt::Key_Escape);
    }));
    EXPECT_EQ(Wiersz(1, 3, Kolumny_Kopii), przed);
}

TEST_F(Przelewy, Edytor_Zapis)
{
    // Without and with a new transfer earlier in the window: the list stands on the saved row.
    for (bool nowy : {false, true}) {
        SCOPED_TRACE(nowy);
        // Puts back the transfer that the previous pass renumbered from 3 to 7. This has to come
        // before the delete, whose condition KODPP > 3 would remove number 7 as well.
        Wykonaj("update PRZELEWY set KODPP = 3, KWOTA = 1500.50 where KODP = 1 and KODPP = 7");
        Wykonaj("delete from PRZELEWY where KODP = 1 and KODPP > 3");
        Otworz(1);
        if (nowy) {
            B("Button2")->click();
            EXPECT_EQ(P().Numer(), 4);
        }
        Na(3);
        EXPECT_TRUE(Edytor([](settlements::TForm82& e) {
            EXPECT_EQ(e.Pole("KWOTA")->text(), "1500,50");
            EXPECT_TRUE(e.Pole("KODP")->isReadOnly());
            // The key itself is edited, so the save has to find the row under its old number 3 and
            // leave it under 7. The amount typed with a comma, "12,34", is stored as 12.34.
            e.Pole("KODPP")->setText("7");
            e.Pole("KWOTA")->setText("12,34");
            Wpisz(e.Pole("NAZWA2"), QString::fromUtf8("ąb sp"));
            OK(e);
        }));
        EXPECT_EQ(Wiersz(1, 7, "KWOTA || '|' || trim(NAZWA2)"), "12.34|ĄB SP");
        EXPECT_EQ(P().Numer(), 7);
    }
    // Another operator changes the title while the editor is open; the editor changes the amount.
    auto drugi = Drugie_Polaczenie();
    EXPECT_TRUE(Edytor([&](settlements::TForm82& e) {
        // The title changes in the database after the editor has loaded the old one. Both changes
        // survive only if the save writes the amount alone; writing the whole form would bring the
        // old title back. No row is chosen first, because the list still stands on transfer 7.
        settlements_tests::Wykonaj(*drugi, "update PRZELEWY set OPIS = 'Cudzy tytuł' where KODP = 1 and KODPP = 7");
        e.Pole("KWOTA")->setText("99,99");
        OK(e);
    }));
    EXPECT_EQ(Wiersz(1, 7, "KWOTA || '|' || trim(OPIS)"), "99.99|Cudzy tytuł");
}

// ---- Smoke ----------------------------------------------------------------------------------------

TEST_F(Przelewy, Okna_Przelewow)
{
    // The name comes with trailing spaces, as from a fixed-width column, and the field must show
    // it without them.
    Otworz(5, "Paczka testowa                          ");
    EXPECT_EQ(okno->windowTitle(), QString::fromUtf8("Wykaz Przelewów w Paczce "));
    EXPECT_EQ(okno->findChild<QLineEdit*>("DBEdit1")->text(), "5");
    EXPECT_EQ(okno->findChild<QLineEdit*>("DBEdit2")->text(), "Paczka testowa");
    const std::pair<const char*, const char*> przyciski[] = {
        {"Button2", "&Nowy Przelew"}, {"Button3", "&Dane Przelewu"}, {"Button5", "&Kopiuj"}, {"Button1", "&Wyjście"}};
    for (auto [n, napis] : przyciski)
        EXPECT_EQ(B(n)->text(), QString::fromUtf8(napis)) << n;
    auto* cel = okno->findChild<QSpinBox*>("Edit1");
    // The copy target starts at 1 although package 5 is on display, so it does not follow the open
    // package.
    EXPECT_EQ(cel->value(), 1);
    EXPECT_EQ(cel->minimum(), 1);
    EXPECT_EQ(cel->maximum(), 9999);
    auto* siatka = okno->findChild<QTableView*>("DBGrid1");
    std::vector<std::string> tytuly;
    for (int k = 0; k < siatka->model()->columnCount(); ++k)
        tytuly.push_back(siatka->model()->headerData(k, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Kod", "Kwota", "Data", "Opis przelewu", "Nazwa Wierzyciela",
                                                "Nr rachunku Wierzyciela", "Nazwa Dłużnika", "Nr rachunku Dłużnika"}));
    EXPECT_EQ(siatka->model()->index(2, 1).data().toString().toStdString(), "1 500,50");
    EXPECT_EQ(P().Nastepny_Numer(), 4);
    tests::Sprawdz_Uklad_Okna(okno.get());

    Na(3);
    Edytor([](settlements::TForm82& e) {
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Korekta Danych o Przelewie"));
        // The fifteen fields are the two keys and the thirteen columns that the copy test
        // compares.
        for (const char* n : {"KODP", "KODPP", "NAZWA1", "ADR11", "ADR12", "BANK11", "BANK12", "NAZWA2", "ADR21",
                              "ADR22", "BANK21", "BANK22", "KWOTA", "DATAPP", "OPIS"})
            EXPECT_NE(e.Pole(n), nullptr) << n;
        EXPECT_EQ(e.Pole("NAZWA1")->maxLength(), 60);
        EXPECT_EQ(e.Pole("OPIS")->maxLength(), 100);
        EXPECT_EQ(e.focusWidget(), e.Pole("KODPP"));
        EXPECT_EQ(e.findChild<QPushButton*>("BitBtn2")->text(), "O&K");
        EXPECT_EQ(e.findChild<QPushButton*>("BitBtn1")->text(), "&Anuluj");
        tests::Sprawdz_Uklad_Okna(&e);
        Klawisz(&e, Qt::Key_Escape);
    });
    Klawisz(okno.get(), Qt::Key_Escape);
    EXPECT_FALSE(okno->isVisible());
}

}  // namespace
