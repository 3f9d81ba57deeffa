// The document choosers as windows: opened from the registration by F4, F5 and F6 and their
// buttons, picking a document that the registration then loads, their failures, the search's own
// controls, and each window opening and closing on the offscreen screen.
#include "chooser_fixture.h"
#include "core/go_to_document.h"
#include "core/modal_dialog.h"
#include "platform/memtable/table.h"
#include "platform/text/text.h"
#include "registration/go_to_dziennik.h"
#include "registration/journal_list.h"
#include "registration/journal_windows.h"
#include "registration/registration_state.h"
#include "registration/tform29.h"
#include "registration/tform30.h"
#include "registration/tform31.h"
#include "registration/tform32.h"
#include "save_helpers.h"
#include "layout_guard.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

using registration::Stan_Rejestracji_Programu;
using registration::TForm29;
using registration::TForm30;
using registration::TForm31;
using registration::TForm32;

namespace {

// Sends a key press with no release straight to the given widget, whatever has the focus.
// sendEvent returns once the widget has handled the event, so `z` can live on the stack; the event
// pass afterwards runs the work the key left in the queue, and callers can check results at once.
void Klawisz(QWidget* w, int klawisz, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent z(QEvent::KeyPress, klawisz, m);
    QApplication::sendEvent(w, &z);
    QApplication::processEvents();
}

// Shows a window without a modal loop, so control comes back to the test. Three bounded passes are
// made because handling one batch of events can post more. A window may close itself during these
// passes, so callers can't assume it is still visible.
void Pokaz(QWidget* w)
{
    w->show();
    w->activateWindow();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A chooser handed to the test: shown (its first activation runs), then `akcja` when it is still
// open; the window's result goes back to the opener.
using Akcja = std::function<void(QDialog&)>;
// Stands in for the modal run of a chooser. The result returned is whatever the dialog holds when
// `akcja` ends, so an action that should count as a pick or a cancel has to close the window
// itself.
int Obsluz(QDialog& okno, const Akcja& akcja)
{
    Pokaz(&okno);
    // A chooser with nothing to show closes during its first activation, and the action must not
    // press keys in it then. An empty `akcja` is allowed and simply skips this step.
    if (okno.isVisible() && akcja)
        akcja(okno);
    return okno.result();
}

// Picks a row of a chooser's grid with Enter.
void Wybierz_Wiersz(QDialog& okno, int wiersz)
{
    // The ASSERT needs a function returning void and leaves only this helper, not the calling
    // test. Rows count from 0, so `wiersz` 1 is the second row; Enter acts on the current row,
    // which is why the index is set before the key.
    auto* s = okno.findChild<QTableView*>("DBGrid1");
    ASSERT_NE(s, nullptr);
    s->setCurrentIndex(s->model()->index(wiersz, 1));
    Klawisz(s, Qt::Key_Return);
}

// One registration form over the given books, already shown when the constructor ends. It keeps a
// reference to `k`, so the books must outlive it, and `lista` is declared before `f` so that the
// form built from it is destroyed first.
struct Rejestracja {
    Rejestracja(tests::Ksiegi& k, const tests::Dziennik_Testowy& d, const char* nazwa = "Kasa", int miesiac = 3) : k(k)
    {
        // The program state is shared by all forms and outlives them. Without this reset, flags
        // such as Wczytany raised by one scenario would still be up in the next and spoil its
        // checks.
        Stan_Rejestracji_Programu() = {};
        tests::Ustaw_Dziennik(k, d, miesiac);
        k.stan.Tryb_Podgladu = "N";
        // Only an F journal gets an entry, keyed by its account; the S and Z journals run with an
        // empty list. The default name "Kasa" is also the end of the report title checked below.
        if (d.litera == "F")
            lista.Dodaj(d.konto, nazwa, "Z", {});
        f = std::make_unique<TForm29>(k.kontekst, lista);
        Pokaz(f.get());
    }
    std::string T(const char* pole) const { return f->Pole(pole)->text().toStdString(); }

    tests::Ksiegi& k;
    registration::Lista_Dziennikow lista;
    std::unique_ptr<TForm29> f;
};

// gtest builds a new fixture for each test, so every test starts with newly filled books.
// Scenarios inside one test share both the books and the recorded messages, hence the
// Wyczysc_Pokazane calls between some of them.
class Okna_Wyborow : public ::testing::Test {
protected:
    Okna_Wyborow() { tests::Ksiegi_Wyborow(k); }
    tests::Skrypt skrypt;
    tests::Ksiegi k;
};

// Each block is a separate scenario with its own form and its own interception of windows, and
// both end with the block. SCOPED_TRACE names the scenario in a failure.
TEST_F(Okna_Wyborow, ThePickLoadsTheDocumentInTheRegistration)
{
    {
        SCOPED_TRACE("S, F4, row S 2");
        Rejestracja r(k, {"S", ".", ""});
        // The form starts at number 5, so a later 2 can only come from the pick. This is fatal
        // because the rest of the block proves nothing from another start.
        ASSERT_EQ(r.T("Edit1"), "5");
        // The lambda receives the dialog that would have been run modally, checks that F4 opened
        // the right class and returns its result to the opener.
        core::Przechwytywanie_Okien okna([&](QDialog& o) {
            EXPECT_NE(qobject_cast<TForm31*>(&o), nullptr);
            return Obsluz(o, [](QDialog& o) { Wybierz_Wiersz(o, 1); });
        });
        // The answer has to be queued first: the chooser, the pick, the question and the load are
        // all over by the time Klawisz returns.
        skrypt.Tak();
        Klawisz(r.f.get(), Qt::Key_F4);
        EXPECT_EQ(okna.Liczba_Okien(), 1);
        EXPECT_EQ(r.T("Edit1"), "2");
        EXPECT_TRUE(Stan_Rejestracji_Programu().Wczytany);
        EXPECT_TRUE(Stan_Rejestracji_Programu().Edycja);
        // Comparing the whole list also catches a second question or a stray message, not just a
        // missing one.
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Czy Korekta Danych Dokumentu ?"}));
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));
    }
    {
        SCOPED_TRACE("S, button, Esc");
        // The question recorded in the previous block would otherwise make the check for an empty
        // record fail at the end of this one.
        skrypt.Wyczysc_Pokazane();
        Rejestracja r(k, {"S", ".", ""});
        core::Przechwytywanie_Okien okna([&](QDialog& o) {
            return Obsluz(o, [](QDialog& o) { Klawisz(o.findChild<QTableView*>("DBGrid1"), Qt::Key_Escape); });
        });
        r.f->Przycisk("BitBtn3")->click();
        EXPECT_EQ(okna.Liczba_Okien(), 1);
        EXPECT_EQ(r.T("Edit1"), "5");
        // After Esc the form must look untouched: still number 5, no document marked as chosen,
        // nothing loaded and no question asked.
        EXPECT_FALSE(Stan_Rejestracji_Programu().Dokument_Wybrany);
        EXPECT_FALSE(Stan_Rejestracji_Programu().Wczytany);
        EXPECT_TRUE(skrypt.Pokazane().empty());
    }
    {
        SCOPED_TRACE("S, F6 by account, double click");
        Rejestracja r(k, {"S", ".", ""});
        core::Przechwytywanie_Okien okna([&](QDialog& o) {
            EXPECT_NE(qobject_cast<TForm32*>(&o), nullptr);
            return Obsluz(o, [](QDialog& o) {
                o.findChild<QLineEdit*>("Edit1")->setText("201/1");
                o.findChild<QPushButton*>("BitBtn1")->click();
                auto* s = o.findChild<QTableView*>("DBGrid1");
                ASSERT_EQ(s->model()->rowCount(), 4);
                // Emitting doubleClicked by hand doesn't move the current row as a real mouse
                // click would, so the row is made current first. Row index 2 of the four found
                // belongs to document 2.
                s->setCurrentIndex(s->model()->index(2, 0));
                emit s->doubleClicked(s->model()->index(2, 0));
            });
        });
        skrypt.Tak();
        Klawisz(r.f.get(), Qt::Key_F6);
        EXPECT_EQ(r.T("Edit1"), "2");
        EXPECT_TRUE(Stan_Rejestracji_Programu().Wczytany);
    }
    {
        SCOPED_TRACE("F/101, number 2, F5, 2/3");
        Rejestracja r(k, {"F", "101", "Z"});
        // The report takes the number standing in the form, not the one the form opened with:
        // typing 2 gives the title "Raport Kasowy Nr 2".
        r.f->Pole("Edit1")->setText("2");
        core::Przechwytywanie_Okien okna([&](QDialog& o) {
            EXPECT_EQ(o.windowTitle().toStdString(), "Raport Kasowy Nr 2  [101]  Kasa");
            // Row index 2 is the third entry of report 2, so the form should end with 2 in Edit1
            // and 3 in Edit2.
            return Obsluz(o, [](QDialog& o) { Wybierz_Wiersz(o, 2); });
        });
        skrypt.Tak();
        Klawisz(r.f.get(), Qt::Key_F5);
        EXPECT_EQ(okna.Liczba_Okien(), 1);
        EXPECT_EQ(r.T("Edit1"), "2");
        EXPECT_EQ(r.T("Edit2"), "3");
        EXPECT_TRUE(Stan_Rejestracji_Programu().Wczytany);
        // The expected value is looked up in the books rather than written as a constant, so it
        // doesn't depend on the order in which the test data was inserted. The result is
        // dereferenced, so entry 2/3 has to exist.
        EXPECT_EQ(r.f->findChild<QLabel*>("Label15")->text().toStdString(),
                  std::to_string(*tests::Numewi(k, {"F", "101", "Z"}, 2, 3)));
    }
    {
        SCOPED_TRACE("Z, F4");
        skrypt.Wyczysc_Pokazane();
        Rejestracja r(k, {"Z", ".", ""});
        const std::string numer = r.T("Edit1");
        // No action is passed, because in an empty month the list gives its warning and closes by
        // itself. The starting number is remembered above and must still be there afterwards.
        core::Przechwytywanie_Okien okna([&](QDialog& o) { return Obsluz(o, {}); });
        Klawisz(r.f.get(), Qt::Key_F4);
        EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Uwaga ... brak danych za miesiąc"}));
        EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"mail.wav"}));
        EXPECT_EQ(r.T("Edit1"), numer);
        EXPECT_FALSE(Stan_Rejestracji_Programu().Wczytany);
    }
}

