// The registration window TForm29 on the offscreen screen over the test books: typing and saving
// documents, numbering, header checks, the decree grid, settled entries, currency documents, a
// failed save, the pickers and the preview of the jump to a document.
#include "books_fixture.h"
#include "core/drugi_opis.h"
#include "core/go_to_document.h"
#include "core/modal_dialog.h"
#include "core/picker.h"
#include "platform/memtable/table.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "registration/currency_lists.h"
#include "registration/decree.h"
#include "registration/decree_grid.h"
#include "registration/go_to_dziennik.h"
#include "registration/journal_list.h"
#include "registration/journal_lock.h"
#include "registration/journal_windows.h"
#include "registration/registration_header.h"
#include "registration/registration_pickers.h"
#include "registration/registration_state.h"
#include "registration/tform27.h"
#include "registration/tform29.h"
#include "layout_guard.h"
#include "save_helpers.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

using registration::TForm29;
using tests::Zl;
namespace text = platform::text;
namespace fs = std::filesystem;

namespace {

// A window of the registration on the test books, open and active, in a journal.
struct Okno {
    // Prepares the program state before the window is built, because TForm29 is constructed from
    // k.kontekst and the tests read its proposed number straight after opening. Without arguments
    // the journal is S with "." as its account; pokaz = false builds the window without showing
    // it.
    explicit Okno(tests::Ksiegi& k, const tests::Dziennik_Testowy& d = {"S", ".", ""}, bool pokaz = true)
        : k(k)
    {
        // The registration state is one program-wide object reached by reference, so whatever an
        // earlier test left in it, such as the default dates, would carry over into this window.
        registration::Stan_Rejestracji_Programu() = {};
        tests::Ustaw_Dziennik(k, d);
        k.stan.Tryb_Podgladu = "N";
        if (d.litera == "F" || d.litera == "I")
            lista.Dodaj(d.konto, d.litera == "F" ? "Kasa" : "Dziennik inny", "Z", {});
        wlasny = std::make_unique<TForm29>(k.kontekst, lista);
        f = wlasny.get();
        if (pokaz)
            Pokaz();
    }
    // A window opened by someone else (the journal menu).
    Okno(tests::Ksiegi& k, TForm29* cudzy) : k(k), f(cudzy) { Pokaz(); }
    // Activation and the event loop run are both needed: the helpers work with
    // QApplication::focusWidget(), which is set only once the window is active.
    void Pokaz()
    {
        f->show();
        f->activateWindow();
        QApplication::processEvents();
    }

    QLineEdit* E(const char* nazwa) const { return f->Pole(nazwa); }
    std::string T(const char* nazwa) const { return E(nazwa)->text().toStdString(); }
    // The label is found by its object name and used at once, so a misspelt name crashes the test
    // instead of failing an expectation.
    std::string L(const char* nazwa) const { return f->findChild<QLabel*>(nazwa)->text().toStdString(); }
    QPushButton* B(const char* nazwa) const { return f->Przycisk(nazwa); }

