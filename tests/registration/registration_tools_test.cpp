// The registration window's tools on the offscreen screen over the test books: the account fills
// (Ctrl+F2, F7, Ctrl+F7), the expenditure pick (F12), the number check across months, the JPK
// markings, the printed document, the help documents and standard comments; and the currency
// rate window TForm97 with the journal menu's button.
#include "books_fixture.h"
#include "core/drugi_opis.h"
#include "core/modal_dialog.h"
#include "core/picker.h"
#include "core/print_service.h"
#include "core/settings.h"
#include "core/window_factories.h"
#include "platform/memtable/table.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/decree_grid.h"
#include "registration/jpk_markings.h"
#include "registration/journal_list.h"
#include "registration/journal_windows.h"
#include "registration/registration_pickers.h"
#include "registration/registration_state.h"
#include "registration/registration_windows.h"
#include "registration/tform27.h"
#include "registration/tform29.h"
#include "registration/tform97.h"
#include "save_helpers.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using registration::K_Kwota;
using registration::K_Ma;
using registration::K_VAT;
using registration::K_Wn;
using registration::TForm29;
namespace text = platform::text;
namespace fs = std::filesystem;

namespace {

// The structures and the documents of the neighbouring months the tools work on.
void Dane_Narzedzi(tests::Ksiegi& k)
{
    // The three numbers are the places, counted from 1, where the parts of the account start: in
    // 130-23-4210-01 the 23 starts at 5, 4210 at 8 and 01 at 13. A 0 means the account has no such
    // part. The 40 for 139 lies beyond the 25 characters of an account, and Ab1 is in mixed case
    // to test the look-up of AB1.
    const char* struktury[] = {"('130', 5, 8, 13, 'W')", "('221', 5, 8, 13, 'D')", "('401', 0, 5, 0, 'W')",
                               "('139', 5, 8, 40, 'W')", "('Ab1', 5, 8, 13, 'W')"};
    for (const char* s : struktury)
        k.Wykonaj(std::string("insert into FJ_STRU (KONTO, PO_ROZ, PO_PAR, PO_POZ, TYPS) values ") + s);
    // Runs on over both months, so the documents get different NUMEWI values, from 101 up.
    int numewi = 100;
    // Puts one document straight into the table of the given month, past the registration window.
    // The account is padded to 25 characters, the width the tests use for accounts.
    auto dokument = [&](int miesiac, const char* litera, const char* kontow, int numdok, int numpoz) {
        k.Wykonaj("insert into FJ_DOK" + std::to_string(miesiac) +
                      " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, DOKDAT, TERDNI, OPIS2, NUMEWI) "
                      "values (?, ?, ?, ?, 1, 'FV', '', '2024-03-05', 0, '', ?)",
                  {std::string(litera), text::pad(kontow, 25), numdok, numpoz, ++numewi});
    };
    // February gets 7 documents and April 2. The counts differ, so a check that mixed up the
    // previous and the next month would show it.
    for (int n = 1; n <= 7; ++n)
        dokument(2, "S", ".", n, 0);
    for (int n = 1; n <= 2; ++n)
        dokument(4, "S", ".", n, 0);
    // In the F journal one document number carries several positions: February ends at number 4
    // position 2, April at number 1 position 3, expected later as 4/2 and 1/3.
    for (int p = 1; p <= 2; ++p)
        dokument(2, "F", "101", 4, p);
    for (int p = 1; p <= 3; ++p)
        dokument(4, "F", "101", 1, p);
}

// A registration window on the test books, open and active.
struct Okno {
    explicit Okno(tests::Ksiegi& k, const tests::Dziennik_Testowy& d = {"Z", ".", ""}, int miesiac = 3) : k(k)
    {
        // This state lives outside the window, so what an earlier window left in it is cleared
        // before a new one is built.
        registration::Stan_Rejestracji_Programu() = {};
        // The journal, the month and the mode have to stand in the shared state before the TForm29
        // below is built on it.
        tests::Ustaw_Dziennik(k, d, miesiac);
        k.stan.Tryb_Podgladu = "N";
        if (d.litera == "F")
            lista.Dodaj(d.konto, "Kasa", "Z", {});
        f = std::make_unique<TForm29>(k.kontekst, lista);
        f->show();
        f->activateWindow();
        // Lets the pending show and activation events run, so a test starts with the focus already
        // settled.
        QApplication::processEvents();
    }
    // A new document: its number confirmed, the decree table on screen.
    void Nowy()
    {
        Klawisz(Qt::Key_Return, Qt::NoModifier, E("Edit1"));
        // ASSERT leaves this method alone, not the calling test; the failure is still recorded.
        ASSERT_NE(f->Tabela(), nullptr);
    }
    QLineEdit* E(const char* nazwa) const { return f->Pole(nazwa); }
    std::string T(const char* nazwa) const { return E(nazwa)->text().toStdString(); }
    std::string L(const char* nazwa) const { return f->findChild<QLabel*>(nazwa)->text().toStdString(); }
    QPushButton* B(const char* nazwa) const { return f->Przycisk(nazwa); }
    QWidget* Fokus() const { return QApplication::focusWidget(); }
    // Moves the focus as the Tab key would and runs the pending events, so the handlers of leaving
    // and entering a field are done before the next step.
    void Do(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Replaces the whole text: insert deletes the selection and validates the result. The focus
    // goes to the field first, so the field left behind has finished its own work.
    void Wpisz(const char* nazwa, const QString& t)
    {
        Do(E(nazwa));
        E(nazwa)->selectAll();
        E(nazwa)->insert(t);
    }
    // Sends one key press to the given widget, else to the one with the focus, else to the window
    // itself. sendEvent handles it before returning, so the event may live on the stack, and
    // whatever the key opens has ended when this method returns.
    void Klawisz(int klawisz, Qt::KeyboardModifiers m = Qt::NoModifier, QWidget* w = nullptr)
    {
        if (!w)
            w = Fokus() ? Fokus() : f.get();
        QKeyEvent z(QEvent::KeyPress, klawisz, m);
        QApplication::sendEvent(w, &z);
        QApplication::processEvents();
    }
    registration::Siatka_Dekretu* S() const { return f->Siatka(); }
    // Takes the focus to the table only if it is elsewhere, so that a step from cell to cell does
    // not leave and enter the table again.
    void Komorka(int wiersz, int kolumna)
    {
        if (Fokus() != S())
            Do(S());
        S()->setCurrentIndex(S()->model()->index(wiersz, kolumna));
        QApplication::processEvents();
    }
    // Opens the editor of the current cell and sets its text, but does not confirm it. The next
    // step of the test does that: a move by Komorka, a key sent to the editor, or a button.
    void Wpisz_W_Komorke(const QString& t)
    {
        S()->edit(S()->currentIndex());
        auto* e = S()->findChild<QLineEdit*>();
        ASSERT_NE(e, nullptr);
        e->setText(t);
    }
    // A line set as it stands, without the checks of typing.
    void Linia(int wiersz, const char* kwota, const char* wn, const char* ma, const char* vat = "")
    {
        auto& l = f->Tabela()->Linie()[std::size_t(wiersz)];
        l.kwota = tests::Zl(kwota);
        // Accounts are kept padded to 25 characters, so the line gets the same shape here; Stan
        // trims them again for comparing.
        l.konwn = text::pad(wn, 25);
        l.konma = text::pad(ma, 25);
        l.konrv = text::pad(vat, 25);
        // The lines were changed behind the model's back, so it has to be told to show them anew.
        static_cast<registration::Model_Dekretu*>(S()->model())->Odswiez();
    }
    // "kwota|Wn|Ma" of a line.
    std::string Stan(int wiersz) const
    {
        const auto& l = f->Tabela()->Linie()[std::size_t(wiersz)];
        return l.kwota.two_decimals() + "|" + text::trim(l.konwn) + "|" + text::trim(l.konma);
    }

    // Held by reference: the books must outlive the window.
    tests::Ksiegi& k;
    // Declared before f, so it is destroyed after it; the window was built on this list.
    registration::Lista_Dziennikow lista;
    std::unique_ptr<TForm29> f;
};

// A dictionary window as the registration sees it through the picker protocol.
struct Wybierak_Testowy : core::Wybierak {
    // Builds a table of one row and makes that row the current one, as if the user had already
    // chosen it.
    Wybierak_Testowy(std::vector<platform::memtable::Column> kolumny, std::vector<platform::memtable::Value> w)
        : tabela(std::move(kolumny))
    {
        tabela.append_row(std::move(w));
        tabela.first();
    }
    const platform::memtable::Table& Tabela() const override { return tabela; }
    // Records the call and closes nothing, so a test can see that the picker was told to close.
    void Zamknij() override { zamkniety = true; }
    platform::memtable::Table tabela;
    bool zamkniety = false;
};

// Replaces an existing file. The temporary stream closes at the end of the statement, so the
// program can read the new bytes at once.
void Zapisz_Plik(const fs::path& plik, const std::string& bajty)
{
    std::ofstream(plik, std::ios::binary) << bajty;
}

// Binary reading keeps line ends and code page bytes, which the comparisons below rely on. A file
// that cannot be opened reads as empty.
std::string Czytaj(const fs::path& plik)
{
    std::ifstream we(plik, std::ios::binary);
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

// Files of the program folder written by a test and removed after it.
struct Pliki_Programu {
    ~Pliki_Programu()
    {
        // A path that no longer exists is no error for remove_all, so a file added twice, or never
        // written, does no harm here.
        for (const auto& p : pliki)
            fs::remove_all(p);
    }
    // A second call with the same name overwrites the content; the tests use this to change a
    // setting while a window is open.
    fs::path Dodaj(const std::string& nazwa, const std::string& bajty)
    {
        const fs::path p = platform::os::program_folder() / nazwa;
        Zapisz_Plik(p, bajty);
        pliki.push_back(p);
        return p;
    }
    // Open to the tests, so that a file the program itself will write can be put on the list for
    // removal.
    std::vector<fs::path> pliki;
};

}  // namespace

// ---- Account fills ------------------------------------------------------------------------------------

TEST(Narzedzia_Rejestracji, Uzupelnienia_Kont)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dane_Narzedzi(k);
    Okno o(k);
    o.Nowy();