// The path is nested: Go_To_Dziennik opens TForm29, and F4 in it opens TForm31 while the first
// window is still being handled. The interception lambda is therefore entered a second time from
// inside itself and tells the windows apart by class.
TEST_F(Okna_Wyborow, APickInPreviewLoadsReadOnlyWithoutAQuestion)
{
    // The registered opener is shared by the whole program, so it is removed at the end of the
    // test. The checks in the test body are EXPECTs, which carry on after a failure, so the
    // removal is still reached.
    registration::Ustaw_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja, &registration::Otworz_TForm29);
    Stan_Rejestracji_Programu() = {};
    bool zaladowany = false;
    QWidget otwierajacy;
    otwierajacy.show();
    tests::Sprawdz_Uklad_Okna(&otwierajacy);
    core::Przechwytywanie_Okien okna([&](QDialog& o) -> int {
        if (qobject_cast<TForm31*>(&o))
            return Obsluz(o, [](QDialog& o) { Wybierz_Wiersz(o, 1); });
        auto* f = qobject_cast<TForm29*>(&o);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        Pokaz(f);
        EXPECT_EQ(f->Pole("Edit1")->text(), "1");
        Klawisz(f, Qt::Key_F4);
        EXPECT_EQ(f->Pole("Edit1")->text(), "2");
        // Copied out so that the test can check it after Go_To_Dziennik returns. If the form was
        // never opened, or the handler left early, the variable stays false and the test fails.
        zaladowany = Stan_Rejestracji_Programu().Wczytany;
        EXPECT_FALSE(Stan_Rejestracji_Programu().Edycja);
        f->Przycisk("BitBtn12")->click();
        return 0;
    });
    // The target is document 1 of journal S in month 3. The form first shows 1, and the pick of
    // the second row moves it to 2.
    EXPECT_TRUE(registration::Go_To_Dziennik(k.kontekst, {".", "S", 3, 1, 0}, &otwierajacy));
    EXPECT_TRUE(zaladowany);
    EXPECT_TRUE(skrypt.Pokazane().empty()) << "no question in preview";
    registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja);
}