    // Focus to a field (the field left before runs its checks).
    void Do(QWidget* w)
    {
        // The events are processed before returning, so checks that run on leaving the previous
        // field are finished when the next expectation looks. Those checks may send the focus
        // elsewhere, so after the call the focus need not be on w.
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void Do(const char* nazwa) { Do(E(nazwa)); }
    // A field typed: focus on it, its text replaced.
    void Wpisz(const char* nazwa, const QString& t)
    {
        Do(nazwa);
        // With everything selected, insert() replaces the old text, and an empty t clears the
        // field. The new text is not yet checked on leaving; the next Do or key causes that.
        E(nazwa)->selectAll();
        E(nazwa)->insert(t);
    }
    // Sends one key press straight to w, or to the focused widget, or to the window when nothing
    // has the focus. Qt passes a key the widget does not accept up to its parents, so F8 or Esc
    // sent to a field can still reach the window.
    void Klawisz(int klawisz, Qt::KeyboardModifiers m = Qt::NoModifier, QWidget* w = nullptr)
    {
        if (!w)
            w = QApplication::focusWidget() ? QApplication::focusWidget() : f;
        // The event carries no text, so it works as a command key and types no character.
        QKeyEvent z(QEvent::KeyPress, klawisz, m);
        QApplication::sendEvent(w, &z);
        QApplication::processEvents();
    }
    QWidget* Fokus() const { return QApplication::focusWidget(); }
    // Enter in the number field: the proposed number taken.
    void Przyjmij_Numer() { Klawisz(Qt::Key_Return, Qt::NoModifier, E("Edit1")); }
    // A stored document opened by its number, the correction question answered Yes.
    void Otworz_Do_Korekty(tests::Skrypt& skrypt, const QString& numer)
    {
        // The answer must be queued before Enter is sent: the question appears inside the call to
        // Klawisz, which does not return until it has been answered.
        Wpisz("Edit1", numer);
        skrypt.Tak();  // "Czy Korekta Danych Dokumentu ?"
        Klawisz(Qt::Key_Return);
    }

    // The grid: a cell made current, a value typed into it and posted by leaving it with a key.
    registration::Siatka_Dekretu* S() const { return f->Siatka(); }
    // Moving the current cell is also how a test posts a value: an editor left open by
    // Wpisz_W_Komorke is closed and its text checked when the cell changes. Expectations on a
    // typed value therefore come after the next Komorka or a leaving key.
    void Komorka(int wiersz, int kolumna)
    {
        // While a cell is being edited the focus is in its editor, not in the grid, so this branch
        // is also taken then and brings the focus back before the move.
        if (Fokus() != S())
            Do(S());
        S()->setCurrentIndex(S()->model()->index(wiersz, kolumna));
        QApplication::processEvents();
    }
    // Types into the current cell (its editor opened, the text set, Tab or an arrow leaves).
    void Wpisz_W_Komorke(const QString& t)
    {
        // The editor stays open on return, with nothing written to the table yet. That lets one
        // test send F8 or Tab to the open editor itself.
        S()->edit(S()->currentIndex());
        auto* e = S()->findChild<QLineEdit*>();
        // In a helper, ASSERT ends only the helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_NE(e, nullptr);
        e->setText(t);
    }
    // Reads the decree table behind the grid, not the text shown in the cell. The table exists
    // only once the number has been confirmed, and the amount comes with a point ("10.00"),
    // whereas the sum labels use a comma ("10,00").
    std::string Kwota(int wiersz) const
    {
        return f->Tabela()->Linie()[std::size_t(wiersz)].kwota.two_decimals();
    }
    // Returns the stored account without its padding. Any column other than Wn and Ma falls
    // through to the VAT account, so K_Kwota must not be passed here.
    std::string Konto(int wiersz, int kolumna) const
    {
        const auto& l = f->Tabela()->Linie()[std::size_t(wiersz)];
        return text::trim(kolumna == registration::K_Wn ? l.konwn : kolumna == registration::K_Ma ? l.konma : l.konrv);
    }

    tests::Ksiegi& k;
    registration::Lista_Dziennikow lista;
    // Declared after the list so that it is destroyed before it: the window was given the list at
    // construction. It stays empty when the window belongs to someone else, and then f alone
    // points to it.
    std::unique_ptr<TForm29> wlasny;
    TForm29* f = nullptr;
};

using registration::K_Kwota;
using registration::K_Ma;
using registration::K_VAT;
using registration::K_Wn;

// Writes a document header straight into the table of the given month, past the registration's own
// saving code. No entries and no turnovers come with it, so a test that needs lines has to insert
// them as well.
void Dokument_Z_Bazy(tests::Ksiegi& k, const std::string& litera, const std::string& kontow, int numdok, int numpoz,
                     int dzien, const std::string& opis2 = "", int miesiac = 3)
{
    // The month is part of the table name (3 gives FJ_DOK3), and a table name cannot be a query
    // parameter, so it is joined in as text while the values are bound.
    k.Wykonaj("insert into FJ_DOK" + std::to_string(miesiac) +
                  " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, TERDNI, OPIS2, NUMEWI) "
                  "values (?, ?, ?, ?, ?, 'FV', '', '2024-03-05', 0, ?, 0)",
              {litera, text::pad(kontow, 25), numdok, numpoz, dzien, text::pad(opis2, 100)});
}

// Names the text colour of a widget: "czerwony" for red, "niebieski" for blue, otherwise the hex
// name, so that a failed comparison shows the actual colour.
std::string Czerwony(QWidget* w)
{
    const QColor c = w->palette().color(QPalette::WindowText);
    return c == QColor(Qt::red) ? "czerwony" : c == QColor(Qt::blue) ? "niebieski" : c.name().toStdString();
}

}  // namespace

// ---- Typing and saving, correcting, deleting ---------------------------------------------------

TEST(Rejestracja, Wpisanie_Zapis_Korekta_I_Usuniecie_Dokumentu)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    // The journal is set by hand here and not through Ustaw_Dziennik, because this test goes the
    // whole way: Otworz_Dziennik, the menu TForm27, then the window opened from the menu's button.
    k.stan.Typ_Dziennika = "Z";
    k.stan.Konto_Biezace = ".";
    // Registers the function that opens the registration window, which lets the menu's button
    // reach it. The registration is program-wide, hence its removal at the end of the test.
    registration::Ustaw_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja, &registration::Otworz_TForm29);
    registration::Stan_Rejestracji_Programu() = {};

    bool przebieg = false;
    // Called for every modal window in place of waiting for a user. It runs nested: the click in
    // the menu branch opens TForm29, and the handler is entered a second time before the first
    // call returns. The returned number serves as the window's result.
    core::Przechwytywanie_Okien okna([&](QDialog& okno) -> int {
        if (auto* menu = qobject_cast<registration::TForm27*>(&okno)) {
            menu->show();
            tests::Sprawdz_Uklad_Okna(menu);
            // The journal is marked as taken while its menu is open; the end of the test checks
            // that the mark is back to "N".
            EXPECT_EQ(k.Tekst("select BLOK from FJ_DKSI where TYPR = 'Z'"), "T");
            menu->findChild<QPushButton*>("BitBtn1")->click();
            return 0;
        }
        auto* f = qobject_cast<TForm29*>(&okno);
        if (!f) {
            ADD_FAILURE() << "unexpected window";
            return 0;
        }
        // Set only when the registration window has really been reached. Without this flag a menu
        // button that opened nothing would skip every expectation below and the test would still
        // pass.
        przebieg = true;
        EXPECT_EQ(k.stan.Tryb_Podgladu, "N");
        Okno o(k, f);

        EXPECT_EQ(o.T("Edit1"), "1");
        EXPECT_EQ(o.T("Edit3"), "1");
        EXPECT_TRUE(o.E("Edit2")->isHidden());
        EXPECT_EQ(o.Fokus(), o.E("Edit1"));
        o.Klawisz(Qt::Key_Return);
        // The handler returns an int, and the ASSERT macros can be used only in functions
        // returning void, so the failure is added by hand and the window is closed before leaving.
        if (!f->Tabela()) {
            ADD_FAILURE() << "no decree table after Enter";
            f->Wyjscie();
            return 0;
        }
        EXPECT_EQ(f->Tabela()->Linie().size(), 10u);
        EXPECT_EQ(o.Fokus(), o.E("Edit3"));
        o.Wpisz("Edit3", "5");
        // The type is put into capitals while it is typed; its name and its account templates
        // appear only when the field is left.
        o.Wpisz("Edit4", "fv");
        EXPECT_EQ(o.T("Edit4"), "FV");
        o.Do("Edit5");
        EXPECT_EQ(o.L("Label6"), "Faktura VAT");
        EXPECT_EQ(o.Konto(0, K_Wn), "401");
        EXPECT_EQ(o.Konto(0, K_Ma), "201");
        EXPECT_EQ(o.Konto(0, K_VAT), "300/01");
        // Ctrl+F1 proposes the number after the one stored with the type, here 13. The save then
        // writes 13 back to WZORRV7, which is checked further down.
        o.Klawisz(Qt::Key_F1, Qt::ControlModifier);
        EXPECT_EQ(o.T("Edit5"), "13");
        o.Wpisz("Edit6", "2024-03-05");
        // The payment date follows from the document date and the days: 5 March plus 14 gives 19
        // March.
        o.Wpisz("Edit7", "14");
        o.Do("Edit8");
        EXPECT_EQ(o.T("Edit8"), "2024-03-19");
        // A short contractor code is filled up with zeros to five digits on leaving, so "201/1"
        // becomes "201/00001", and the contractor's name is fetched.
        o.Wpisz("Edit11", "201/1");
        o.Do("Edit9");
        EXPECT_EQ(o.T("Edit11"), "201/00001");
        EXPECT_EQ(o.T("Edit13"), "Odbiorca Pierwszy");

        o.Komorka(0, K_Kwota);
        o.Wpisz_W_Komorke("1000.00");
        o.Komorka(0, K_Ma);
        o.Wpisz_W_Komorke("201/1");
        o.Komorka(1, K_Kwota);
        EXPECT_EQ(o.Konto(0, K_Ma), "201/00001");
        // The comma is accepted as well as the point used in the first line.
        o.Wpisz_W_Komorke("230,00");
        o.Komorka(1, K_Wn);
        o.Wpisz_W_Komorke("221");
        o.Komorka(1, K_Ma);
        o.Wpisz_W_Komorke("201/00001");
        o.Komorka(1, K_VAT);
        o.Wpisz_W_Komorke("300/00");
        o.Komorka(1, K_Kwota);
        // Wn holds 1000 on 401 and 230 on 221, Ma holds both amounts on 201/00001, so each side is
        // 1230 and the difference is 0, shown in blue.
        EXPECT_EQ(o.L("Suma_Wn"), "1230,00");
        EXPECT_EQ(o.L("Suma_Ma"), "1230,00");
        EXPECT_EQ(o.L("Suma_Roznica"), "0,00");
        EXPECT_EQ(Czerwony(f->findChild<QLabel*>("Suma_Roznica")), "niebieski");
        EXPECT_EQ(o.L("Suma_VAT"), "0,00");
        EXPECT_TRUE(o.B("BitBtn7")->isEnabled());

        skrypt.Tak();  // "Czy Dane są poprawne ?"
        // F8 asks its question first, so its answer is queued above; a count of 0 afterwards
        // proves that the question was really asked.
        o.Klawisz(Qt::Key_F8);
        EXPECT_EQ(skrypt.Pozostale_Odpowiedzi(), 0u);
        const auto numewi = tests::Numewi(k, {"Z", ".", ""}, 1);
        EXPECT_TRUE(numewi.has_value());
        // Two lines with three accounts each (Wn, Ma and VAT) give six entries.
        if (numewi)
            EXPECT_EQ(tests::Zapisy(k, *numewi).size(), 6u);
        // In these checks SUMOB31 takes the Wn side and SUMOB32 the Ma side, which is why the
        // contractor is read from the other column.
        EXPECT_EQ(k.Obrot("401", "SUMOB31"), Zl("1000.00"));
        EXPECT_EQ(k.Obrot("221", "SUMOB31"), Zl("230.00"));
        EXPECT_EQ(k.Obrot("201/00001", "SUMOB32"), Zl("1230.00"));
        EXPECT_EQ(k.Tekst("select WZORRV7 from FJ_TYPD where OZNDO = 'FV'"), "13");
        // After a save the window is ready for the next document: the number moves on and the type
        // stays, but the decree table is gone until the new number is confirmed.
        EXPECT_EQ(o.T("Edit1"), "2");
        EXPECT_EQ(o.T("Edit4"), "FV");
        EXPECT_EQ(f->Tabela(), nullptr);
        EXPECT_FALSE(o.B("BitBtn7")->isEnabled());

        // Correction: number 1 again, the question answered OK.
        o.Otworz_Do_Korekty(skrypt, "1");
        EXPECT_EQ(skrypt.Pokazane().back().tekst, "Czy Korekta Danych Dokumentu ?");
        EXPECT_EQ(skrypt.Pokazane().back().tytul, "Ważne Pytanie");
        // The number is locked during a correction, so the document cannot be turned into another
        // one halfway; it is released after the save.
        EXPECT_TRUE(o.E("Edit1")->isReadOnly());
        o.Komorka(0, K_Kwota);
        o.Wpisz_W_Komorke("900.00");
        // Leaving the cell posts the 900, and coming back to the amount column brings the sums up
        // to date.
        o.Komorka(1, K_Kwota);
        o.Komorka(0, K_Kwota);
        // The VAT line still holds 230, while 23% of 900 is 207, so 23 is left over and shown in
        // red. It does not stop the save.
        EXPECT_EQ(o.L("Suma_VAT"), "23,00");
        EXPECT_EQ(Czerwony(f->findChild<QLabel*>("Suma_VAT")), "czerwony");
        skrypt.Tak();
        o.Klawisz(Qt::Key_F8);
        // The correction replaces the old entries and does not add to them: 401 shows 900 and not
        // 1900, and the contractor 900 + 230 = 1130.
        EXPECT_EQ(k.Obrot("401", "SUMOB31"), Zl("900.00"));
        EXPECT_EQ(k.Obrot("201/00001", "SUMOB32"), Zl("1130.00"));
        EXPECT_FALSE(o.E("Edit1")->isReadOnly());

        // Deletion: both amounts 0.
        o.Otworz_Do_Korekty(skrypt, "1");
        o.Komorka(0, K_Kwota);
        o.Wpisz_W_Komorke("0");
        o.Komorka(1, K_Kwota);
        o.Wpisz_W_Komorke("0");
        o.Komorka(0, K_Kwota);
        skrypt.Tak();
        o.Klawisz(Qt::Key_F8);
        // Saving a document whose amounts are all 0 removes it: its header and entries are gone
        // and the turnovers are back to 0.
        EXPECT_FALSE(tests::Numewi(k, {"Z", ".", ""}, 1).has_value());
        EXPECT_EQ(k.Liczba("select count(*) from FJ_ZAP3"), 0);
        for (const char* konto : {"401", "221"})
            EXPECT_EQ(k.Obrot(konto, "SUMOB31"), Zl("0.00")) << konto;
        EXPECT_EQ(k.Obrot("201/00001", "SUMOB32"), Zl("0.00"));

        o.B("BitBtn12")->click();
        EXPECT_FALSE(f->isVisible());
        return f->result();
    });
    registration::Lista_Dziennikow lista;
    EXPECT_TRUE(registration::Otworz_Dziennik(*k.baza, k.stan, [&] {
        registration::TForm27 menu(k.kontekst, lista);
        core::Pokaz_Modalnie(menu);
    }));
    EXPECT_TRUE(przebieg);
    EXPECT_EQ(k.Tekst("select BLOK from FJ_DKSI where TYPR = 'Z'"), "N");
    registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja);
}