    struct Linia {
        const char *kwota, *wn, *ma;
    };
    struct Przypadek {
        const char* opis;
        // For Ctrl+F2 the tail of the Wn account goes into the contractor's account before its
        // slash: 130-23-4210-01 and 201/00001 give 201-23-4210-01/00001. Without a structure for
        // 999 the contractor's account goes in unchanged, and an account without a hyphen fills
        // nothing.
        Linia linia1;
        int wiersz, kolumna;
        int klawisz;
        Qt::KeyboardModifiers mod;
        // F7 copies the tail of the account on the other side and leaves its front to be typed:
        // 130-23-4210-01 in Wn gives -23-4210-01 in Ma. The structure decides the parts: 401-4210
        // gives -4210, and 139, whose last part lies beyond the account, gives -23-4210- with an
        // empty end.
        const char* linia1_po;  // "kwota|Wn|Ma"
        // Ctrl+F7 on the second line takes the amount of the line above and puts 998 before the
        // tail of that line's opposite account: in Wn from Ma, 221-75-0690-01 gives
        // 998-75-0690-01, and in Ma from Wn, 130-23-4210-01 gives 998-23-4210-01.
        const char* linia2_po;
        int wiersz_po, kolumna_po;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Przypadek przypadki[] = {
        {"Ctrl+F2 ze strukturą", {"0", "130-23-4210-01", ""}, 0, K_Kwota, Qt::Key_F2, ctrl,
         "0.00|130-23-4210-01|201-23-4210-01/00001", "0.00||", 0, K_Kwota},
        {"Ctrl+F2 bez kreski", {"0", "130", ""}, 0, K_Kwota, Qt::Key_F2, ctrl, "0.00|130|", "0.00||", 0, K_Kwota},
        {"Ctrl+F2 bez struktury", {"0", "999-23-4210-01", ""}, 0, K_Kwota, Qt::Key_F2, ctrl,
         "0.00|999-23-4210-01|201/00001", "0.00||", 0, K_Kwota},
        {"Ctrl+Shift+F2", {"0", "999-23-4210-01", ""}, 0, K_Kwota, Qt::Key_F2, ctrl | Qt::ShiftModifier,
         "0.00|999-23-4210-01|", "0.00||", 0, K_Kwota},
        {"F7 w Ma", {"0", "130-23-4210-01", ""}, 0, K_Ma, Qt::Key_F7, {}, "0.00|130-23-4210-01|-23-4210-01",
         "0.00||", 0, K_Ma},
        {"F7 w Wn", {"0", "", "221-75-0690-01"}, 0, K_Wn, Qt::Key_F7, {}, "0.00|-75-0690-01|221-75-0690-01",
         "0.00||", 0, K_Wn},
        {"F7 sam paragraf", {"0", "401-4210", ""}, 0, K_Ma, Qt::Key_F7, {}, "0.00|401-4210|-4210", "0.00||", 0, K_Ma},
        {"F7 pozycja poza kontem", {"0", "139-23-4210", ""}, 0, K_Ma, Qt::Key_F7, {}, "0.00|139-23-4210|-23-4210-",
         "0.00||", 0, K_Ma},
        {"F7 bez kreski", {"0", "", "201/00001"}, 0, K_Wn, Qt::Key_F7, {}, "0.00||201/00001", "0.00||", 0, K_Wn},
        {"F7 w kwocie", {"0", "130-23-4210-01", ""}, 0, K_Kwota, Qt::Key_F7, {}, "0.00|130-23-4210-01|", "0.00||", 0,
         K_Kwota},
        {"F7 struktura małymi literami", {"0", "AB1-23-4210-01", ""}, 0, K_Ma, Qt::Key_F7, {},
         "0.00|AB1-23-4210-01|-23-4210-01", "0.00||", 0, K_Ma},
        {"Ctrl+F7 w Wn", {"150.00", "130-23-4210-01", "221-75-0690-01"}, 1, K_Wn, Qt::Key_F7, ctrl,
         "150.00|130-23-4210-01|221-75-0690-01", "150.00|998-75-0690-01|", 1, K_Wn},
        {"Ctrl+F7 w Ma", {"150.00", "130-23-4210-01", "221-75-0690-01"}, 1, K_Ma, Qt::Key_F7, ctrl,
         "150.00|130-23-4210-01|221-75-0690-01", "150.00||998-23-4210-01", 1, K_Ma},
        {"Ctrl+F7 bez syntetyki", {"0", "401", ""}, 1, K_Wn, Qt::Key_F7, ctrl, "0.00|401|", "0.00||", 0, K_Wn},
        {"Ctrl+F7 w linii 1", {"150.00", "130-23-4210-01", "221-75-0690-01"}, 0, K_Wn, Qt::Key_F7, ctrl,
         "150.00|130-23-4210-01|221-75-0690-01", "0.00||", 0, K_Wn},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // One window serves all the cases, so the focus leaves the table before the lines are
        // overwritten and no cell of the previous case stays in use.
        o.Do(o.E("Edit9"));
        o.E("Edit11")->setText("201/00001");
        o.Linia(0, p.linia1.kwota, p.linia1.wn, p.linia1.ma);
        // The second line is emptied each time, since Ctrl+F7 may have filled it in the case
        // before.
        o.Linia(1, "0", "", "");
        o.Komorka(p.wiersz, p.kolumna);
        // Messages raised while the case was being set up do not count; the check at the end is
        // about the key alone.
        skrypt.Wyczysc_Pokazane();
        o.Klawisz(p.klawisz, p.mod);
        EXPECT_EQ(o.Stan(0), p.linia1_po);
        EXPECT_EQ(o.Stan(1), p.linia2_po);
        EXPECT_EQ(o.S()->currentIndex().row(), p.wiersz_po);
        EXPECT_EQ(o.S()->currentIndex().column(), p.kolumna_po);
        EXPECT_EQ(o.Fokus(), o.S());
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    }