TEST_F(Okna_Wyborow, TheReportInPreviewIgnoresTheLastJournalChoice)
{
    registration::Ustaw_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja, &registration::Otworz_TForm29);
    Stan_Rejestracji_Programu() = {};
    // Journal 130 and the balance 999.99 are decoys left by an earlier choice. The document opened
    // below belongs to account 101, and none of its report's figures may come from them.
    tests::Ustaw_Dziennik(k, {"F", "130", "Z"});
    k.stan.Saldo_Konta_Wiodacego = tests::Zl("999.99");
    std::vector<std::string> pola;
    QWidget otwierajacy;
    otwierajacy.show();
    tests::Sprawdz_Uklad_Okna(&otwierajacy);
    core::Przechwytywanie_Okien okna([&](QDialog& o) -> int {
        if (qobject_cast<TForm30*>(&o))
            return Obsluz(o, [&](QDialog& o) {
                // The fields are read while the report is open, in the same order as the expected
                // list. If no report opens, `pola` stays empty and the comparison fails.
                for (const char* p : {"Edit1", "Edit2", "Edit3", "Edit4"})
                    pola.push_back(o.findChild<QLineEdit*>(p)->text().toStdString());
                pola.push_back(o.findChild<QLabel*>("Label2")->text().toStdString());
                Klawisz(&o, Qt::Key_Escape);
            });
        auto* f = qobject_cast<TForm29*>(&o);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        Pokaz(f);
        EXPECT_EQ(f->Pole("Edit1")->text(), "2");
        Klawisz(f, Qt::Key_F5);
        f->Przycisk("BitBtn12")->click();
        return 0;
    });
    EXPECT_TRUE(registration::Go_To_Dziennik(k.kontekst, {"101", "F", 3, 2, 2}, &otwierajacy));
    // The figures agree with each other: 1340.00 + 500.00 - 1080.00 = 760.00. Starting from the
    // decoy balance the sum would be 419.99. The last item is the report number.
    EXPECT_EQ(pola, (std::vector<std::string>{tests::Zl("1340.00").display(), tests::Zl("500.00").display(),
                                              tests::Zl("1080.00").display(), tests::Zl("760.00").display(), "2"}));
    registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja);
}