// ---- Numbering and Esc -------------------------------------------------------------------------------

TEST(Rejestracja, Numeracja_I_Esc)
{
    // One journal with its stored documents, then the number, position and day proposed on
    // opening, and the number and position after one Esc.
    struct Przypadek {
        const char* opis;
        tests::Dziennik_Testowy dziennik;
        std::vector<std::array<int, 3>> dokumenty;  // number, position, day
        const char* numer;
        const char* pozycja;
        const char* dzien;
        const char* numer_po_esc;
        const char* pozycja_po_esc;
    };
    // In the F case the highest statement is 2 with positions 1 and 2 and the last day 7, so 2/3
    // on day 7 is proposed and Esc moves to position 4. The last case has number 10 next to 2: the
    // highest is found by value, as an order by text would put 2 last and propose 3.
    const Przypadek przypadki[] = {
        {"puste S", {"S", ".", ""}, {}, "1", "0", "1", "2", "0"},
        {"F/101 wyciągi 1 i 2", {"F", "101", "Z"}, {{1, 1, 2}, {1, 2, 2}, {1, 3, 3}, {1, 4, 3}, {2, 1, 4}, {2, 2, 7}},
         "2", "3", "7", "2", "4"},
        {"S z dziesięcioma", {"S", ".", ""}, {{1, 0, 1}, {2, 0, 1}, {10, 0, 9}}, "11", "0", "9", "12", "0"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        for (const auto& [n, poz, d] : p.dokumenty)
            Dokument_Z_Bazy(k, p.dziennik.litera, p.dziennik.konto, n, poz, d);
        Okno o(k, p.dziennik);
        EXPECT_EQ(o.T("Edit1"), p.numer);
        EXPECT_EQ(o.T("Edit2"), p.pozycja);
        EXPECT_EQ(o.T("Edit3"), p.dzien);
        EXPECT_EQ(o.E("Edit2")->isHidden(), p.dziennik.litera != "F");
        // In the number field Esc passes over the proposed number and offers the one after it: the
        // position goes up in F, the document number elsewhere.
        o.Klawisz(Qt::Key_Escape);
        EXPECT_TRUE(o.f->isVisible());
        EXPECT_EQ(o.T("Edit1"), p.numer_po_esc);
        EXPECT_EQ(o.T("Edit2"), p.pozycja_po_esc);
        o.Klawisz(Qt::Key_Escape);
        EXPECT_FALSE(o.f->isVisible()) << "a second Esc in a row closes the window";
    }
}

// The proposal on opening continues statement 2 at position 2. Typing another statement number
// starts that statement at position 1, and moving from the number to the position does not yet
// confirm anything.
TEST(Rejestracja, W_F_Zmieniony_Numer_Wyciagu_Daje_Pozycje_1)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dokument_Z_Bazy(k, "F", "101", 2, 1, 4);
    Okno o(k, {"F", "101", "Z"});
    EXPECT_EQ(o.T("Edit2"), "2");
    o.Wpisz("Edit1", "3");
    o.Do("Edit2");
    EXPECT_EQ(o.T("Edit2"), "1");
    EXPECT_EQ(o.f->Tabela(), nullptr) << "in F only the position confirms";
    o.Klawisz(Qt::Key_Return);
    EXPECT_NE(o.f->Tabela(), nullptr);
}

TEST(Rejestracja, Korekta_Starszego_Dokumentu_Proponuje_Nastepny)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    for (int n = 1; n <= 10; ++n)
        Dokument_Z_Bazy(k, "S", ".", n, 0, 5);
    const auto numewi = tests::Numewi(k, {"S", ".", ""}, 3);
    ASSERT_TRUE(numewi);
    // The header rows have no entries, so document 3 gets one on each side, 10 on Wn and 10 on Ma.
    // That keeps it balanced, and KWORO 0 leaves it unsettled; otherwise it could not be saved
    // again.
    k.Wykonaj("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, 1, 'W', '401', 10, 0)",
              {*numewi});
    k.Wykonaj("insert into FJ_ZAP3 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, 1, 'M', '201/00001', 10, 0)",
              {*numewi});
    Okno o(k);
    o.Wpisz("Edit1", "3");
    skrypt.Tak();
    o.Klawisz(Qt::Key_Return);
    EXPECT_EQ(o.Kwota(0), "10.00");
    // The save works only from the amount column, so the cell is chosen before F8 even though
    // nothing is changed.
    o.Komorka(0, K_Kwota);
    skrypt.Tak();
    o.Klawisz(Qt::Key_F8);
    // After correcting document 3 the proposal is 4, the one after it, and not 11, the first free
    // number. Number 4 exists, so confirming it asks the correction question again.
    EXPECT_EQ(o.T("Edit1"), "4");
    skrypt.Tak();
    o.Przyjmij_Numer();
    EXPECT_EQ(skrypt.Pokazane().back().tekst, "Czy Korekta Danych Dokumentu ?");
    EXPECT_TRUE(o.E("Edit1")->isReadOnly());
}

// A number that is empty or consists of zeros is refused in both ways of leaving the field, by
// Enter and by moving to another field; the focus returns to Edit1 and no table is made.
TEST(Rejestracja, Pusty_Lub_Zerowy_Numer_Nie_Jest_Potwierdzany)
{
    for (const char* numer : {"", "0", "00"}) {
        SCOPED_TRACE(numer);
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        Okno o(k);
        o.Wpisz("Edit1", numer);
        o.Klawisz(Qt::Key_Return);
        EXPECT_EQ(o.f->Tabela(), nullptr);
        EXPECT_EQ(o.Fokus(), o.E("Edit1"));
        o.Do("Edit3");
        EXPECT_EQ(o.f->Tabela(), nullptr);
        EXPECT_EQ(o.Fokus(), o.E("Edit1"));
    }
}

// ---- Header checks -----------------------------------------------------------------------------------

TEST(Rejestracja, Sprawdzenia_Naglowka)
{
    struct Przypadek {
        const char* pole;
        const char* wartosc;
        const char* komunikat;  // empty: accepted
    };
    // Accepted and refused values stand side by side at the limits: day 31 passes in March and 32
    // does not, and 29 February passes in 2024, a leap year, but not in 2023. The other refusals
    // show which part of a date, or which register, the message points to.
    const Przypadek przypadki[] = {
        {"Edit3", "32", "Błędna Data ... Sprawdź Datę ..."},
        {"Edit3", "0", "Błędna Data ... Sprawdź Datę ..."},
        {"Edit3", "31", ""},
        {"Edit6", "1994-05-01", "Błędna Data ... Sprawdź Rok ..."},
        {"Edit6", "2024-13-01", "Błędna Data ... Sprawdź Miesiąc ..."},
        {"Edit6", "2023-02-29", "Błędna Data ... Sprawdź Dzień ..."},
        {"Edit6", "2024-02-29", ""},
        {"Edit8", "1994-12-31", "Błędna Data ... Sprawdź Rok ..."},
        {"Edit4", "XX", "Błędne oznaczenie Dokumentu .... naciśnij Pomoc [F3]"},
        {"Edit11", "401", "Konto nie jest kontem rozrachunkowym ... "},
        {"Edit11", "201/00099", "Brak takiego kontrahenta w Kartotece Kontrahentów ... "},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.pole) + " " + p.wartosc);
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        Okno o(k);
        o.Przyjmij_Numer();
        // Forgets whatever was shown so far, so that the comparison below covers the messages of
        // this one field.
        skrypt.Wyczysc_Pokazane();
        o.Wpisz(p.pole, p.wartosc);
        // Leaving the field runs its check. When the value is refused the focus comes back, so
        // Edit9 is reached only by an accepted one.
        o.Do("Edit9");
        std::vector<std::string> oczekiwane;
        if (*p.komunikat)
            oczekiwane.push_back(p.komunikat);
        EXPECT_EQ(skrypt.Teksty(), oczekiwane);
        if (*p.komunikat)
            EXPECT_EQ(o.Fokus(), o.E(p.pole)) << "the field keeps the focus";
    }
}