    // Ctrl+F2 from the contractor field puts the account in and gives the table the focus.
    o.Linia(0, "0", "130-23-4210-01", "");
    o.Do(o.E("Edit11"));
    o.E("Edit11")->setText("201/00001");
    o.Klawisz(Qt::Key_F2, ctrl);
    EXPECT_EQ(o.Stan(0), "0.00|130-23-4210-01|201-23-4210-01/00001");
    EXPECT_EQ(o.Fokus(), o.S());
}

// A fill puts in an account without checking it. The save has to do that, so a bad contractor
// account from Ctrl+F2 must stop the document there.
TEST(Narzedzia_Rejestracji, Konto_Z_Uzupelnienia_Jest_Sprawdzane_Przy_Zapisie)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Dane_Narzedzi(k);
    Okno o(k);
    o.Nowy();
    o.Wpisz("Edit3", "5");
    o.Wpisz("Edit4", "FV");
    o.Do(o.E("Edit9"));
    // Contractor 00099 is not in the register, which the message expected below says. The account
    // 999 has no structure, so the fill takes 201/00099 as it is.
    o.E("Edit11")->setText("201/00099");
    o.Linia(0, "100.00", "999-23-4210-01", "");
    o.Komorka(0, K_Kwota);
    o.Klawisz(Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(o.Stan(0), "100.00|999-23-4210-01|201/00099");
    // The Wn account typed afterwards is a good one; the filled Ma is not.
    o.Komorka(0, K_Wn);
    o.Wpisz_W_Komorke("401");
    // Moving to another cell confirms the typed 401, so the fault left in the line is the Ma
    // account.
    o.Komorka(0, K_Kwota);
    // The whole content of the books before the save, compared after it to show that a refused
    // save writes nothing.
    const std::string przed = k.Zrzut();
    skrypt.Wyczysc_Pokazane();
    // The answer is given beforehand, because Klawisz returns only when the handling of F8 has
    // ended.
    skrypt.Tak();
    o.Klawisz(Qt::Key_F8);
    const auto teksty = skrypt.Teksty();
    EXPECT_NE(std::find(teksty.begin(), teksty.end(),
                        "Błędne konto w linii 1 ... !!!\rBrak Kontrahenta w Kartotece Kontrahentów  ... !!!"),
              teksty.end());
    EXPECT_EQ(k.Zrzut(), przed);
}

// ---- Expenditure picker -------------------------------------------------------------------------------

TEST(Narzedzia_Rejestracji, Wybierak_Wydatkow)
{
    using Col = platform::memtable::Column;
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    // The chosen row: its three columns joined by hyphens give the 23-4210-01 expected in the
    // decree line.
    Wybierak_Testowy wydatki({Col::text("ROZDZ", 5), Col::text("PARAG", 4), Col::text("ANAL", 2)},
                             {std::string("23"), std::string("4210"), std::string("01")});
    int otwarte = 0;
    registration::Wybieraki_Rejestracji w;
    // Offers the expenditure dictionary alone; this is what the enabled state of BitBtn11 depends
    // on.
    w.dostepny = [](core::Slownik s) { return s == core::Slownik::Wydatki; };
    // Plays the dictionary window: while it is open the shared state must say that a choice is
    // under way and that window 29 asked for it. It then hands over the row at once, so the key
    // press returns with the account filled.
    w.otworz = [&](core::Slownik s, QWidget*) {
        ++otwarte;
        EXPECT_TRUE(k.stan.Tryb_Wyboru);
        EXPECT_EQ(k.stan.Nr_Wywolujacego, 29);
        core::Przekaz_Wybor(k.stan, s, wydatki);
    };
    {
        // Puts these pickers in use for the block. It is declared before the window, so the window
        // is gone before the pickers are withdrawn.
        registration::Wybieraki_W_Uzyciu wybieraki(w);
        Okno o(k);
        o.Nowy();
        o.Do(o.E("Edit9"));
        EXPECT_FALSE(o.B("BitBtn11")->isEnabled()) << "only from the decree table";
        // With the focus in a field the key has to be ignored just as the button is, so nothing is
        // opened.
        o.Klawisz(Qt::Key_F12);
        EXPECT_EQ(otwarte, 0);

        o.Komorka(0, K_Ma);
        EXPECT_TRUE(o.B("BitBtn11")->isEnabled());
        o.Klawisz(Qt::Key_F12);
        EXPECT_EQ(o.Stan(0), "0.00||23-4210-01");
        EXPECT_EQ(o.Fokus(), o.S());
        EXPECT_TRUE(wydatki.zamkniety);
        o.Komorka(1, K_Wn);
        o.B("BitBtn11")->click();
        EXPECT_EQ(o.Stan(1), "0.00|23-4210-01|");
        // Once by F12 and once by the button.
        EXPECT_EQ(otwarte, 2);
        // Both marks of the choice are taken back, or a dictionary opened later would still act as
        // a picker.
        EXPECT_FALSE(k.stan.Tryb_Wyboru);
        EXPECT_EQ(k.stan.Nr_Wywolujacego, 0);
        EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
    }
    // Without an expenditure picker the button stays disabled and F12 does nothing.
    Okno o(k);
    o.Nowy();
    o.Komorka(0, K_Ma);
    EXPECT_FALSE(o.B("BitBtn11")->isEnabled());
    o.Klawisz(Qt::Key_F12);
    EXPECT_EQ(o.Stan(0), "0.00||");
}

// ---- Number check -------------------------------------------------------------------------------------

TEST(Narzedzia_Rejestracji, Sprawdzenie_Numerow)
{
    struct Przypadek {
        tests::Dziennik_Testowy dziennik;
        int miesiac;
        // A month outside the year gives an empty name and 0, as before January and after
        // December. A month of the year without documents keeps its name: Listopad2024 to :0.
        const char* poprzedni;
        const char* nastepny;
    };
    const std::string s = "Max nr pozycji w Dzienniku Sprzedaży za ";
    const std::string f = "Max nr pozycji w Dzienniku Finansowy 101 za ";
    const Przypadek przypadki[] = {
        {{"S", ".", ""}, 3, "Luty2024 to :7", "Kwiecień2024 to :2"},
        {{"S", ".", ""}, 1, " to :0", "Luty2024 to :7"},
        {{"S", ".", ""}, 12, "Listopad2024 to :0", " to :0"},
        {{"F", "101", "Z"}, 3, "Luty2024 to :4/2", "Kwiecień2024 to :1/3"},
    };
    // The checks only read, so one set of books serves all the cases; the window and the message
    // script are new for each.
    tests::Ksiegi k;
    Dane_Narzedzi(k);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.dziennik.litera + std::to_string(p.miesiac));
        tests::Skrypt skrypt;
        Okno o(k, p.dziennik, p.miesiac);
        skrypt.Wyczysc_Pokazane();
        o.B("BitBtn14")->click();
        // The heading names the account for the F journal only, and there the number is followed
        // by the position, as in 4/2.
        const std::string& d = p.dziennik.litera == "F" ? f : s;
        // Both months come in one message, the previous one first, with an empty line between
        // them.
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{d + p.poprzedni + "\r\r" + d + p.nastepny});
    }

    // A month that cannot be read is an error, never a month without documents.
    tests::Skrypt skrypt;
    Okno o(k, {"S", ".", ""}, 3);
    // Dropped after the window is open, so the failure comes from the check itself: April is the
    // month after March.
    k.Wykonaj("drop table FJ_DOK4");
    skrypt.Wyczysc_Pokazane();
    o.B("BitBtn14")->click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    // The result for February, which could still be read, must not be shown either.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst.find("Max nr"), std::string::npos);
}