TEST_F(Okna_Wyborow, TheReportIsRefusedOutsideTheSystemMonth)
{
    // The journal is set to month 2 instead of the default 3, and this alone makes the report
    // unavailable.
    Rejestracja r(k, {"F", "101", "Z"}, "Kasa", 2);
    const std::string numer = r.T("Edit1");
    // Interception stays on although no window is expected, so one opened by mistake is counted
    // instead of waiting for a user.
    core::Przechwytywanie_Okien okna([&](QDialog&) { return 0; });
    Klawisz(r.f.get(), Qt::Key_F5);
    r.f->Przycisk("BitBtn4")->click();
    EXPECT_EQ(okna.Liczba_Okien(), 0);
    const std::string komunikat =
        "Wyświetlenie Zestawienia nie jest możliwe .... m-c roboczy jest różny od m-ca obowiązującego w programie";
    // Two equal messages, one for the key and one for the button: both ways in must be refused
    // alike.
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{komunikat, komunikat}));
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"mail.wav", "mail.wav"}));
    EXPECT_EQ(r.T("Edit1"), numer);
    EXPECT_FALSE(Stan_Rejestracji_Programu().Wczytany);
}

// Each failure breaks the database for good, so every round gets its own books and the fixture's
// `k` stays whole. The first statement removes one column and the second a whole table, so both a
// partly and a wholly unreadable source are tried.
TEST_F(Okna_Wyborow, AFailedReadLeavesTheRegistrationAndTheSearchOpen)
{
    for (const char* awaria : {"alter table FJ_DOK3 drop OPIS1", "drop table FJ_ZAP3"}) {
        SCOPED_TRACE(awaria);
        tests::Ksiegi kk;
        tests::Ksiegi_Wyborow(kk);
        kk.Wykonaj(awaria);
        skrypt.Wyczysc_Pokazane();
        bool otwarte = false;
        core::Przechwytywanie_Okien okna([&](QDialog& o) {
            return Obsluz(o, [&](QDialog& o) {
                otwarte = true;
                if (!qobject_cast<TForm32*>(&o))
                    return;
                // Unlike the list and the report, the search reads on demand, so it survives its
                // opening and fails only at this click. It must then stay open with no rows and
                // empty totals, ready for another try.
                o.findChild<QRadioButton*>("RadioButton2")->click();
                o.findChild<QLineEdit*>("Edit2")->setText("100");
                o.findChild<QPushButton*>("BitBtn1")->click();
                EXPECT_TRUE(o.isVisible());
                EXPECT_EQ(o.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 0);
                EXPECT_EQ(o.findChild<QLineEdit*>("Edit3")->text(), "");
                EXPECT_EQ(o.findChild<QLineEdit*>("Edit4")->text(), "");
                otwarte = false;
                Klawisz(&o, Qt::Key_Escape);
            });
        });
        for (const bool finansowy : {false, true}) {
            Rejestracja r(kk, finansowy ? tests::Dziennik_Testowy{"F", "101", "Z"} : tests::Dziennik_Testowy{"S", ".", ""});
            const std::string numer = r.T("Edit1");
            if (finansowy) {
                Klawisz(r.f.get(), Qt::Key_F5);
            } else {
                Klawisz(r.f.get(), Qt::Key_F4);
                Klawisz(r.f.get(), Qt::Key_F6);
            }
            EXPECT_EQ(r.T("Edit1"), numer);
            EXPECT_FALSE(Stan_Rejestracji_Programu().Wczytany);
        }
        EXPECT_FALSE(otwarte) << "a list or report stayed open after the failure";
        // The interception spans both passes of the loop: F4 and F6 in journal S, then F5 in
        // journal F, make three windows. Each must give exactly one message, a database error
        // without a sound.
        EXPECT_EQ(okna.Liczba_Okien(), 3);
        ASSERT_EQ(skrypt.Pokazane().size(), 3u);
        for (const auto& p : skrypt.Pokazane())
            EXPECT_EQ(p.rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
    }
}

TEST_F(Okna_Wyborow, TheSearchsKindsKeysAndPick)
{
    tests::Ustaw_Dziennik(k, {"S", ".", ""});
    // An optional keeps "no pick" apart from a pick holding zeros, which matters because S
    // documents come back with 0 as the second value.
    std::optional<std::pair<int, int>> wybor;
    auto okno = std::make_unique<TForm32>(k.kontekst, [&](int n, int p) { wybor = {n, p}; });
    Pokaz(okno.get());
    auto* konto = okno->findChild<QLineEdit*>("Edit1");
    auto* kwota = okno->findChild<QLineEdit*>("Edit2");
    auto* naglowek = okno->findChild<QLabel*>("Label1");
    // These pointers belong to the window. Once `okno` is given a new window further down they no
    // longer point to anything, so later steps look their controls up again.
    auto* siatka = okno->Siatka();
    auto naglowek_kolumny = [&](int c) { return siatka->model()->headerData(c, Qt::Horizontal).toString(); };
    EXPECT_EQ(QApplication::focusWidget(), konto);
    EXPECT_EQ(kwota->text(), "0");
    // Before the first search the label ends with a bare space; the month and year are filled in
    // by the search itself.
    EXPECT_EQ(okno->findChild<QLabel*>("Label2")->text(), QString::fromUtf8("za miesiąc "));

    okno->findChild<QRadioButton*>("RadioButton2")->click();
    EXPECT_EQ(naglowek->text(), QString::fromUtf8("WYKAZ ZAPISÓW DLA KWOTY"));
    // Switching the kind swaps the two input fields and rebuilds the columns: column 5 is "Kwota"
    // for an amount, while for an account columns 5 and 6 are "WN" and "Ma".
    EXPECT_TRUE(konto->isHidden());
    EXPECT_FALSE(kwota->isHidden());
    EXPECT_EQ(naglowek_kolumny(5), "Kwota");
    EXPECT_EQ(siatka->model()->columnCount(), 8);
    okno->findChild<QRadioButton*>("RadioButton1")->click();
    EXPECT_EQ(naglowek->text(), QString::fromUtf8("WYKAZ ZAPISÓW DLA KONTA"));
    EXPECT_EQ(naglowek_kolumny(5), "WN");
    EXPECT_EQ(naglowek_kolumny(6), "Ma");
    // The amount field started as "0" but is empty after the switch back, and the focus returns to
    // the account field.
    EXPECT_EQ(kwota->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), konto);

    // "&Start" normalises the account though the field was not left.
    konto->setText("201/1");
    okno->findChild<QPushButton*>("BitBtn1")->click();
    // The part after the slash is filled with zeros to five digits: 1 becomes 00001.
    EXPECT_EQ(konto->text(), "201/00001");
    EXPECT_EQ(siatka->model()->rowCount(), 4);
    EXPECT_EQ(okno->findChild<QLabel*>("Label2")->text(), QString::fromUtf8("za miesiąc  Marzec  2024"));
    EXPECT_EQ(okno->findChild<QLineEdit*>("Edit3")->text().toStdString(), tests::Zl("223.00").display());
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav"}));

    // Enter in the account field picks the current row of the last search.
    siatka->setCurrentIndex(siatka->model()->index(2, 0));
    konto->setFocus();
    Klawisz(konto, Qt::Key_Return);
    // Row index 2 reaches the callback as number 2 with 0 as the second value, the same row the
    // double click picks in the registration test.
    EXPECT_EQ(wybor, (std::optional<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(okno->result(), QDialog::Accepted);

    // An empty list: Enter closes without a pick.
    wybor.reset();
    // The new window is built before the assignment deletes the old one, so for a moment both
    // exist. `wybor` is cleared first, since it still holds the previous pick.
    okno = std::make_unique<TForm32>(k.kontekst, [&](int n, int p) { wybor = {n, p}; });
    Pokaz(okno.get());
    okno->findChild<QLineEdit*>("Edit1")->setText("201");
    okno->findChild<QPushButton*>("BitBtn1")->click();
    // An account without entries leaves the search open with empty totals, in contrast to a month
    // without any data, which closes it further down.
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(okno->Siatka()->model()->rowCount(), 0);
    EXPECT_EQ(okno->findChild<QLineEdit*>("Edit3")->text(), "");
    Klawisz(okno->findChild<QLineEdit*>("Edit1"), Qt::Key_Return);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(okno->result(), QDialog::Rejected);
    EXPECT_FALSE(wybor);

    // Leaving the account field normalises it; an empty month closes the search.
    tests::Ustaw_Dziennik(k, {"Z", ".", ""});
    skrypt.Wyczysc_Pokazane();
    okno = std::make_unique<TForm32>(k.kontekst, [&](int n, int p) { wybor = {n, p}; });
    Pokaz(okno.get());
    okno->findChild<QLineEdit*>("Edit1")->setText("201-01/7");
    // Moving the focus to another button makes the field lose it, which triggers the correction
    // without a search. Only the part after the slash changes: 201-01/7 becomes 201-01/00007.
    okno->findChild<QPushButton*>("BitBtn3")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(okno->findChild<QLineEdit*>("Edit1")->text(), "201-01/00007");
    okno->findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(wybor);
    EXPECT_EQ(skrypt.Teksty(), (std::vector<std::string>{"Uwaga ... brak danych za miesiąc"}));
}

TEST_F(Okna_Wyborow, WhileTheListIsBuiltItsControlsAreLockedAndEscIsIgnored)
{
    // The empty month's warning comes while the list is still being built.
    tests::Ustaw_Dziennik(k, {"Z", ".", ""});
    TForm31 okno(k.kontekst, nullptr);
    bool sprawdzone = false;
    // The checks must be queued before the window is shown, because the warning that runs them
    // appears during its first activation.
    skrypt.Ok([&] {
        sprawdzone = true;
        EXPECT_FALSE(okno.findChild<QPushButton*>("BitBtn1")->isEnabled());
        EXPECT_FALSE(okno.findChild<QPushButton*>("BitBtn2")->isEnabled());
        EXPECT_FALSE(okno.Siatka()->isEnabled());
        EXPECT_FALSE(okno.findChild<QProgressBar*>("ProgressBar1")->isHidden());
        // Both Esc and close() must be refused here: the window is still in the middle of building
        // its list and goes on using its controls after the warning.
        Klawisz(&okno, Qt::Key_Escape);
        okno.close();
        EXPECT_TRUE(okno.isVisible());
    });
    Pokaz(&okno);
    // Proves that the queued checks really ran; without it the test could pass with no warning at
    // all. Afterwards the window has closed by itself, with its button unlocked and the progress
    // bar hidden.
    EXPECT_TRUE(sprawdzone);
    EXPECT_FALSE(okno.isVisible());
    EXPECT_TRUE(okno.findChild<QPushButton*>("BitBtn2")->isEnabled());
    EXPECT_TRUE(okno.findChild<QProgressBar*>("ProgressBar1")->isHidden());
}

TEST_F(Okna_Wyborow, TheEmptyReportClosesWithoutAPickAndEscLowersTheFlag)
{
    tests::Ustaw_Dziennik(k, {"F", "101", "Z"});
    for (const int klawisz : {Qt::Key_Return, Qt::Key_Escape}) {
        // The flag is raised before each round, so that a key which leaves it alone can be told
        // from one that lowers it. Enter must keep it true and Esc must make it false.
        Stan_Rejestracji_Programu().Dokument_Wybrany = true;
        bool wybrano = false;
        TForm30 okno(k.kontekst, 4, "Kasa", [&](int, int) { wybrano = true; });
        Pokaz(&okno);
        EXPECT_EQ(okno.Raport().Tabela().count(), 0);
        // Report 4 has no entries, yet its last total still shows 1195.00, so an empty table
        // doesn't mean empty totals.
        EXPECT_EQ(okno.findChild<QLineEdit*>("Edit4")->text().toStdString(), tests::Zl("1195.00").display());
        EXPECT_EQ(okno.findChild<QLabel*>("Label3")->text(), "");
        Klawisz(okno.Siatka(), klawisz);
        EXPECT_FALSE(okno.isVisible());
        EXPECT_FALSE(wybrano);
        EXPECT_EQ(Stan_Rejestracji_Programu().Dokument_Wybrany, klawisz != Qt::Key_Escape);
    }
}

TEST_F(Okna_Wyborow, EachWindowOpensShowsItsControlsAndClosesByEsc)
{
    struct Przypadek {
        const char* nazwa;
        tests::Dziennik_Testowy dziennik;
        // A factory rather than a finished window, because each window has to be built after its
        // own journal has been set in the loop.
        std::function<std::unique_ptr<QDialog>()> utworz;
        std::vector<const char*> kontrolki;
        // Tells whether BitBtn2 should be visible in a TForm30. It is false only for the bank
        // report, whose list of controls leaves that button out; for the other classes it isn't
        // read.
        bool dowody = true;
    };
    auto& kk = k;
    const std::vector<Przypadek> przypadki = {
        {"TForm31", {"S", ".", ""}, [&] { return std::make_unique<TForm31>(kk.kontekst, nullptr); },
         {"DBGrid1", "Label1", "Label2", "Edit1", "RadioButton1", "RadioButton2", "BitBtn1", "BitBtn2", "ProgressBar1"}},
        {"TForm30 cash", {"F", "101", "Z"}, [&] { return std::make_unique<TForm30>(kk.kontekst, 1, "Kasa", nullptr); },
         {"DBGrid1", "Label1", "Label2", "Label3", "Edit1", "Edit2", "Edit3", "Edit4", "RadioButton3", "BitBtn1",
          "BitBtn2", "BitBtn3", "ProgressBar1"}},
        {"TForm30 bank", {"F", "130", "Z"},
         [&] { return std::make_unique<TForm30>(kk.kontekst, 1, "Rachunek bieżący", nullptr); },
         {"DBGrid1", "Edit1", "Edit4", "BitBtn1", "BitBtn3"}, false},
        {"TForm30 other", {"F", "150", "Z"}, [&] { return std::make_unique<TForm30>(kk.kontekst, 1, "Papiery", nullptr); },
         {"DBGrid1", "Edit1", "Edit4", "BitBtn1", "BitBtn2", "BitBtn3"}},
        {"TForm32", {"S", ".", ""}, [&] { return std::make_unique<TForm32>(kk.kontekst, nullptr); },
         {"DBGrid1", "RadioButton1", "RadioButton2", "Edit1", "Edit3", "Edit4", "Label1", "Label2", "BitBtn1", "BitBtn2",
          "BitBtn3"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        tests::Ustaw_Dziennik(k, p.dziennik);
        auto okno = p.utworz();
        Pokaz(okno.get());
        ASSERT_TRUE(okno->isVisible());
        for (const char* nazwa : p.kontrolki) {
            auto* w = okno->findChild<QWidget*>(nazwa);
            ASSERT_NE(w, nullptr) << nazwa;
            // The progress bar must exist but is shown only while the list is being built, so it
            // is left out here and checked as hidden below.
            if (std::string(nazwa) != "ProgressBar1")
                EXPECT_TRUE(w->isVisible()) << nazwa;
        }
        EXPECT_TRUE(okno->findChild<QProgressBar*>("ProgressBar1")->isHidden());
        if (auto* r = qobject_cast<TForm30*>(okno.get()))
            EXPECT_EQ(r->findChild<QPushButton*>("BitBtn2")->isVisible(), p.dowody);
        if (qobject_cast<TForm32*>(okno.get())) {
            // Edit2 is hidden while the search is by account, which is why it isn't in the table;
            // it can be checked only after switching to the amount.
            okno->findChild<QRadioButton*>("RadioButton2")->click();
            EXPECT_TRUE(okno->findChild<QLineEdit*>("Edit2")->isVisible());
        }
        Klawisz(okno.get(), Qt::Key_Escape);
        EXPECT_FALSE(okno->isVisible());
        EXPECT_EQ(okno->result(), QDialog::Rejected);
    }
}

}  // namespace