// The days and the payment date are computed from each other. From 5 March, 30 days lead to 4
// April (26 to the end of March and 4 more); typing 12 March instead gives 7 days.
TEST(Rejestracja, Termin_I_Data_Platnosci_Wzajemnie)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    o.Przyjmij_Numer();
    o.Wpisz("Edit6", "2024-03-05");
    o.Wpisz("Edit7", "30");
    o.Do("Edit8");
    EXPECT_EQ(o.T("Edit8"), "2024-04-04");
    o.Wpisz("Edit8", "2024-03-12");
    o.Do("Edit11");
    EXPECT_EQ(o.T("Edit7"), "7");
    // Both dates are also kept in the program-wide state, beyond this document.
    EXPECT_EQ(registration::Stan_Rejestracji_Programu().Termin_Domyslny, "2024-03-12");
    EXPECT_EQ(registration::Stan_Rejestracji_Programu().Data_Domyslna, "2024-03-05");
}

TEST(Rejestracja, Typy_Dokumentow_Grupy_I_Fokus)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    // Two extra types: NT has a payment term but no document number, NN has neither. NT also
    // brings a Wn template, 499.
    k.Wykonaj("insert into FJ_TYPD (OZNDO, NAZWA, TERMZ, NUMDO, WZORWN1) values ('NT', 'Nota', 'T', 'N', '499')");
    k.Wykonaj("insert into FJ_TYPD (OZNDO, NAZWA, TERMZ, NUMDO) values ('NN', 'Nic', 'N', 'N')");
    const std::string dzis = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    {
        Okno o(k);
        o.Przyjmij_Numer();
        o.Wpisz("Edit6", "2024-03-01");
        o.Wpisz("Edit4", "nt");
        o.Do("Edit5");
        // With NUMDO 'N' the number field is hidden, so the focus asked for Edit5 lands on the
        // next field in use, Edit7. The document date typed earlier is replaced by today's.
        EXPECT_TRUE(o.E("Edit5")->isHidden());
        EXPECT_FALSE(o.E("Edit7")->isHidden());
        EXPECT_EQ(o.T("Edit6"), dzis);
        EXPECT_EQ(o.Fokus(), o.E("Edit7"));
        EXPECT_EQ(o.Konto(0, K_Wn), "499");
    }
    {
        Okno o(k);
        o.Przyjmij_Numer();
        o.Wpisz("Edit4", "NN");
        o.Do("Edit5");
        EXPECT_TRUE(o.E("Edit5")->isHidden());
        EXPECT_TRUE(o.E("Edit7")->isHidden());
        // Without a term the days become 0 and the payment date is today's; both number and term
        // are skipped and the focus goes on to the contractor.
        EXPECT_EQ(o.T("Edit7"), "0");
        EXPECT_EQ(o.T("Edit8"), dzis);
        EXPECT_EQ(o.Fokus(), o.E("Edit11"));
    }
}

// Choosing a type fills in the account templates for a new document, but must not overwrite the
// lines of a loaded one: FV would put 401 and 201 where 221 and 201/00002 are stored.
TEST(Rejestracja, Typ_Wybrany_Dla_Wczytanego_Dokumentu_Zostawia_Linie)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    // The journal has to be set before Zapisz, as the document is stored before any window exists
    // to set it.
    tests::Ustaw_Dziennik(k, {"S", ".", ""});
    tests::Zapisz(k, tests::Dokument(1, {{"100.00", "221", "201/00002"}}));
    Okno o(k);
    o.Otworz_Do_Korekty(skrypt, "1");
    o.Wpisz("Edit4", "FV");
    o.Do("Edit5");
    EXPECT_EQ(o.L("Label6"), "Faktura VAT");
    EXPECT_EQ(o.Konto(0, K_Wn), "221");
    EXPECT_EQ(o.Konto(0, K_Ma), "201/00002");
}

TEST(Rejestracja, Numer_Z_Typu_Ctrl_F1)
{
    struct Przypadek {
        const char* wzorrv7;
        const char* wpisany;  // "Nr Dokumentu" before the key
        const char* wynik;
    };
    // A stored "12" gives 13; text that is not a number, or none, starts from 1; and a number
    // already typed by the user is left as it is.
    const Przypadek przypadki[] = {{"12", "", "13"}, {"A12", "", "1"}, {"", "", "1"}, {"12", "77/A", "77/A"}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.wzorrv7);
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        k.Wykonaj("update FJ_TYPD set WZORRV7 = ? where OZNDO = 'FV'", {std::string(p.wzorrv7)});
        Okno o(k);
        o.Przyjmij_Numer();
        o.Wpisz("Edit4", "FV");
        o.Wpisz("Edit5", p.wpisany);
        o.Klawisz(Qt::Key_F1, Qt::ControlModifier);
        EXPECT_EQ(o.T("Edit5"), p.wynik);
        o.Klawisz(Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(o.T("Edit5"), p.wynik) << "only exactly Ctrl";
    }
}

TEST(Rejestracja, Kontrahent_Z_Trzycyfrowym_Kodem)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    o.Przyjmij_Numer();
    o.Wpisz("Edit11", "201/123");
    // The contractor field decides where the focus goes next: although Edit10 is asked for, the
    // cursor ends in the description, Edit9. The code 123 is filled up to 00123 on the way.
    o.Do("Edit10");
    EXPECT_EQ(o.T("Edit11"), "201/00123");
    EXPECT_EQ(o.T("Edit13"), "Żółta Spółka");
    EXPECT_EQ(o.T("Edit12"), "3333333333");
    EXPECT_EQ(o.Fokus(), o.E("Edit9"));
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// ---- Grid ---------------------------------------------------------------------------------------------

TEST(Rejestracja, Siatka_Dekretu)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    o.Przyjmij_Numer();
    ASSERT_NE(o.f->Tabela(), nullptr);

    // Insert: the seven-line message, the table keeps its lines.
    o.Komorka(0, K_Kwota);
    o.Klawisz(Qt::Key_Insert, Qt::NoModifier, o.S());
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{registration::Komunikat_Klawisza_Insert});
    // Insert gives its message and adds no line; the grid keeps its ten rows.
    EXPECT_EQ(o.S()->model()->rowCount(), 10);
    skrypt.Wyczysc_Pokazane();

    // A refused Wn account keeps the old value and leaves no description.
    o.Komorka(0, K_Wn);
    o.Wpisz_W_Komorke("401");
    o.Komorka(0, K_Ma);
    // Going to Ma posts 401; coming back makes the Wn cell current again, so its account
    // description appears in Label16.
    o.Komorka(0, K_Wn);
    EXPECT_EQ(o.L("Label16").empty(), false);
    o.Wpisz_W_Komorke("999");
    o.Komorka(0, K_Ma);
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"});
    // The refused 999 is thrown away and the cell keeps the last accepted account.
    EXPECT_EQ(o.Konto(0, K_Wn), "401");
    skrypt.Wyczysc_Pokazane();

    // A refused VAT account.
    o.Komorka(0, K_VAT);
    o.Wpisz_W_Komorke("300/21");
    o.Komorka(0, K_Kwota);
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Brak Układu Kalkulacyjnego o takim symbolu do Rejestru VAT  ... !!!"});
    skrypt.Wyczysc_Pokazane();

    // Normalised on leaving.
    o.Komorka(1, K_Wn);
    // The number of digits filled up depends on the account: 135/2 becomes 135/02, while
    // contractors under 201 get five digits.
    o.Wpisz_W_Komorke("135/2");
    o.Komorka(1, K_Ma);
    EXPECT_EQ(o.Konto(1, K_Wn), "135/02");

    // An amount of 0: with Tab the accounts go, with the down arrow they stay.
    o.Komorka(2, K_Wn);
    o.Wpisz_W_Komorke("401");
    o.Komorka(2, K_Ma);
    o.Wpisz_W_Komorke("221");
    o.Komorka(2, K_Kwota);
    o.Wpisz_W_Komorke("0");
    // The key goes to the open editor, since the way the editor is left decides the outcome: Tab
    // on an amount of 0 clears the line's accounts, the down arrow below keeps them.
    o.Klawisz(Qt::Key_Tab, Qt::NoModifier, o.S()->findChild<QLineEdit*>());
    EXPECT_EQ(o.Konto(2, K_Wn), "");
    EXPECT_EQ(o.Konto(2, K_Ma), "");
    o.Komorka(3, K_Wn);
    o.Wpisz_W_Komorke("401");
    o.Komorka(3, K_Kwota);
    o.Wpisz_W_Komorke("0");
    o.Klawisz(Qt::Key_Down, Qt::NoModifier, o.S()->findChild<QLineEdit*>());
    EXPECT_EQ(o.Konto(3, K_Wn), "401");
    // Down posts the amount and moves one row lower, from row 3 to row 4.
    EXPECT_EQ(o.S()->currentIndex().row(), 4);
}