// ---- JPK markings -------------------------------------------------------------------------------------

TEST(Narzedzia_Rejestracji, Oznaczenia_JPK)
{
    Pliki_Programu pliki;
    // Writes jpk.ini anew, which changes the variant for a window that is already open.
    auto warfor = [&](const char* w) { pliki.Dodaj("jpk.ini", std::string("[JPK]\nwarfor=") + w + "\n"); };
    std::vector<int> otwarte;
    // Makes a markings window for one variant. The variant and the answer are copied into the
    // inner function, which outlives this call; the list of openings is shared by reference, so
    // all of them write to one record.
    auto stand_in = [&](int wariant, bool ok) {
        return [&otwarte, wariant, ok](const core::Stan_Wspolny&, const core::Drugi_Opis& opis,
                                       QWidget*) -> std::optional<core::Drugi_Opis> {
            otwarte.push_back(wariant);
            // An empty result is the window left by Esc, and the registration must keep its text.
            if (!ok)
                return std::nullopt;
            // Works on a copy and returns it; the description handed in is const and stays as it
            // was.
            core::Drugi_Opis nowy = opis;
            EXPECT_TRUE(nowy.Zapisz_Oznaczenia_JPK({"GTU_06", "TP"}).empty());
            return nowy;
        };
    };
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    o.Nowy();
    o.Wpisz("Edit10", "2022-03-15");

    // Variant 1: nothing opens, nothing is said.
    warfor("1");
    o.B("Button4")->click();
    EXPECT_TRUE(otwarte.empty());
    EXPECT_TRUE(skrypt.Pokazane().empty());
    // Variant 4 without its window: the stand-in message.
    warfor("4");
    o.B("Button4")->click();
    // Exactly one message is expected, so the silent press with variant 1 before it is confirmed
    // as well.
    EXPECT_EQ(skrypt.Pokazane(), (std::vector<core::Pokazany_Komunikat>{
                                     {core::Rodzaj_Komunikatu::Informacja, "Informacja",
                                      "Ta część programu nie jest jeszcze dostępna ..."}}));
    EXPECT_EQ(o.T("Edit10"), "2022-03-15");
    // Esc in the window changes nothing.
    registration::Ustaw_Okno_Oznaczen_JPK(4, stand_in(4, false));
    o.B("Button4")->click();
    EXPECT_EQ(o.T("Edit10"), "2022-03-15");
    // "O&K": the new text, stored by the save.
    registration::Ustaw_Okno_Oznaczen_JPK(4, stand_in(4, true));
    registration::Ustaw_Okno_Oznaczen_JPK(5, stand_in(5, true));
    o.B("Button4")->click();
    // The markings follow the date already in the field and do not replace it.
    EXPECT_EQ(o.T("Edit10"), "2022-03-15 [GTU_06,TP,]");
    // jpk.ini is read at every press.
    warfor("5");
    o.B("Button4")->click();
    // The openings are the Esc, the accepted one, and the press after jpk.ini changed to 5.
    // Variant 1 and the press without a window left no record.
    EXPECT_EQ(otwarte, (std::vector<int>{4, 4, 5}));

    o.Wpisz("Edit3", "5");
    o.Linia(0, "10.00", "401", "221");
    o.Komorka(0, K_Kwota);
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    o.Klawisz(Qt::Key_F8);
    EXPECT_EQ(k.Tekst("select OPIS2 from FJ_DOK3 where TYPREJ = 'Z' and NUMDOK = 1"), "2022-03-15 [GTU_06,TP,]");
    // The text read above is compared without its padding; the length shows that the full 100
    // characters are stored.
    EXPECT_EQ(k.Liczba("select char_length(OPIS2) from FJ_DOK3 where TYPREJ = 'Z' and NUMDOK = 1"), 100);

    // A currency document keeps its rate and currency.
    pliki.Dodaj("WALUTA.TXT", "EUR euro\r\n");
    pliki.Dodaj("KURS.TXT", "4,2345\r\n");
    warfor("4");
    Okno w(k);
    w.Nowy();
    w.Do(w.S());
    w.f->findChild<QCheckBox*>("CheckBox1")->click();
    // The last five of the 100 characters hold the currency. The markings share the same text, so
    // they must go in without moving or overwriting this end or the rate.
    ASSERT_EQ(w.f->Opis2().Znaki(96, 5), "0EUR$");
    w.B("Button4")->click();
    EXPECT_EQ(w.f->Opis2().Tekst_Kursu(), "4,2345");
    EXPECT_EQ(w.f->Opis2().Znaki(96, 5), "0EUR$");
    EXPECT_TRUE(w.f->Opis2().Ma_Oznaczenie("GTU_06"));
    // The field on screen and the description kept by the window must hold the same text once the
    // field is brought to 100 characters.
    EXPECT_EQ(text::fit(w.T("Edit10"), 100), w.f->Opis2().Tekst());

    // The registered functions refer to the local list of openings, so they are withdrawn before
    // the test ends and the list is gone.
    registration::Ustaw_Okno_Oznaczen_JPK(4, {});
    registration::Ustaw_Okno_Oznaczen_JPK(5, {});
}