TEST(Rejestracja, Niezrownowazony_Dokument_I_Zapis_Tylko_Z_Kolumny_Kwot)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    o.Przyjmij_Numer();
    o.Komorka(0, K_Kwota);
    o.Wpisz_W_Komorke("4000");
    o.Komorka(0, K_Wn);
    o.Wpisz_W_Komorke("401");
    o.Komorka(1, K_Kwota);
    o.Wpisz_W_Komorke("3999.99");
    o.Komorka(1, K_Ma);
    o.Wpisz_W_Komorke("221");
    // The current cell is in the Ma column here, so saving is off before the balance even matters.
    EXPECT_FALSE(o.B("BitBtn7")->isEnabled()) << "only from the amount column";
    o.Komorka(1, K_Kwota);
    // 4000 against 3999.99 leaves 0,01. The smallest difference is enough to keep the button off,
    // and F8 then does nothing: no question, no message and no document.
    EXPECT_EQ(o.L("Suma_Roznica"), "0,01");
    EXPECT_EQ(Czerwony(o.f->findChild<QLabel*>("Suma_Roznica")), "czerwony");
    EXPECT_FALSE(o.B("BitBtn7")->isEnabled());
    o.Klawisz(Qt::Key_F8);
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_FALSE(tests::Numewi(k, {"S", ".", ""}, 1));
}

TEST(Rejestracja, Kwota_Wpisana_I_Zapisana_Od_Razu_F8)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    o.Przyjmij_Numer();
    o.Komorka(0, K_Wn);
    o.Wpisz_W_Komorke("401");
    o.Komorka(0, K_Ma);
    o.Wpisz_W_Komorke("221");
    o.Komorka(0, K_Kwota);
    o.Wpisz_W_Komorke("150.25");  // the editor is still open when F8 comes
    skrypt.Tak();
    // The amount exists only in the open editor when F8 comes, so the window has to post it before
    // checking and saving; otherwise the document would go without the 150.25.
    o.Klawisz(Qt::Key_F8, Qt::NoModifier, o.S()->findChild<QLineEdit*>());
    EXPECT_EQ(k.Obrot("401", "SUMOB31"), Zl("150.25"));
    EXPECT_EQ(k.Obrot("221", "SUMOB32"), Zl("150.25"));
}

// ---- Settled entries ---------------------------------------------------------------------------------

TEST(Rejestracja, Zapis_Rozliczony_Jest_Chroniony)
{
    // The same protection is tried on both the amount and the account of a partly settled entry.
    for (const bool kwota : {true, false}) {
        SCOPED_TRACE(kwota ? "kwota" : "konto");
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        tests::Ustaw_Dziennik(k, {"S", ".", ""});
        tests::Zapisz(k, tests::Dokument(1, {{"100.00", "221", "201/00002"}}));
        const auto numewi = tests::Numewi(k, {"S", ".", ""}, 1);
        ASSERT_TRUE(numewi);
        // Marks 50 of the 100 on the Wn side as settled; this is what makes the window refuse the
        // change.
        k.Wykonaj("update FJ_ZAP3 set KWORO = 50 where NUMEWI = ? and STRONA = 'W'", {*numewi});
        // A dump of the books before the attempt, compared afterwards, catches a change in any
        // table it covers, not just in the entry touched.
        const std::string przed = k.Zrzut();
        Okno o(k);
        o.Otworz_Do_Korekty(skrypt, "1");
        skrypt.Wyczysc_Pokazane();
        if (kwota) {
            o.Komorka(0, K_Kwota);
            o.Wpisz_W_Komorke("90.00");
            o.Komorka(0, K_Wn);
            EXPECT_EQ(o.Kwota(0), "100.00");
        } else {
            o.Komorka(0, K_Wn);
            o.Wpisz_W_Komorke("401");
            o.Komorka(0, K_Ma);
            EXPECT_EQ(o.Konto(0, K_Wn), "221");
        }
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Zapis jest już rozliczony ... !!!"});
        o.Komorka(0, K_Kwota);
        // The old value is back and the document balances, yet the refused change still blocks
        // saving until the document is loaded again.
        EXPECT_FALSE(o.B("BitBtn7")->isEnabled());
        o.Klawisz(Qt::Key_F8);
        EXPECT_EQ(k.Zrzut(), przed);
        // Loaded again, the document may be saved.
        o.Klawisz(Qt::Key_Escape);
        o.Otworz_Do_Korekty(skrypt, "1");
        o.Komorka(0, K_Kwota);
        EXPECT_TRUE(o.B("BitBtn7")->isEnabled());
    }
}

// ---- Currency -----------------------------------------------------------------------------------------

namespace {

// Puts the two currency files into the program folder and removes them at the end of the scope. It
// must be created before the window, which fills its lists from them when it opens.
struct Pliki_Walut {
    Pliki_Walut(bool z_plikami = true)
    {
        // Set before the early return, because the destructor uses the folder in either case;
        // removing a file that does not exist is no error.
        folder = platform::os::program_folder();
        if (!z_plikami)
            return;
        // The list is written in Windows-1250, so the Polish letter in "amerykański" also tests
        // the decoding. The stream is a temporary, closed at the end of the statement, which makes
        // the file complete before anyone reads it.
        std::ofstream(folder / "WALUTA.TXT", std::ios::binary)
            << text::encode("EUR euro\r\nUSD dolar amerykański\r\n", text::CodePage::Windows1250);
        std::ofstream(folder / "KURS.TXT", std::ios::binary) << "4,2345\r\n4,5000\r\n";
    }
    ~Pliki_Walut()
    {
        fs::remove(folder / "WALUTA.TXT");
        fs::remove(folder / "KURS.TXT");
    }
    fs::path folder;
};

}  // namespace

TEST(Rejestracja, Listy_Walut_Z_Plikow)
{
    {
        Pliki_Walut p;
        const auto l = registration::Czytaj_Listy_Walut(p.folder);
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // arguments of the macro.
        EXPECT_EQ(l.waluty, (std::vector<std::string>{"EUR euro", "USD dolar amerykański"}));
        EXPECT_EQ(l.kursy, (std::vector<std::string>{"4,2345", "4,5000"}));
    }
    // The files went with the inner scope, so this reads a folder without them: both lists come
    // back empty and nothing is thrown.
    const auto brak = registration::Czytaj_Listy_Walut(platform::os::program_folder());
    EXPECT_TRUE(brak.waluty.empty());
    EXPECT_TRUE(brak.kursy.empty());
}