// ---- Print --------------------------------------------------------------------------------------------

TEST(Narzedzia_Rejestracji, Wydruk_Dokumentu)
{
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    k.stan.Nazwa_Operatora = "Jan Nowak";
    // Takes the prints into a fresh folder and keeps a record of each, with its template, row
    // count and parameters.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("reje2"));
    Okno o(k);
    o.Nowy();
    o.Wpisz("Edit3", "15");
    o.Wpisz("Edit4", "FV");
    o.Wpisz("Edit5", "13");
    o.Wpisz("Edit6", "2024-03-05");
    o.Wpisz("Edit11", "201/00001");
    o.Wpisz("Edit9", "Zakup materiałów");
    // The amounts of the two lines give the sum 1000 + 230 = 1230 expected below.
    o.Linia(0, "1000.00", "401", "201/00001", "300/01");
    o.Linia(1, "230.00", "221", "201/00001", "300/00");
    // The third line has accounts but a zero amount. It is typed cell by cell, and the print must
    // leave it out: the row count expected below is 2.
    o.Komorka(2, K_Wn);
    o.Wpisz_W_Komorke("401");
    o.Komorka(2, K_Ma);
    o.Wpisz_W_Komorke("221");
    o.Komorka(2, K_Kwota);
    o.Wpisz_W_Komorke("0");
    // The key goes to the open editor, not to the table, so that it confirms the amount as it
    // would for a user.
    o.Klawisz(Qt::Key_Down, Qt::NoModifier, o.S()->findChild<QLineEdit*>());
    ASSERT_EQ(o.Stan(2), "0.00|401|221");
    o.Komorka(0, K_Kwota);
    ASSERT_EQ(o.L("Suma_Wn"), "1230,00");

    // Joins the fields, the sums and the current cell into one text, so a single comparison shows
    // whether the print disturbed the window.
    auto stan_okna = [&] {
        std::string s;
        for (const char* e : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit9", "Edit10", "Edit11"})
            s += o.T(e) + "|";
        for (const char* l : {"Suma_Wn", "Suma_Ma", "Suma_Roznica"})
            s += o.L(l) + "|";
        s += std::to_string(o.S()->currentIndex().row()) + "," + std::to_string(o.S()->currentIndex().column());
        return s;
    };
    const std::string przed = stan_okna();
    o.B("BitBtn18")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    const auto& w = wydruki.Wydruki().back();
    EXPECT_EQ(w.szablon, "reje2");
    EXPECT_EQ(w.wiersze, 2);
    // The first date joins the day 15 from Edit3 with the month of the books, and the second is
    // the one typed in Edit6. The name ktozap is empty because the document has not been saved
    // yet.
    const std::map<std::string, std::string> oczekiwane = {
        {"zdnia1", "15/03/2024"}, {"zdnia2", "2024-03-05"}, {"poz", "0"}, {"nazwadok", "Faktura VAT"},
        {"sumwn", "1230,00"}, {"summa", "1230,00"}, {"z9wn", "0,00"}, {"z9ma", "0,00"}, {"ktozap", ""},
        {"tr1", "Zakwalifikowano do ujęcia w księgach rachunkowych - Marzec 2024"},
        {"tr2", "Podpis  ............................................."}, {"nip", "1111111111"},
        {"firma", "Jednostka Testowa"}, {"osoba", "Jan Nowak"}};
    for (const auto& [nazwa, wartosc] : oczekiwane)
        EXPECT_EQ(w.parametry.at(nazwa), wartosc) << nazwa;
    // Compares the whole printed text with the stored sample, so a change in layout or spacing
    // shows too.
    EXPECT_EQ(wydruki.Ostatni_Tekst(), Czytaj(tests::source_dir() / "tests/fixtures/registration/reje2.txt"));
    EXPECT_EQ(stan_okna(), przed);
    EXPECT_EQ(o.Fokus(), o.S());

    // An amount typed and printed at once: the printed sums are those of the printed lines.
    o.Komorka(0, K_Kwota);
    // The new amount is still in the open editor when the button is pressed. The print has to take
    // it in first, or the line and the sums would differ: 900 + 230 = 1130.
    o.Wpisz_W_Komorke("900.00");
    o.B("BitBtn18")->click();
    const auto& w2 = wydruki.Wydruki().back();
    EXPECT_EQ(w2.parametry.at("sumwn"), "1130,00");
    EXPECT_EQ(w2.parametry.at("summa"), "1130,00");
    EXPECT_NE(wydruki.Ostatni_Tekst().find("   900,00 401"), std::string::npos) << wydruki.Ostatni_Tekst();
    EXPECT_EQ(o.L("Suma_Wn"), "1130,00");
    // Confirming the amount for the print must not move the cursor to the next line.
    EXPECT_EQ(o.S()->currentIndex().row(), 0);

    // Saved and loaded again: the author is printed.
    skrypt.Tak();
    o.Klawisz(Qt::Key_F8);
    // The document must really be in the books, since the next steps load it by its number.
    ASSERT_TRUE(tests::Numewi(k, {"Z", ".", ""}, 1));
    // Return on a number already in use loads that document after the yes given below.
    o.Wpisz("Edit1", "1");
    skrypt.Tak();
    o.Klawisz(Qt::Key_Return);
    o.B("BitBtn18")->click();
    // The operator set at the start of the test, now printed as the one who made the entry.
    EXPECT_EQ(wydruki.Wydruki().back().parametry.at("ktozap"), "Jan Nowak");
    EXPECT_EQ(wydruki.Wydruki().back().wiersze, 2);

    // A document without a line with an amount prints no rows.
    Okno pusty(k);
    pusty.Nowy();
    pusty.B("BitBtn18")->click();
    EXPECT_EQ(wydruki.Wydruki().back().wiersze, 0);
}

// ---- Help documents and standard comments -------------------------------------------------------------

TEST(Narzedzia_Rejestracji, Pliki_Pomocy)
{
    Pliki_Programu pliki;
    const fs::path opis2 = pliki.Dodaj("OPIS2.DOC", "doc");
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    Okno o(k);
    {
        // Records the files that would be opened, so no program is started on the desktop. The
        // block ends this before the failing one below is put in its place.
        platform::os::Recorded_Desktop_Open otwarcia;
        o.B("BitBtn15")->click();
        EXPECT_EQ(otwarcia.opened(), std::vector<fs::path>{opis2});
        o.B("BitBtn16")->click();
        // Still the one from before: for a missing file there is a message and no attempt to open
        // it.
        EXPECT_EQ(otwarcia.opened().size(), 1u);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Brak pliku opis3.doc ... !!!"});
    }
    skrypt.Wyczysc_Pokazane();
    // With false the opening itself fails, though the file is there. The message then gives the
    // full path, not just the name.
    platform::os::Recorded_Desktop_Open nieudane(false);
    o.B("BitBtn15")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Nie można otworzyć pliku " + opis2.string() + " ... !!!"});
}

// The list must come out the same from both encodings of the file, and sorted by Polish rules.
TEST(Narzedzia_Rejestracji, Komentarze_Standardowe)
{
    const std::vector<std::string> linie = {"Zapłata za fakturę", "Abonament telefoniczny", "Łączność", "Licencja"};
    // Ł stands right after L. Sorted by character codes it would land behind Z, and Łączność would
    // be last.
    const std::vector<std::string> posortowane = {"Abonament telefoniczny", "Licencja", "Łączność",
                                                  "Zapłata za fakturę"};
    std::string tekst;
    for (const auto& l : linie)
        tekst += l + "\r\n";
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1250");
        // Declared inside the loop, so the file of one encoding is removed before the next is
        // written.
        Pliki_Programu pliki;
        pliki.Dodaj("komentar.txt", utf8 ? tekst : text::encode(tekst, text::CodePage::Windows1250));
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        Okno o(k);
        o.Nowy();
        o.Do(o.E("Edit9"));
        auto* lista = o.f->findChild<QListWidget*>("ListBox1");
        ASSERT_NE(lista, nullptr);
        EXPECT_TRUE(lista->isHidden());
        o.B("BitBtn17")->click();
        EXPECT_FALSE(lista->isHidden());
        // The y is taken from the list itself, so the check covers the left edge, the width and
        // the height.
        EXPECT_EQ(lista->geometry(), QRect(112, lista->y(), 577, 57));
        std::vector<std::string> pokazane;
        for (int i = 0; i < lista->count(); ++i)
            pokazane.push_back(lista->item(i)->text().toStdString());
        EXPECT_EQ(pokazane, posortowane);
        EXPECT_EQ(o.Fokus(), lista);
        // Row 2 of the sorted list is Łączność, a line whose letters also show that the encoding
        // was read correctly.
        lista->setCurrentRow(2);
        o.Klawisz(Qt::Key_Return);
        EXPECT_EQ(o.T("Edit9"), "Łączność");
        EXPECT_TRUE(lista->isHidden());
        // After the choice the focus returns to the description, so typing can go on there.
        EXPECT_EQ(o.Fokus(), o.E("Edit9"));
        // A second press while the list is shown hides it.
        o.B("BitBtn17")->click();
        o.B("BitBtn17")->click();
        EXPECT_TRUE(lista->isHidden());
        EXPECT_EQ(o.Fokus(), o.E("Edit9"));
        EXPECT_TRUE(skrypt.Pokazane().empty());
    }
    {
        // A line longer than the description fills it exactly.
        Pliki_Programu pliki;
        // 110 letters and 10 more make 120 characters; the description takes the first 100.
        const std::string dluga = std::string(110, 'a') + "ąęśćżźńół!";
        pliki.Dodaj("KOMENTAR.TXT", dluga + "\r\n");
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        Okno o(k);
        o.Nowy();
        o.Do(o.E("Edit9"));
        o.B("BitBtn17")->click();
        auto* lista = o.f->findChild<QListWidget*>("ListBox1");
        // Raises the signal directly, so the choice by a double click is covered without mouse
        // events.
        emit lista->itemDoubleClicked(lista->item(0));
        EXPECT_EQ(o.T("Edit9"), text::cut(dluga, 100));
        EXPECT_EQ(text::length(o.T("Edit9")), 100u);
    }
    // Without the file: the five lines, the fourth the setting of setup.ini.
    const fs::path folder = tests::fresh_folder("setup");
    core::Zapisz_Ustawienie(core::Plik_Ustawien::Setup, "www_komentarze", "http://example.invalid/komentar.txt", folder);
    tests::Ksiegi k;
    // The setting is read into the shared state before the window is opened; the fourth line of
    // the message comes from here.
    k.stan.Setup = core::Czytaj_Setup_Ini(folder);
    tests::Skrypt skrypt;
    Okno o(k);
    o.B("BitBtn17")->click();
    EXPECT_EQ(skrypt.Teksty(),
              std::vector<std::string>{
                  "Sorry, plik komentar.txt nie istnieje ...\r"
                  "Można go stworzyć samemu w Notatniku i wgrać do katalogu programu księgowego lub pobrać go z "
                  "Internetu.\r"
                  "Plik z przykładowymi komentarzami jest dostępny w Internecie pod adresem:\r"
                  "http://example.invalid/komentar.txt\r"
                  "Proszę go pobrać do katalogu programu księgowego."});
    EXPECT_TRUE(o.f->findChild<QListWidget*>("ListBox1")->isHidden());
}