TEST(Rejestracja, Dokument_Walutowy)
{
    Pliki_Walut pliki;
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    auto* box = o.f->findChild<QCheckBox*>("CheckBox1");
    auto* lista = o.f->findChild<QComboBox*>("ComboBox1");
    EXPECT_EQ(lista->count(), 2);
    o.Przyjmij_Numer();
    EXPECT_TRUE(box->isHidden());
    o.Do(o.S());
    EXPECT_FALSE(box->isHidden()) << "shown when the grid gets the focus";

    box->click();
    EXPECT_EQ(box->text().toStdString(), "Waluta");
    EXPECT_EQ(Czerwony(box), "czerwony");
    EXPECT_TRUE(o.E("Edit10")->isReadOnly());
    EXPECT_EQ(o.E("Edit10")->width(), 55);
    EXPECT_TRUE(o.E("Edit10")->font().bold());
    EXPECT_EQ(text::fit(o.T("Edit10"), 100), o.f->Opis2().Tekst());
    EXPECT_EQ(o.f->Opis2().Tekst_Kursu(), "4,2345");
    // A currency document carries its data inside the description: the rate in characters 1 to 7
    // and, from character 96, the position on the list, the three-letter code and "$". The first
    // currency on the list therefore gives "0EUR$".
    EXPECT_EQ(o.f->Opis2().Znaki(96, 5), "0EUR$");
    lista->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit lista->activated(1);
    EXPECT_EQ(o.f->Opis2().Znaki(96, 5), "1USD$");

    box->click();
    EXPECT_EQ(box->text().toStdString(), "Złotówki");
    EXPECT_FALSE(o.E("Edit10")->isReadOnly());
    EXPECT_EQ(o.E("Edit10")->width(), 577);
    // Unticking blanks both marked places, the rate and the currency, so the document no longer
    // counts as a currency one.
    EXPECT_EQ(o.f->Opis2().Znaki(1, 7), std::string(7, ' '));
    EXPECT_EQ(o.f->Opis2().Znaki(96, 5), std::string(5, ' '));

    struct Przypadek {
        const char* kurs;
        const char* komunikat;  // empty: accepted
        const char* zapisany;
    };
    // The rate is checked on leaving the description. "4.5" is stored as "4,5" and filled up with
    // blanks to seven characters; an empty rate and one with a letter each have their own message.
    const Przypadek przypadki[] = {
        {"4.5", "", "4,5    "},
        {"", "Brak wpisania kwoty kursu waluty ..... proszę poprawić .... ", ""},
        {"4,5x", "Niepoprawny format kwoty kursu waluty ..... proszę poprawić .... ", ""},
    };
    // Without a rate line in the list, ticking writes no default rate: the typed one stays.
    o.f->findChild<QComboBox*>("ComboBox2")->clear();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.kurs);
        // The box is unticked first, because the description can be typed into only while the
        // document is in złoty.
        if (box->isChecked())
            box->click();
        skrypt.Wyczysc_Pokazane();
        // The rate is filled up to seven characters, so "opis" begins at character 8: "4.5" gets
        // four blanks, an empty rate seven.
        o.Wpisz("Edit10", QString::fromUtf8(p.kurs) + QString(7 - QString::fromUtf8(p.kurs).size(), ' ') + "opis");
        box->click();
        // click() does not move the focus by itself, so it is still in Edit10 and this step leaves
        // that field, which runs the check of the rate.
        o.Do("Edit9");
        std::vector<std::string> oczekiwane;
        if (*p.komunikat)
            oczekiwane.push_back(p.komunikat);
        EXPECT_EQ(skrypt.Teksty(), oczekiwane);
        if (*p.komunikat)
            EXPECT_EQ(o.Fokus(), o.E("Edit10"));
        else
            EXPECT_EQ(o.f->Opis2().Znaki(1, 7), p.zapisany);
    }
}

TEST(Rejestracja, Dokument_Walutowy_Wczytany_I_Zapisany_Po_Kursie)
{
    Pliki_Walut pliki;
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    tests::Ustaw_Dziennik(k, {"S", ".", ""});
    // The description is built to its full 100 characters: the rate padded to 95, then the
    // five-character currency mark. The index 1 in it has to select the second line of the list on
    // loading.
    const std::string opis = text::pad("4,5", 95) + "1USD$";
    tests::Zapisz(k, tests::Dokument(1, {{"100.00", "221", "201/00002"}}, opis));
    // The books are kept in złoty: 100.00 at the rate 4,5 gives 450.00.
    EXPECT_EQ(k.Obrot("221", "SUMOB31"), Zl("450.00"));
    Okno o(k);
    o.Otworz_Do_Korekty(skrypt, "1");
    auto* box = o.f->findChild<QCheckBox*>("CheckBox1");
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(Czerwony(box), "czerwony");
    EXPECT_EQ(o.f->findChild<QComboBox*>("ComboBox1")->currentIndex(), 1);
    EXPECT_TRUE(o.E("Edit10")->isReadOnly());

    // Saved again from the window at the same rate: nothing moves twice.
    o.Komorka(0, K_Kwota);
    skrypt.Tak();
    o.Klawisz(Qt::Key_F8);
    // The correction takes back the old amount at its rate before booking the new one, so the
    // turnover stays at 450 and does not reach 900.
    EXPECT_EQ(k.Obrot("221", "SUMOB31"), Zl("450.00"));
    EXPECT_EQ(k.Tekst("select OPIS2 from FJ_DOK3 where NUMDOK = 1"), text::trim(opis));
}

TEST(Rejestracja, Bez_Plikow_Walut_Puste_Listy)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    EXPECT_EQ(o.f->findChild<QComboBox*>("ComboBox1")->count(), 0);
    EXPECT_EQ(o.f->findChild<QComboBox*>("ComboBox2")->count(), 0);
}

// ---- Failed save -------------------------------------------------------------------------------------

TEST(Rejestracja, Nieudany_Zapis_Zostaje_Na_Ekranie)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    // The exception must exist before the trigger that names it. The trigger refuses only accounts
    // starting with 499, so the Wn entry fails while the Ma entry on 221 would be accepted: the
    // failure comes in the middle of a save.
    k.Wykonaj("create exception TEST_BLAD 'odmowa testowa'");
    k.Wykonaj("create trigger TEST_ZAP3 for FJ_ZAP3 before insert as begin "
              "if (new.KONTO starting with '499') then exception TEST_BLAD; end");
    Okno o(k);
    o.Przyjmij_Numer();
    o.Komorka(0, K_Kwota);
    o.Wpisz_W_Komorke("10");
    o.Komorka(0, K_Wn);
    o.Wpisz_W_Komorke("499");
    o.Komorka(0, K_Ma);
    o.Wpisz_W_Komorke("221");
    o.Komorka(0, K_Kwota);
    const std::string przed = k.Zrzut();
    skrypt.Tak();
    o.Klawisz(Qt::Key_F8);
    ASSERT_FALSE(skrypt.Pokazane().empty());
    EXPECT_TRUE(skrypt.Pokazane().back().tekst.starts_with("Dokument nie został zapisany ... !!!\r"));
    EXPECT_NE(skrypt.Pokazane().back().tekst.find("odmowa testowa"), std::string::npos);
    // Nothing of the half-made save remains in the books: the header, the entries and the
    // turnovers are as before.
    EXPECT_EQ(k.Zrzut(), przed);
    // The sound notify.wav must not be the last one heard after a failed save.
    EXPECT_TRUE(skrypt.Dzwieki().empty() || skrypt.Dzwieki().back() != "notify.wav");
    EXPECT_EQ(o.T("Edit1"), "1");
    ASSERT_NE(o.f->Tabela(), nullptr);
    // The typed lines and sums stay on the screen, so the user can try again without typing. The
    // second F8 below does just that once the trigger is gone.
    EXPECT_EQ(o.Kwota(0), "10.00");
    EXPECT_EQ(o.L("Suma_Wn"), "10,00");

    k.Wykonaj("drop trigger TEST_ZAP3");
    skrypt.Tak();
    o.Klawisz(Qt::Key_F8);
    EXPECT_EQ(k.Obrot("499", "SUMOB31"), Zl("10.00"));
    EXPECT_EQ(o.T("Edit1"), "2");
}

// ---- Pickers -------------------------------------------------------------------------------------------

namespace {

// A dictionary window as the registration sees it through the picker protocol: a list with the
// picked row current.
struct Wybierak_Testowy : core::Wybierak {
    // Builds a list with a single row and makes that row current, as the window takes its values
    // from the picked row by column name.
    explicit Wybierak_Testowy(std::vector<platform::memtable::Column> kolumny, std::vector<platform::memtable::Value> w)
        : tabela(std::move(kolumny))
    {
        tabela.append_row(std::move(w));
        tabela.first();
    }
    const platform::memtable::Table& Tabela() const override { return tabela; }
    // Only notes the call, so that the test can check that the picker was told to close after the
    // choice.
    void Zamknij() override { zamkniety = true; }
    platform::memtable::Table tabela;
    bool zamkniety = false;
};

using Col = platform::memtable::Column;

}  // namespace

TEST(Rejestracja, Wybieraki)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Wybierak_Testowy plan({Col::text("KONTO", 25), Col::text("POZIOM", 1)}, {std::string("135"), std::string("S")});
    Wybierak_Testowy kontr({Col::text("KONTO", 25), Col::text("IDENT", 13), Col::text("NAZWA", 60), Col::text("ADR_1", 30),
                            Col::text("ADR_2", 30), Col::text("BANK_2", 40)},
                           {std::string("201/00002"), std::string("2222222222"), std::string("Dostawca Drugi"),
                            std::string("ul. Leśna 2"), std::string("30-002 Kraków"), std::string("PL61")});
    Wybierak_Testowy typy({Col::text("OZNDO", 2), Col::text("NAZWA", 20)}, {std::string("FV"), std::string("Faktura VAT")});
    std::vector<core::Slownik> otwarte;
    std::vector<int> numery;
    registration::Wybieraki_Rejestracji w;
    // All dictionaries but Wydatki are offered, so the buttons of the others can be enabled.
    w.dostepny = [](core::Slownik s) { return s != core::Slownik::Wydatki; };
    // Stands for the user: each opening is noted with the caller's number and answered at once, by
    // handing over a ready row or, for Uklady, by leaving without a choice. Both ways have to end
    // the picking mode set by the window.
    w.otworz = [&](core::Slownik s, QWidget*) {
        otwarte.push_back(s);
        numery.push_back(k.stan.Nr_Wywolujacego);
        EXPECT_TRUE(k.stan.Tryb_Wyboru);
        Wybierak_Testowy& wb = s == core::Slownik::Plan_Kont ? plan : s == core::Slownik::Kontrahenci ? kontr : typy;
        if (s != core::Slownik::Uklady)
            core::Przekaz_Wybor(k.stan, s, wb);
        else
            core::Wyjscie_Z_Wybierania(k.stan);
    };
    // Declared before the window so that the pickers are in place when it opens and outlive it.
    registration::Wybieraki_W_Uzyciu wybieraki(w);

    Okno o(k);
    o.Przyjmij_Numer();
    // F3 from the header: the type, applied when its field is left.
    o.Do("Edit4");
    EXPECT_TRUE(o.B("BitBtn2")->isEnabled());
    EXPECT_FALSE(o.B("BitBtn9")->isEnabled());
    // A different type is put in first, so "FV" can only have come from the picker.
    o.E("Edit4")->setText("WB");
    o.Klawisz(Qt::Key_F3);
    EXPECT_EQ(o.T("Edit4"), "FV");
    EXPECT_TRUE(typy.zamkniety);
    o.Do("Edit5");
    EXPECT_EQ(o.Konto(0, K_Wn), "401") << "the templates of the picked type";
    // F9 from the header: the contractor.
    o.Do("Edit11");
    o.Klawisz(Qt::Key_F9);
    EXPECT_EQ(o.T("Edit11"), "201/00002");
    EXPECT_EQ(o.T("Edit13"), "Dostawca Drugi");
    EXPECT_EQ(o.T("Edit16"), "PL61");
    o.Do("Edit9");  // leaving the contractor checks it and moves on to the description
    EXPECT_EQ(o.Fokus(), o.E("Edit9"));
    // F10 on a chart row of level "S" while the Ma cell is selected.
    o.Komorka(0, K_Ma);
    EXPECT_TRUE(o.B("BitBtn9")->isEnabled());
    o.Klawisz(Qt::Key_F10);
    // The picked row has the account 135 with level "S", and the cell receives 135/01, an account
    // below it, not the picked symbol itself.
    EXPECT_EQ(o.Konto(0, K_Ma), "135/01");
    // F9 from a Wn cell writes the account.
    o.Komorka(1, K_Wn);
    o.Klawisz(Qt::Key_F9);
    EXPECT_EQ(o.Konto(1, K_Wn), "201/00002");
    // F11: nothing taken, the grid gets the focus.
    o.Do("Edit9");
    o.Do(o.S());
    o.Klawisz(Qt::Key_F11);
    EXPECT_EQ(o.Fokus(), o.S());
    EXPECT_EQ(otwarte, (std::vector<core::Slownik>{core::Slownik::Typy_Dokumentow, core::Slownik::Kontrahenci,
                                                    core::Slownik::Plan_Kont, core::Slownik::Kontrahenci,
                                                    core::Slownik::Uklady}));
    // Picking the type passes 0 as the caller's number; the four later calls pass 29.
    EXPECT_EQ(numery, (std::vector<int>{0, 29, 29, 29, 29}));
    EXPECT_FALSE(k.stan.Tryb_Wyboru);
    // The message after << is built only when the check fails, that is when the list has at least
    // one text, so front() is not called on an empty list.
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
}

TEST(Rejestracja, Bez_Wybierakow_Przyciski_Wylaczone)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    for (const char* b : {"BitBtn2", "BitBtn8", "BitBtn9", "BitBtn10", "BitBtn1", "BitBtn11"})
        EXPECT_FALSE(o.B(b)->isEnabled()) << b;
    // The document choosers need no picker: the list, the report and the search stay usable.
    for (const char* b : {"BitBtn12", "BitBtn3", "BitBtn4", "BitBtn5"})
        EXPECT_TRUE(o.B(b)->isEnabled()) << b;
}

// ---- Preview and smoke -------------------------------------------------------------------------------

TEST(Rejestracja, Podglad_Z_Go_To_Dziennik)
{
    // The same jump is run twice, once closed normally and once ended by an exception thrown
    // inside the window; the month and the opening window must come back in both.
    for (const bool blad : {false, true}) {
        SCOPED_TRACE(blad ? "z błędem" : "zwykły");
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        // The document is saved in February and the working month is then set to March, so the
        // jump has to change the month to find it and restore it afterwards.
        tests::Ustaw_Dziennik(k, {"S", ".", ""}, 2);
        tests::Zapisz(k, tests::Dokument(4, {{"100.00", "221", "201/00002"}}));
        k.stan.Miesiac_Roboczy = 3;
        registration::Stan_Rejestracji_Programu() = {};
        registration::Ustaw_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja, &registration::Otworz_TForm29);
        QWidget otwierajacy;
        otwierajacy.show();
        tests::Sprawdz_Uklad_Okna(&otwierajacy);
        core::Przechwytywanie_Okien okna([&](QDialog& okno) -> int {
            auto* f = qobject_cast<TForm29*>(&okno);
            EXPECT_NE(f, nullptr);
            if (!f)
                return 0;
            EXPECT_TRUE(otwierajacy.isHidden());
            Okno o(k, f);
            EXPECT_NE(f->windowTitle().toStdString().find("TRYB PODGLĄDU"), std::string::npos);
            EXPECT_TRUE(f->windowTitle().toStdString().ends_with("Luty 2024")) << f->windowTitle().toStdString();
            EXPECT_EQ(o.T("Edit1"), "4");
            EXPECT_NE(f->Tabela(), nullptr);
            EXPECT_EQ(o.Kwota(0), "100.00");
            EXPECT_TRUE(skrypt.Pokazane().empty()) << "no question in preview";
            EXPECT_FALSE(o.B("BitBtn7")->isEnabled());
            o.Klawisz(Qt::Key_F8);
            // In preview F8 reaches neither the question nor the books, only this message.
            EXPECT_EQ(skrypt.Teksty(),
                      std::vector<std::string>{"Uwaga , praca w Trybie Podglądu, brak mozliwości zapisu danych ...."});
            if (blad)
                throw std::runtime_error("awaria w rejestracji");
            o.B("BitBtn12")->click();
            return 0;
        });
        // The target is account ".", journal S, month 2, number 4 and position 0. The result is
        // false when the window ended with an error; the exception itself does not get out to the
        // caller.
        const bool wynik = registration::Go_To_Dziennik(k.kontekst, {".", "S", 2, 4, 0}, &otwierajacy);
        EXPECT_EQ(wynik, !blad);
        EXPECT_EQ(k.stan.Miesiac_Roboczy, 3);
        EXPECT_FALSE(otwierajacy.isHidden());
        registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja);
    }
}

TEST(Rejestracja, Otwarcie_W_Dziennikach)
{
    struct Przypadek {
        tests::Dziennik_Testowy dziennik;
        bool pozycja;
        const char* raport;  // empty: hidden
        const char* tytul_zaczyna;
    };
    // The position field and the report button belong to F journals. The button's caption depends
    // on the account: a report for 101, a statement for 130.
    const Przypadek przypadki[] = {
        {{"S", ".", ""}, false, "", "Dziennik Sprzedaży"},
        {{"F", "101", "Z"}, true, "[F5]-Raport", "Dziennik Finansowy  101"},
        {{"F", "130", "Z"}, true, "[F5]-Wyciąg", "Dziennik Finansowy  130"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.dziennik.litera + p.dziennik.konto);
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        Okno o(k, p.dziennik);
        EXPECT_EQ(o.E("Edit2")->isHidden(), !p.pozycja);
        EXPECT_EQ(o.B("BitBtn4")->isHidden(), !*p.raport);
        if (*p.raport)
            EXPECT_EQ(o.B("BitBtn4")->text().toStdString(), p.raport);
        const std::string tytul = o.f->windowTitle().toStdString();
        EXPECT_TRUE(tytul.starts_with(p.tytul_zaczyna)) << tytul;
        EXPECT_TRUE(tytul.ends_with("Marzec 2024")) << tytul;
        // The journal's name is filled up to 100 characters with the month after it. The length is
        // counted in characters, since Polish letters take more than one byte in UTF-8 and size()
        // would give more.
        EXPECT_EQ(text::length(tytul), 100u + text::length("Marzec 2024"));
        EXPECT_EQ(o.L("Label4"), "/03/2024");
    }
}