// ---- Currency rate ------------------------------------------------------------------------------------

TEST(Narzedzia_Rejestracji, Kurs_Waluty_TForm97)
{
    // The part of KURS.TXT after the first line, in Windows-1250 and without a closing line break.
    // Saving a rate must carry it over byte for byte.
    const std::string reszta = "4,5000\r\n" + text::encode("średni", text::CodePage::Windows1250);
    const std::string plik_poczatkowy = "4,2345\r\n" + reszta;
    enum class Koniec { OK, Anuluj, Esc };
    struct Przypadek {
        const char* opis;
        const char* poczatek;  // nullptr: no file
        const char* pokazany;  // the field after opening
        const char* wpisany;
        Koniec koniec;
        // A refused rate leaves the window open with the focus in the field; the other cases close
        // it without a message.
        bool blad_formatu;
        const char* po;        // nullptr: byte-identical
    };
    const std::string utf8 = "4,2345\r\n4,5000\r\nśredni";
    // The separator is stored as typed: 4.1234 keeps its dot in the file.
    const std::string po_41234_kropka = "4.1234\r\n" + reszta;
    const std::string po_41234 = "4,1234\r\n" + reszta;
    // Refused are another separator (4x1234), a rate of zero, and one with too few decimals
    // (4,12). The pointers refer to the strings above, which live as long as the test.
    const Przypadek przypadki[] = {
        {"kropka", plik_poczatkowy.c_str(), "4,2345", "4.1234", Koniec::OK, false, po_41234_kropka.c_str()},
        {"przecinek", plik_poczatkowy.c_str(), "4,2345", "4,1234", Koniec::OK, false, po_41234.c_str()},
        {"zły separator", plik_poczatkowy.c_str(), "4,2345", "4x1234", Koniec::OK, true, nullptr},
        {"zero", plik_poczatkowy.c_str(), "4,2345", "0,0000", Koniec::OK, true, nullptr},
        {"niepełny", plik_poczatkowy.c_str(), "4,2345", "4,12", Koniec::OK, true, nullptr},
        {"Anuluj", plik_poczatkowy.c_str(), "4,2345", "4,1234", Koniec::Anuluj, false, nullptr},
        {"Esc", plik_poczatkowy.c_str(), "4,2345", "4,1234", Koniec::Esc, false, nullptr},
        {"brak pliku", nullptr, "", "4,1234", Koniec::OK, false, "4,1234\r\n"},
        {"pusty plik", "", "", "4,1234", Koniec::OK, false, "4,1234\r\n"},
        {"UTF-8", utf8.c_str(), "4,2345", "4,1234", Koniec::OK, false, "4,1234\r\n4,5000\r\nśredni"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        tests::Skrypt skrypt;
        const fs::path folder = tests::fresh_folder("kurs");
        const fs::path plik = folder / "KURS.TXT";
        // nullptr leaves the folder without the file, while an empty string creates an empty one;
        // both must open with an empty field.
        if (p.poczatek)
            Zapisz_Plik(plik, p.poczatek);
        registration::TForm97 okno(folder);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        okno.activateWindow();
        QApplication::processEvents();
        auto* pole = okno.findChild<QLineEdit*>("Edit1");
        EXPECT_EQ(pole->text().toStdString(), p.pokazany);
        EXPECT_EQ(QApplication::focusWidget(), pole);
        pole->setText(QString::fromUtf8(p.wpisany));
        if (p.koniec == Koniec::OK) {
            okno.findChild<QPushButton*>("BitBtn1")->click();
        } else if (p.koniec == Koniec::Anuluj) {
            okno.findChild<QPushButton*>("BitBtn2")->click();
        } else {
            // Esc goes to the field, which has the focus, so the window has to get it from there.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(pole, &esc);
        }
        if (p.blad_formatu) {
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Drugi_Opis::Zly_Kurs)});
            EXPECT_EQ(QApplication::focusWidget(), pole);
            EXPECT_TRUE(okno.isVisible());
        } else {
            EXPECT_TRUE(skrypt.Pokazane().empty());
            EXPECT_FALSE(okno.isVisible());
        }
        // The expected bytes are those given for the case, else those the file began with, so a
        // cancelled or refused entry must leave them alone.
        const std::string oczekiwany = p.po ? p.po : p.poczatek ? p.poczatek : "";
        if (!p.po && !p.poczatek)
            EXPECT_FALSE(fs::exists(plik));
        else
            EXPECT_EQ(Czytaj(plik), oczekiwany);
    }
    {
        // KURS.TXT that cannot be read: its error, and "O&K" writes nothing.
        tests::Skrypt skrypt;
        const fs::path folder = tests::fresh_folder("kurs");
        // A folder under the name of the file makes the reading fail, although the name is found.
        fs::create_directory(folder / "KURS.TXT");
        registration::TForm97 okno(folder);
        okno.show();
        QApplication::processEvents();
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_NE(skrypt.Pokazane()[0].tekst.find("KURS.TXT"), std::string::npos) << skrypt.Pokazane()[0].tekst;
        okno.findChild<QLineEdit*>("Edit1")->setText("4,1234");
        okno.findChild<QPushButton*>("BitBtn1")->click();
        EXPECT_TRUE(fs::is_directory(folder / "KURS.TXT"));
        // Still the one message from opening: O&K neither writes nor complains a second time.
        EXPECT_EQ(skrypt.Pokazane().size(), 1u);
    }
}