TEST(Rejestracja, F101_Bez_Ksiegowania_Na_Koncie_Wiodacym)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k, {"F", "101", "Z"});
    o.Przyjmij_Numer();
    // In F the number alone does not load the document; the second Enter, in the position field,
    // confirms it and makes the table.
    o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit2"));
    o.Komorka(0, K_Kwota);
    o.Wpisz_W_Komorke("10");
    o.Komorka(0, K_Wn);
    o.Wpisz_W_Komorke("401");
    o.Komorka(0, K_Ma);
    o.Wpisz_W_Komorke("221");
    o.Komorka(0, K_Kwota);
    skrypt.Wyczysc_Pokazane();
    o.Klawisz(Qt::Key_F8);
    ASSERT_FALSE(skrypt.Pokazane().empty());
    // The document balances, 10 on 401 and 10 on 221, but has no entry on 101, the journal's own
    // account. The message shows that account at its full 25 characters, hence the 22 blanks after
    // the three digits.
    EXPECT_EQ(skrypt.Teksty().back(), "Uwaga , Brak księgowań na końcie wiodącym 101" + std::string(22, ' '));
    EXPECT_FALSE(tests::Numewi(k, {"F", "101", "Z"}, 1, 1));
    EXPECT_EQ(o.Kwota(0), "10.00");
    EXPECT_EQ(o.T("Edit2"), "1");
}

// ---- Keys, clicks and the layout -----------------------------------------------------------------

namespace {

// A click as the window system delivers it: to the window, which gives the focus by the
// clicked widget's focus policy and passes the click on.
void Kliknij(QWidget* w)
{
    QWidget* okno = w->window();
    // The window handle exists only for a window that has been created on the screen, so w must
    // belong to one that was already shown.
    QWindow* uchwyt = okno->windowHandle();
    ASSERT_NE(uchwyt, nullptr);
    const QPoint gdzie = w->mapTo(okno, w->rect().center());
    QMouseEvent wcisniety(QEvent::MouseButtonPress, QPointF(gdzie), QPointF(okno->mapToGlobal(gdzie)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    // Sent to the window handle and not to the widget: an event sent to the widget directly would
    // skip the step in which Qt gives the focus to what was clicked.
    QApplication::sendEvent(uchwyt, &wcisniety);
    QMouseEvent puszczony(QEvent::MouseButtonRelease, QPointF(gdzie), QPointF(okno->mapToGlobal(gdzie)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(uchwyt, &puszczony);
    QApplication::processEvents();
}

}  // namespace

TEST(Rejestracja, Uklad_Okna_Miesci_Napisy)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    for (const tests::Dziennik_Testowy& d : {tests::Dziennik_Testowy{"S", ".", ""}, tests::Dziennik_Testowy{"F", "101", "Z"}}) {
        SCOPED_TRACE(d.litera);
        Okno o(k, d);
        tests::Sprawdz_Uklad_Okna(o.f);
        // The layout is checked a second time because confirming the document fills in labels that
        // were empty at first, and these texts must fit too.
        o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit1"));
        if (d.litera == "F")
            o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit2"));
        tests::Sprawdz_Uklad_Okna(o.f);  // the day's label and the type's name filled in
    }
}

TEST(Rejestracja, Klikniecie_W_Pole_Stawia_W_Nim_Kursor_A_Tab_Idzie_Kolejnoscia_Czytania)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    ASSERT_EQ(o.Fokus(), o.E("Edit1"));
    // Leaving the number by a click loads the document, and the cursor stays where it was put.
    Kliknij(o.E("Edit5"));
    ASSERT_NE(o.f->Tabela(), nullptr) << "the number was confirmed";
    EXPECT_EQ(o.Fokus(), o.E("Edit5"));
    Kliknij(o.E("Edit9"));
    EXPECT_EQ(o.Fokus(), o.E("Edit9"));
    Kliknij(o.E("Edit3"));
    EXPECT_EQ(o.Fokus(), o.E("Edit3"));

    // The tab order of the header: the fields as they are read, row by row, then the grid.
    const std::vector<QWidget*> kolejnosc = {o.E("Edit1"), o.E("Edit3"),  o.E("Edit4"),  o.E("Edit5"),
                                             o.E("Edit6"), o.E("Edit7"),  o.E("Edit8"),  o.E("Edit11"),
                                             o.E("Edit9"), o.E("Edit10"), o.S()};
    std::vector<QWidget*> lancuch;
    QWidget* w = o.E("Edit1");
    // Follows Qt's ring of focusable widgets from Edit1, keeping only the visible, enabled line
    // edits and the grid that Tab can reach, so buttons and lists are passed over. It stops at the
    // grid, back at Edit1, or after 50 fields.
    do {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            (qobject_cast<QLineEdit*>(w) || w == o.S()))
            lancuch.push_back(w);
        w = w->nextInFocusChain();
    } while (w != o.E("Edit1") && (lancuch.empty() || lancuch.back() != o.S()) && lancuch.size() < 50);
    EXPECT_EQ(lancuch, kolejnosc);
}

TEST(Rejestracja, Enter_I_Tab_W_Siatce_Ida_Kwota_Wn_Ma_VAT_I_Nastepna_Linia)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    o.Klawisz(Qt::Key_Return, Qt::NoModifier, o.E("Edit1"));
    ASSERT_NE(o.f->Tabela(), nullptr);
    o.Komorka(0, K_Kwota);
    auto wpisz = [&](const QString& t, int klawisz, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Typing opens the cell's editor; the key then leaves it.
        QKeyEvent pierwszy(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t.left(1));
        QApplication::sendEvent(o.S(), &pierwszy);
        // The editor is taken from the current cell itself, which proves that typing opened it
        // there and not in some other cell.
        auto* e = qobject_cast<QLineEdit*>(o.S()->indexWidget(o.S()->currentIndex()));
        ASSERT_NE(e, nullptr) << "typing opened no editor";
        e->setText(t);
        o.Klawisz(klawisz, m, e);
    };
    auto gdzie = [&] { return std::pair(o.S()->currentIndex().row(), o.S()->currentIndex().column()); };
    // A key in the grid itself, where the focus is while no cell is edited.
    auto w_siatce = [&](int klawisz, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Closing an editor may leave the focus elsewhere, so it is put back on the grid before
        // the key.
        o.S()->setFocus(Qt::OtherFocusReason);
        o.Klawisz(klawisz, m, o.S());
    };

    wpisz("100", Qt::Key_Return);
    EXPECT_EQ(gdzie(), std::pair(0, int(K_Wn)));
    EXPECT_EQ(o.Kwota(0), "100.00");
    wpisz("401", Qt::Key_Tab);
    EXPECT_EQ(gdzie(), std::pair(0, int(K_Ma)));
    EXPECT_EQ(o.Konto(0, K_Wn), "401");
    w_siatce(Qt::Key_Enter, Qt::KeypadModifier);  // nothing typed: Enter moves on
    EXPECT_EQ(gdzie(), std::pair(0, int(K_VAT)));
    w_siatce(Qt::Key_Tab);
    EXPECT_EQ(gdzie(), std::pair(1, int(K_Kwota)));
    w_siatce(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(gdzie(), std::pair(0, int(K_VAT)));
    // Enter on the last column goes on to the amount of the next line, where the following value
    // is typed.
    w_siatce(Qt::Key_Return);
    wpisz("100", Qt::Key_Return);
    EXPECT_EQ(gdzie(), std::pair(1, int(K_Wn)));
    w_siatce(Qt::Key_Return);
    EXPECT_EQ(gdzie(), std::pair(1, int(K_Ma)));
    // A refused account keeps the cursor in its cell with the message.
    wpisz("999", Qt::Key_Return);
    EXPECT_EQ(gdzie(), std::pair(1, int(K_Ma)));
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{"Brak Konta o takim symbolu w Kartotece Zakładowego Planu Kont ... !!!"});
    wpisz("221", Qt::Key_Return);
    EXPECT_EQ(gdzie(), std::pair(1, int(K_VAT)));
    EXPECT_EQ(o.Konto(1, K_Ma), "221");

    // Back in an amount the balanced document may be saved, without a "Nr Dokumentu": the save
    // checks the balance and the accounts, not the document's own number.
    o.Komorka(0, K_Kwota);
    // The 100 on Wn 401 in the first line and the 100 on Ma 221 in the second balance each other,
    // although neither line is complete by itself.
    EXPECT_EQ(o.L("Suma_Roznica"), "0,00");
    EXPECT_TRUE(o.B("BitBtn7")->isEnabled());
    EXPECT_EQ(o.T("Edit5"), "");
    skrypt.Tak();  // "Czy Dane są poprawne ?"
    o.Klawisz(Qt::Key_F8);
    const auto numewi = tests::Numewi(k, {"S", ".", ""}, 1);
    ASSERT_TRUE(numewi.has_value());
    // Each line has one account filled in, so there are two entries, against six when two lines
    // carry Wn, Ma and VAT.
    EXPECT_EQ(tests::Zapisy(k, *numewi).size(), 2u);
    EXPECT_EQ(k.Obrot("401", "SUMOB31"), Zl("100.00"));
    EXPECT_EQ(k.Obrot("221", "SUMOB32"), Zl("100.00"));
}