// Follows the rate the whole way: the button of the journal menu opens TForm97, the window writes
// KURS.TXT, and the next registration puts that rate into the description.
TEST(Narzedzia_Rejestracji, Kurs_Z_Menu_Dziennika_Jest_Domyslny_W_Rejestracji)
{
    Pliki_Programu pliki;
    // This file is written by the window, not by the test, so its path alone goes on the list for
    // removal.
    pliki.pliki.push_back(platform::os::program_folder() / "KURS.TXT");
    pliki.Dodaj("WALUTA.TXT", "EUR Euro\r\nPLN Złoty\r\n");
    tests::Ksiegi k;
    tests::Skrypt skrypt;
    tests::Ustaw_Dziennik(k, {"S", ".", ""});
    registration::Zarejestruj_Okna_Rejestracji();
    registration::Lista_Dziennikow lista;
    {
        registration::TForm27 menu(k.kontekst, lista);
        menu.show();
        tests::Sprawdz_Uklad_Okna(&menu);
        // Found by its caption, so the test does not depend on the name of the button.
        QPushButton* kurs = nullptr;
        for (auto* p : menu.findChildren<QPushButton*>())
            if (p->text() == QString::fromUtf8("Wprowadź Kurs Waluty"))
                kurs = p;
        ASSERT_NE(kurs, nullptr);
        EXPECT_TRUE(kurs->isEnabled());
        std::vector<std::string> okna;
        // Takes the place of the modal run: the function gets the window, fills it in, presses its
        // button and returns its result, so the click below does not wait for a user.
        core::Przechwytywanie_Okien przechwytywanie([&](QDialog& okno) {
            okna.push_back(okno.objectName().toStdString());
            okno.show();
            QApplication::processEvents();
            okno.findChild<QLineEdit*>("Edit1")->setText("4,1234");
            okno.findChild<QPushButton*>("BitBtn1")->click();
            // Seen by the menu only when its activation runs again.
            k.stan.Setup.import = "T";
            return okno.result();
        });
        // Hidden at first. It can appear only if the menu reads the setting again after the rate
        // window has closed, which shows that the activation ran.
        auto* import = menu.findChild<QPushButton*>("BitBtn5");
        EXPECT_TRUE(import->isHidden());
        kurs->click();
        EXPECT_EQ(okna, std::vector<std::string>{"TForm97"});
        EXPECT_FALSE(import->isHidden());
    }
    // The registered windows outlive this test, so they are taken out and the module gets its
    // substitute window back, leaving the following tests as they were.
    registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Kurs_Waluty);
    registration::Usun_Okno_Dziennika(registration::Okno_Dziennika::Rejestracja);
    core::Przywroc_Okno_Zastepcze(core::Modul::Dzienniki);
    EXPECT_EQ(Czytaj(platform::os::program_folder() / "KURS.TXT"), "4,1234\r\n");

    // The next registration takes it as the default rate; WALUTA.TXT in UTF-8 keeps its letters.
    Okno o(k, {"S", ".", ""});
    auto* waluty = o.f->findChild<QComboBox*>("ComboBox1");
    ASSERT_EQ(waluty->count(), 2);
    EXPECT_EQ(waluty->itemText(1).toStdString(), "PLN Złoty");
    o.Nowy();
    o.Do(o.S());
    o.f->findChild<QCheckBox*>("CheckBox1")->click();
    // The six characters of the rate and a space after it, at the very start of the description.
    EXPECT_EQ(o.f->Opis2().Znaki(1, 7), "4,1234 ");
}

// ---- Smoke --------------------------------------------------------------------------------------------

TEST(Narzedzia_Rejestracji, Przyciski_TForm29)
{
    struct Przypadek {
        tests::Dziennik_Testowy dziennik;
        bool podglad;
    };
    const Przypadek przypadki[] = {{{"S", ".", ""}, false}, {{"F", "101", "Z"}, false}, {{"S", ".", ""}, true}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.dziennik.litera + (p.podglad ? " podgląd" : ""));
        tests::Ksiegi k;
        tests::Skrypt skrypt;
        if (p.podglad) {
            tests::Ustaw_Dziennik(k, p.dziennik);
            // The preview needs a document to show, so number 1 is saved first; Podglad_Numer
            // below points at it.
            tests::Zapisz(k, tests::Dokument(1, {{"100.00", "221", "201/00002"}}));
        }
        registration::Stan_Rejestracji_Programu() = {};
        // The state is set up by hand, not through Okno, because Okno switches the preview off.
        tests::Ustaw_Dziennik(k, p.dziennik);
        k.stan.Tryb_Podgladu = p.podglad ? "T" : "N";
        k.stan.Podglad_Konto = p.dziennik.konto;
        k.stan.Podglad_Numer = 1;
        registration::Lista_Dziennikow lista;
        if (p.dziennik.litera == "F")
            lista.Dodaj(p.dziennik.konto, "Kasa", "Z", {});
        TForm29 f(k.kontekst, lista);
        f.show();
        tests::Sprawdz_Uklad_Okna(&f);
        QApplication::processEvents();
        // Collects the enabled buttons in the order of the list, so one comparison covers both
        // those that must be on and those that must be off. The result is the same for the three
        // cases.
        std::vector<std::string> wlaczone;
        for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7",
                              "BitBtn8", "BitBtn9", "BitBtn10", "BitBtn11", "BitBtn12", "BitBtn13", "BitBtn14",
                              "BitBtn15", "BitBtn16", "BitBtn17", "Button4", "BitBtn18"})
            if (f.Przycisk(b)->isEnabled())
                wlaczone.push_back(b);
        // The document choosers (list, report, search) need no picker either.
        EXPECT_EQ(wlaczone, (std::vector<std::string>{"BitBtn3", "BitBtn4", "BitBtn5", "BitBtn12", "BitBtn14",
                                                       "BitBtn15", "BitBtn16", "BitBtn17", "Button4", "BitBtn18"}));
        EXPECT_EQ(f.Przycisk("BitBtn6")->text().toStdString(), "[F7]-&Pomoc");
        EXPECT_EQ(f.Przycisk("BitBtn11")->text().toStdString(), "&Budż [F12]");
        if (p.podglad)
            EXPECT_NE(f.Tabela(), nullptr);
        // The table's focus enables "[F7]-&Pomoc".
        if (f.Tabela()) {
            f.Siatka()->setFocus();
            QApplication::processEvents();
            EXPECT_TRUE(f.Przycisk("BitBtn6")->isEnabled());
        }
    }
}
