// The transfer packages TForm79 with the header editor TForm80 on a real embedded database: a new
// package, the delete of an empty one, the emptying of one, the renumbering that moves the
// transfers, the save of what changed only (with another operator on a second attachment), the
// export to every package file with its refusals and its all-or-nothing write, and the print.
#include "core/bank_files.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "layout_guard.h"
#include "package_fixture.h"
#include "platform/text/text.h"
#include "settlements/tform79.h"
#include "settlements/tform80.h"
#include "settlements/tform81.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
namespace text = platform::text;
using core::Rodzaj_Komunikatu;

// "<n>" stands for n blanks; the text is then Windows-1250.
std::string Wzorzec(std::string_view s)
{
    // Blanks are expanded while the text is still UTF-8 and the whole is encoded last, so "ą" or
    // "ł" becomes one byte, as in the exported files.
    std::string w;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            // Each '<' needs its own '>' with a decimal count between them, so a pattern cannot
            // hold a literal '<'. For "Lublin<17>" the digits "17" are cut out, 17 blanks are
            // appended and the scan goes on after '>'.
            const std::size_t k = s.find('>', i);
            w.append(std::size_t(std::stoi(std::string(s.substr(i + 1, k - i - 1)))), ' ');
            i = k;
        } else {
            w += s[i];
        }
    }
    return text::encode(w, text::CodePage::Windows1250);
}

// The package transfer of the bank files' fixture in each package layout (5.20 on 2024-03-15, the
// package's payment date 2024-03-20).
const char* const Zlota_VideoTEL =
    R"("Bank Beta S.A." "201/00001 ALFA SP. Z O.O.???ul. Polna 5???20-001 Lublin" "22 1140 2004 0000 3102 7654 3210" "1" "5.2" " " " " "11 1020 3040 5060 7080 9010 1112" "Faktura FV/12/2024??????" "PLN" "201/00001 ALFA SP. Z O.O." "201/00001 ALFA SP. Z O.O.???ul. Polna 5???20-001 Lublin" "N" "SF")";
// The blanks pad fields to a fixed width: "Faktura FV/12/2024" has 18 characters and takes <17> to
// reach 35, "ul. Polna 5" has 11 and takes <19> to reach 30. The short name is cut to 20
// characters. The payment date stands here as 20240320 and the amount as 5.2.
const char* const Zlota_PKO_BP =
    R"(,,"11102030405060708090101112","22114020040000310276543210",5.2,111,20240320,1,,593,43,"Faktura FV/12/2024<17>","<35>",,,,,1,,,,,,,,,,,,,,,,,,,,,,,"11402004",616,,,111,0,0,1,0,"201/00001 ALFA SP. Z","201/00001 ALFA SP. Z O.O.<10>","ul. Polna 5<19>","20-001 Lublin<17>",,616,,,0,,,)";
// The amount 5.20 is written without a decimal point as 520. The only date is 20240315, so this
// layout can be exported when the package has no payment date; Eksport_Odmowy relies on that.
const char* const Zlota_Elixir1 =
    R"(110,20240315,520,0,0,"11102030405060708090101112","22114020040000310276543210","Gmina Testowa|Urząd Gminy|ul. Długa 1|20-950 Lublin","201/00001 ALFA SP. Z O.O.|ul. Polna 5|20-001 Lublin|",10203040,11402004,"Faktura FV/12/2024<17>","","","51","")";
// Close to type 1, but the sender's bank number comes fourth, and an empty second part stands in
// both name and address fields.
const char* const Zlota_Elixir2 =
    R"(110,20240315,520,10203040,0,"11102030405060708090101112","22114020040000310276543210","GMINA TESTOWA||ul. Długa 1|20-950 Lublin","201/00001 ALFA SP. Z O.O.||ul. Polna 5|20-001 Lublin",0,11402004,"Faktura FV/12/2024<17>","","","51")";

// Splits at CR LF and drops the line ends. Only terminated lines count: "a\r\nb\r\n" gives {"a",
// "b"}, while text after the last CR LF is not returned, so a file whose last line lacks its end
// comes out one line short in the comparisons.
std::vector<std::string> Linie(const std::string& bajty)
{
    std::vector<std::string> w;
    std::size_t od = 0;
    for (std::size_t i = bajty.find("\r\n"); i != std::string::npos; i = bajty.find("\r\n", od)) {
        w.push_back(bajty.substr(od, i - od));
        od = i + 2;
    }
    return w;
}

// Replaces the whole file. Binary mode keeps "\r\n" as given on every platform, and the temporary
// stream is closed at the end of the statement, so the bytes are on hand for the code that runs
// next.
void Zapisz(const fs::path& p, std::string_view bajty)
{
    std::ofstream(p, std::ios::binary) << bajty;
}

// Sends the key straight to the given widget, whatever has the focus. sendEvent is synchronous, so
// the window has handled the key when this returns and the test can check the outcome at once.
void Klawisz(QWidget* w, int klawisz, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent z(QEvent::KeyPress, klawisz, mod);
    QApplication::sendEvent(w, &z);
}

// Each test gets its own database from the base fixture and a visible package window on it.
// Answers to message boxes are queued in `skrypt` before the action that asks, and the messages
// shown are read from it afterwards.
class Paczki : public settlements_tests::Baza_Paczek {
protected:
    void SetUp() override
    {
        Baza_Paczek::SetUp();
        Otworz_Okno();
    }
    void TearDown() override
    {
        // The failure setting lives outside the fixture, so it is put back here, where it also
        // runs after an ASSERT has ended a test early. Otherwise the next test that exports could
        // meet it.
        core::Awaria_Dopisania_Dla_Testow(0);
        // The window was built on *baza and must go before the base fixture takes the database
        // down.
        okno.reset();
        Baza_Paczek::TearDown();
    }

    void Otworz_Okno()
    {
        // The old window is destroyed first. Assignment alone would build the new one while the
        // old was still open on the same database.
        okno.reset();
        okno = std::make_unique<settlements::TForm79>(*baza, stan);
        okno->show();
    }
    // Looks a check box up by object name. The result is null for an unknown name, and the tests
    // use it without a check, so a renamed widget crashes the test.
    QCheckBox* C(const char* n) const { return okno->findChild<QCheckBox*>(n); }
    QPushButton* B(const char* n) const { return okno->findChild<QPushButton*>(n); }
    QTableView* Siatka() const { return okno->findChild<QTableView*>("DBGrid1"); }
    settlements::Lista_Paczek& Lista() { return okno->Lista(); }
    // Reopens the list, so rows changed through plain SQL are read again, and puts it on package
    // `kod`. The second check catches a list that opened but stands on another package. A failed
    // ASSERT leaves only this helper; the calling test runs on.
    void Na(int kod)
    {
        ASSERT_TRUE(Lista().Otworz(kod));
        ASSERT_EQ(Lista().Kod(), kod);
    }
    // Column 4 is the one headed "Bank". This is the text the list shows for the current row,
    // while Zmiana reads the stored mark; the export tests check both, so a list left stale after
    // an export is noticed.
    std::string Bank() { return Lista().Tabela().display_text(Lista().Tabela().position(), 4); }
    std::string Zmiana(int kod) { return Pole("select ZMIANA from PACZKA where KOD = ?", {kod}); }

    // The header editor on the current package: `krok` types and presses; the editor's result back.
    int Edytor(const std::function<void(settlements::TForm80&)>& krok)
    {
        // Stays -1 when the editor never opened or was still open after `krok`, so neither case
        // can pass for Accepted or Rejected.
        int wynik = -1;
        // While this object lives, a dialog about to run modally is handed to the lambda, and the
        // lambda's return value serves as its result. No event loop blocks the test.
        core::Przechwytywanie_Okien przechwyc([&](QDialog& d) {
            // A different dialog is recorded as a failure and answered with Rejected. ASSERT
            // cannot be used here, since it needs a function returning void.
            auto* e = dynamic_cast<settlements::TForm80*>(&d);
            if (!e) {
                ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            // The dialog must be visible before the steps run, because visibility is what tells
            // afterwards whether a step closed it.
            e->show();
            krok(*e);
            // Read before hide(), which would make an editor left open look closed.
            wynik = e->isVisible() ? -1 : e->result();
            e->hide();
            return e->result();
        });
        // The double click runs the interception above to its end before it returns, so `wynik` is
        // already set in the next line.
        okno->DBGrid1DblClick();
        return wynik;
    }

    std::unique_ptr<settlements::TForm79> okno;
};

// ---- Packages ---------------------------------------------------------------------------------

TEST_F(Paczki, Nowa_Paczka)
{
    // Both tables are emptied, the transfers first, so that the new package must get number 1. The
    // list is then reopened to drop the rows it had loaded.
    Wykonaj("delete from PRZELEWY");
    Wykonaj("delete from PACZKA");
    Lista().Otworz();
    B("Button2")->click();
    EXPECT_EQ(Pole("select trim(AUTOR) || '|' || trim(NAZWA) || '|' || trim(NUMER) || '|' || DATAP || '|' || TERMIN || '|' || ZMIANA "
                   "from PACZKA where KOD = 1"),
              "Jan Nowak|Nazwa Paczki Przelewów|1|2024-03-15|2024-03-15|N");
    EXPECT_EQ(Lista().Kod(), 1);
    EXPECT_EQ(Bank(), "N I E");
    EXPECT_EQ(okno->focusWidget(), Siatka());

    // After packages 1, 2 and 5, the Insert key.
    Wykonaj("insert into PACZKA (KOD) values (2)");
    // With 1, 2 and 5 stored, the next number is 6: one more than the highest, not the free 3. The
    // list is not reopened after these inserts, so the new number has to take account of rows it
    // has not shown yet.
    Wykonaj("insert into PACZKA (KOD) values (5)");
    Klawisz(okno.get(), Qt::Key_Insert);
    EXPECT_EQ(Lista().Kod(), 6);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Paczki, Usuwanie_I_Kasowanie_Przelewow)
{
    const std::string pytanie = "Czy napewno wykasować daną pozycję ?";
    // A package with transfers stays.
    Na(5);
    // The Yes is used up by the question; the refusal because of the transfers comes only after
    // it, as the order of the two messages below shows.
    skrypt.Tak();
    Klawisz(okno.get(), Qt::Key_Delete);
    EXPECT_EQ(skrypt.Pokazane().at(0), (core::Pokazany_Komunikat{Rodzaj_Komunikatu::Pytanie, "Ważne Pytanie", pytanie}));
    EXPECT_EQ(skrypt.Pokazane().at(1).tekst,
              "Aby Wykasować daną Paczkę Przelewów, wcześniej usuń związane z nią Przelewy ... !!!");
    EXPECT_EQ(Pole("select count(*) from PACZKA where KOD = 5"), "1");

    // An empty one: No, then Yes; the list then on the next package.
    Na(3);
    skrypt.Nie();
    okno->Usun();
    EXPECT_EQ(Pole("select count(*) from PACZKA where KOD = 3"), "1");
    skrypt.Tak();
    okno->Usun();
    EXPECT_EQ(Pole("select count(*) from PACZKA where KOD = 3"), "0");
    // Packages 1, 2 and 5 are left, so the row after the deleted 3 is 5.
    EXPECT_EQ(Lista().Kod(), 5);

    // "&Kasowanie Paczki", then the delete goes through.
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    B("Button7")->click();
    EXPECT_EQ(skrypt.Pokazane().at(0),
              (core::Pokazany_Komunikat{Rodzaj_Komunikatu::Pytanie, "Ważne Pytanie",
                                        "Czy wykasować wszystkie Przelewy z bieżącej Paczki Przelewów ?"}));
    // The pairs are package and transfer number. Those of package 5 are gone, those of packages 1
    // and 2 are untouched.
    EXPECT_EQ(Przelewy(), "1,1 1,2 1,3 2,1 2,4");
    EXPECT_EQ(Lista().Kod(), 5);
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    skrypt.Tak();
    okno->Usun();
    EXPECT_EQ(Pole("select count(*) from PACZKA where KOD = 5"), "0");
    EXPECT_EQ(Lista().Kod(), 2);  // the last

    // A delete the database refuses is shown; the package stays.
    Awaria("PACZKA");
    // Package 1 still has transfers. They are deleted below before Usun, so that the delete
    // reaches the database and its refusal is what is shown, not the message about remaining
    // transfers.
    Na(1);
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak();
    Wykonaj("delete from PRZELEWY where KODP = 1");
    okno->Usun();
    // An ASSERT, because the next lines index the second message.
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[1].tekst.find("Awaria testowa"), std::string::npos);
    EXPECT_EQ(Pole("select count(*) from PACZKA where KOD = 1"), "1");
    EXPECT_EQ(Lista().Kod(), 1);
}

// ---- Header editor ------------------------------------------------------------------------------

TEST_F(Paczki, Edytor_Przenumerowanie_Przenosi_Przelewy)
{
    Na(5);
    EXPECT_EQ(Edytor([](settlements::TForm80& e) {
                  EXPECT_EQ(e.Pole("NAZWA")->text(), "Paczka testowa");
                  EXPECT_EQ(e.Pole("TERMIN")->text(), "2024-03-20");
                  e.Pole("KOD")->setText("9");
                  e.findChild<QPushButton*>("BitBtn2")->click();
              }),
              QDialog::Accepted);
    // The transfers of package 5 follow it to 9 and keep their own numbers 1 to 3.
    EXPECT_EQ(Przelewy(), "1,1 1,2 1,3 2,1 2,4 9,1 9,2 9,3");
    EXPECT_EQ(Pole("select count(*) from PACZKA where KOD = 5"), "0");
    EXPECT_EQ(Lista().Kod(), 9);

    // A clash with a package, and with a transfer stored under the new number without a package:
    // refused by the key, the editor open, nothing changed.
    Wykonaj("insert into PRZELEWY (KODP, KODPP) values (7, 2)");
    // Number 1 clashes with a stored package. Number 7 has no package, but the transfer 7,2 is
    // there, so moving 9,2 would collide with it.
    for (const char* nowy : {"1", "7"}) {
        SCOPED_TRACE(nowy);
        skrypt.Wyczysc_Pokazane();
        EXPECT_EQ(Edytor([&](settlements::TForm80& e) {
                      e.Pole("KOD")->setText(nowy);
                      e.findChild<QPushButton*>("BitBtn2")->click();
                      EXPECT_TRUE(e.isVisible());
                      EXPECT_EQ(e.Pole("KOD")->text(), nowy);
                      // The refused save leaves the editor open, so the step has to close it;
                      // otherwise Edytor would return -1.
                      e.reject();
                  }),
                  QDialog::Rejected);
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Blad_Bazy);
        // If a refused renumbering were kept in part, rows such as 7,1 or 7,3 would show up here
        // and some of 9,1 to 9,3 would be missing.
        EXPECT_EQ(Przelewy(), "1,1 1,2 1,3 2,1 2,4 7,2 9,1 9,2 9,3");
        EXPECT_EQ(Pole("select count(*) from PACZKA where KOD = 9"), "1");
    }

    // An empty number.
    skrypt.Wyczysc_Pokazane();
    // An empty number is caught by the editor's own check, so the single message is about the
    // field and no database error follows.
    Edytor([](settlements::TForm80& e) {
        e.Pole("KOD")->clear();
        e.findChild<QPushButton*>("BitBtn2")->click();
        EXPECT_TRUE(e.isVisible());
        e.reject();
    });
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Pole Kod Paczki Przelewów musi być liczbą całkowitą !!! ..."});
}

TEST_F(Paczki, Edytor_Zapisuje_Tylko_Zmiany)
{
    // Another operator exports meanwhile: the sent mark survives the new name.
    Na(5);
    auto drugi = Drugie_Polaczenie();
    Edytor([&](settlements::TForm80& e) {
        // The update runs while the editor is open and has already loaded the row. A save that
        // wrote back every field would overwrite the 'T' with the old mark.
        settlements_tests::Wykonaj(*drugi, "update PACZKA set ZMIANA = 'T' where KOD = 5");
        e.Pole("NAZWA")->setText("Nowa nazwa");
        e.findChild<QPushButton*>("BitBtn2")->click();
    });
    EXPECT_EQ(Pole("select trim(NAZWA) || '|' || ZMIANA from PACZKA where KOD = 5"), "Nowa nazwa|T");

    // Page Down saves and moves on; Esc after a change saves nothing.
    Na(2);
    Edytor([&](settlements::TForm80& e) {
        e.Pole("NAZWA")->setText("Druga");
        // The save of "Druga" comes before the move, and the fields then show package 3. The name
        // typed there is dropped by Esc.
        Klawisz(&e, Qt::Key_PageDown);
        EXPECT_EQ(e.Pole("KOD")->text(), "3");
        EXPECT_EQ(e.Pole("NAZWA")->text(), QString::fromUtf8("Nazwa Paczki Przelewów"));
        e.Pole("NAZWA")->setText("Trzecia");
        Klawisz(&e, Qt::Key_Escape);
    });
    EXPECT_EQ(Pole("select NAZWA from PACZKA where KOD = 2"), "Druga");
    EXPECT_EQ(Pole("select NAZWA from PACZKA where KOD = 3"), "Nazwa Paczki Przelewów");
    EXPECT_EQ(Lista().Kod(), 2);  // the package that was current

    // Ctrl+S saves and stays; a refused save before Page Up stays on the row.
    Edytor([&](settlements::TForm80& e) {
        e.Pole("OPIS1")->setText("Opis");
        Klawisz(&e, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.Pole("KOD")->text(), "2");
        // Month 13 is not a date. Page Up has to save first, that save is refused, and so the
        // editor stays on package 2 instead of going to 1.
        e.Pole("TERMIN")->setText("2024-13-01");
        Klawisz(&e, Qt::Key_PageUp);
        EXPECT_EQ(e.Pole("KOD")->text(), "2");
        e.reject();
    });
    // One query checks both halves: OPIS1 was stored by Ctrl+S, and TERMIN still equals DATAP, so
    // the bad date never reached the table.
    EXPECT_EQ(Pole("select OPIS1 from PACZKA where KOD = 2 and TERMIN = DATAP"), "Opis");
    EXPECT_EQ(skrypt.Teksty().back(), "Pole Termin Płatności musi być datą rrrr-mm-dd !!! ...");

    // The list comes back on the package that was current, unless a package was created since the
    // editor was last opened: then on the number last confirmed in the editor.
    auto druga_przemianowana = [&](const char* kod) {
        // The list stands on package 1, but Page Down makes the editor confirm the number of the
        // row after it. Current package and last confirmed number thus differ, and the list's
        // position shows which of them was used.
        Na(1);
        Edytor([&](settlements::TForm80& e) {
            Klawisz(&e, Qt::Key_PageDown);
            e.Pole("KOD")->setText(kod);
            e.findChild<QPushButton*>("BitBtn2")->click();
        });
    };
    // Package 2 becomes 12. No package was created in between, so the list returns to 1.
    druga_przemianowana("12");
    EXPECT_EQ(Lista().Kod(), 1);
    // The highest number is now 12, so the new package gets 13. Its creation is what changes the
    // return position in the next step.
    B("Button2")->click();
    EXPECT_EQ(Lista().Kod(), 13);
    // Package 2 is already 12, so the row after 1 is now package 3. It becomes 14, and the list
    // goes there although package 1 was current.
    druga_przemianowana("14");
    EXPECT_EQ(Lista().Kod(), 14);
}

// ---- Export -------------------------------------------------------------------------------------

TEST_F(Paczki, Eksport_VideoTEL)
{
    const fs::path imp = W_Programie("20240320.IMP");
    const std::string zlota = Wzorzec(Zlota_VideoTEL);
    // Expected lines for the other two transfers: they differ from the first only in the amount.
    // The quotes are part of the search, so just the whole field "5.2" is replaced. Amounts carry
    // no trailing zeros: 1500.50 is written as 1500.5.
    auto z_kwota = [&](const char* kwota) {
        std::string l = zlota;
        l.replace(l.find("\"5.2\""), 5, std::string("\"") + kwota + "\"");
        return l;
    };
    for (bool zeruj : {true, false}) {
        SCOPED_TRACE(zeruj);
        // Two foreign lines are put in the file before each pass, to tell replacing it from
        // appending to it.
        Zapisz(imp, "a\r\nb\r\n");
        // The previous pass left the mark at 'T'. It is reset before Na reloads the list, so that
        // each pass sees the change from unsent to sent.
        Wykonaj("update PACZKA set ZMIANA = 'N' where KOD = 5");
        Na(5);
        skrypt.Wyczysc_Pokazane();
        C("CheckBox5")->setChecked(zeruj);
        // The callback runs while the question is being answered, which is the moment to see that
        // the buttons are locked during an export.
        skrypt.Tak([&] { EXPECT_FALSE(B("Button2")->isEnabled()); });
        B("Button5")->click();
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{
                                       "Czy napewno chcesz wyeksportować bieżącą Paczkę Nr 5 do przelewów elektronicznych ?"});
        // With "Zerowanie Paczki" ticked the file holds just the three transfers; without it they
        // follow "a" and "b", five lines in all.
        std::vector<std::string> oczekiwane = {zlota, z_kwota("0.05"), z_kwota("1500.5")};
        if (!zeruj)
            oczekiwane.insert(oczekiwane.begin(), {"a", "b"});
        EXPECT_EQ(Linie(Czytaj(imp)), oczekiwane);
        EXPECT_EQ(Bank(), "T A K");
        EXPECT_EQ(Zmiana(5), "T");
        // The tick is cleared by a successful export, so it applies to one export only.
        EXPECT_FALSE(C("CheckBox5")->isChecked());
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        EXPECT_FALSE(okno->findChild<QProgressBar*>("ProgressBar1")->isVisible());
        EXPECT_TRUE(B("Button2")->isEnabled());
    }
    // A package already sent goes again and stays sent.
    skrypt.Tak();
    B("Button5")->click();
    // The second pass left 2 + 3 = 5 lines; sending the package again without the tick appends 3
    // more.
    EXPECT_EQ(Linie(Czytaj(imp)).size(), 8u);
    EXPECT_EQ(Zmiana(5), "T");
}

TEST_F(Paczki, Eksport_Formaty)
{
    struct Przypadek {
        const char* przelacznik;
        const char* napis;
        const char* plik;
        const char* zlota;
    };
    const Przypadek przypadki[] = {
        {"CheckBox3", "&Export PKO BP", "20240320.TXT", Zlota_PKO_BP},
        {"CheckBox4", "&Export Eliksir Typ1", "ELIKSIR1.TXT", Zlota_Elixir1},
        {"CheckBox6", "&Export Eliksir Typ2", "ELIKSIR2.TXT", Zlota_Elixir2},
    };
    Na(5);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.plik);
        // The format of the previous pass is not unticked here; ticking the next one has to do
        // that, and the button's caption must follow.
        C(p.przelacznik)->setChecked(true);
        EXPECT_EQ(B("Button5")->text().toStdString(), p.napis);
        skrypt.Tak();
        B("Button5")->click();
        const auto linie = Linie(Czytaj(W_Programie(p.plik)));
        // Must hold before linie[0] is read. Just the first line is compared in full, since it is
        // the transfer the constants describe.
        ASSERT_EQ(linie.size(), 3u);
        EXPECT_EQ(linie[0], Wzorzec(p.zlota));
    }
    // One format at a time: "Elixir typ2", then "Wydruk".
    C("CheckBox6")->setChecked(true);
    C("CheckBox1")->setChecked(true);
    EXPECT_FALSE(C("CheckBox6")->isChecked());
    EXPECT_EQ(B("Button5")->text(), "&Export Wydruk");
    // The files of the loop above are removed first; otherwise the checks that no other format was
    // written would find them.
    Usun_Pliki();
    skrypt.Tak();
    B("Button5")->click();
    EXPECT_EQ(Linie(Czytaj(W_Programie("WZOR.TXT"))).size(), 3u);
    for (const char* inny : {"20240320.IMP", "20240320.TXT", "ELIKSIR1.TXT", "ELIKSIR2.TXT"})
        EXPECT_FALSE(fs::exists(W_Programie(inny))) << inny;
    // Clearing the ticked one leaves all five clear and the caption as it was.
    C("CheckBox1")->setChecked(false);
    // With no box ticked Format() is empty, although the caption still names the last format. The
    // caption is therefore no sign that a format is chosen.
    EXPECT_FALSE(okno->Format());
    EXPECT_EQ(B("Button5")->text(), "&Export Wydruk");
}

TEST_F(Paczki, Eksport_Odmowy)
{
    const std::string nie_ma = "Paczka Przelewów Nr 5 nie ma Terminu Płatności ... !!!";
    struct Przypadek {
        const char* nazwa;
        std::function<void()> przygotuj;
        int paczka;
        bool pytanie;  // the question comes before the refusal
        std::string odmowa;
    };
    // Row by row: what spoils the export, the package it is tried on, whether the question is
    // asked first, and the refusal. The row without a payment date has to stay last, because its
    // change is not undone and the steps after the loop use it.
    const Przypadek przypadki[] = {
        {"no format", [&] { C("CheckBox2")->setChecked(false); }, 5, false,
         "Nie zaznaczono formatu eksportu Paczki Przelewów ... !!!"},
        {"empty package", [] {}, 3, true, "Paczka Przelewów Nr 3 nie zawiera Przelewów ... !!!"},
        {"transfer without an amount",
         [&] { settlements::Przelewy_Paczki(*baza, stan, 5).Nowy_Przelew(); }, 5, true,
         "Uwaga , Kwota przelewu Nr 4 musi być > 0.00 ..."},
        {"negative amount", [&] { Wykonaj("update PRZELEWY set KWOTA = -5.20 where KODP = 5 and KODPP = 2"); }, 5, true,
         "Uwaga , Kwota przelewu Nr 2 musi być > 0.00 ..."},
        {"no payment date", [&] { Wykonaj("update PACZKA set TERMIN = null where KOD = 5"); }, 5, true, nie_ma},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A new window starts with VideoTEL ticked again, which the first row had switched off.
        Otworz_Okno();
        // Runs before Na, so the list loads the row as the case left it.
        p.przygotuj();
        Na(p.paczka);
        skrypt.Wyczysc_Pokazane();
        if (p.pytanie)
            skrypt.Tak();
        B("Button5")->click();
        std::vector<std::string> teksty;
        if (p.pytanie)
            teksty.push_back(settlements::Pytanie_Eksportu(p.paczka));
        teksty.push_back(p.odmowa);
        EXPECT_EQ(skrypt.Teksty(), teksty);
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"mail.wav"});
        // A refusal must leave no file behind, neither under the payment date nor under a name
        // with zeros in its place.
        EXPECT_FALSE(fs::exists(W_Programie("20240320.IMP")));
        EXPECT_FALSE(fs::exists(W_Programie("00000000.IMP")));
        EXPECT_EQ(Zmiana(p.paczka), "N");
        // Undoes the two transfer cases: Nowy_Przelew had added number 4 after 1 to 3, and
        // transfer 2 gets its 0.05 back. For the other rows both statements change nothing.
        Wykonaj("delete from PRZELEWY where KODP = 5 and KODPP = 4");
        Wykonaj("update PRZELEWY set KWOTA = 0.05 where KODP = 5 and KODPP = 2");
    }
    // Without a payment date Elixir type 1 goes (it does not read it); answered No, nothing.
    Na(5);
    // TERMIN is still null from the last row. VideoTEL is ticked here and answered No, so the mark
    // stays 'N'; then type 1 is chosen and the same package goes through.
    skrypt.Nie();
    B("Button5")->click();
    EXPECT_EQ(Zmiana(5), "N");
    C("CheckBox4")->setChecked(true);
    skrypt.Tak();
    B("Button5")->click();
    EXPECT_EQ(Linie(Czytaj(W_Programie("ELIKSIR1.TXT"))).size(), 3u);
    EXPECT_EQ(Zmiana(5), "T");
}

TEST_F(Paczki, Eksport_Awaria_Zapisu)
{
    const fs::path imp = W_Programie("20240320.IMP");
    Na(5);
    // A folder where the file should be; then a write that fails after two lines.
    for (bool katalog : {true, false}) {
        SCOPED_TRACE(katalog);
        // remove_all takes away either a file or a folder, so it clears what the previous pass
        // left under this name.
        fs::remove_all(imp);
        if (katalog) {
            fs::create_directory(imp);
        } else {
            Zapisz(imp, "a\r\nb\r\n");
            // With L bytes in the pattern, the first line takes L + 2 with its CR LF, and the
            // second L + 3, since "0.05" is one byte longer than "5.2". Together that is 2L + 5,
            // the size of exactly two lines.
            core::Awaria_Dopisania_Dla_Testow(Wzorzec(Zlota_VideoTEL).size() * 2 + 5);
        }
        // In the file case the export is to replace the contents, which is the harder one: the old
        // "a" and "b" must still be there after the failure.
        C("CheckBox5")->setChecked(!katalog);
        skrypt.Wyczysc_Pokazane();
        skrypt.Tak();
        B("Button5")->click();
        ASSERT_EQ(skrypt.Pokazane().size(), 2u);
        EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, Rodzaj_Komunikatu::Blad);
        // rfind with position 0 tests for a prefix, so the message may go on after this text.
        EXPECT_EQ(skrypt.Pokazane()[1].tekst.rfind("Nie można zapisać pliku " + imp.string() + " ... !!!", 0), 0u)
            << skrypt.Pokazane()[1].tekst;
        if (katalog)
            EXPECT_TRUE(fs::is_directory(imp));
        else
            EXPECT_EQ(Czytaj(imp), "a\r\nb\r\n");
        // Unlike after a success, the tick stays as it was, so a repeated export does the same as
        // the failed one was meant to do.
        EXPECT_EQ(C("CheckBox5")->isChecked(), !katalog);
        EXPECT_EQ(Zmiana(5), "N");
        EXPECT_EQ(Bank(), "N I E");
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_FALSE(okno->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    }
}

TEST_F(Paczki, Eksport_Po_Zmianie_Innego_Operatora)
{
    Na(5);
    auto drugi = Drugie_Polaczenie();
    // The list loaded the row before this change and still holds the old name. The export must
    // store just the mark; writing the whole row back would undo the other operator's new name.
    settlements_tests::Wykonaj(*drugi, "update PACZKA set NAZWA = 'Zmieniona' where KOD = 5");
    skrypt.Tak();
    B("Button5")->click();
    EXPECT_EQ(Pole("select trim(NAZWA) || '|' || ZMIANA from PACZKA where KOD = 5"), "Zmieniona|T");
}

TEST_F(Paczki, Nowa_Paczka_Dla_Przelewow_Bez_Paczki)
{
    Wykonaj("insert into PACZKA (KOD) values (4)");
    Wykonaj("insert into PACZKA (KOD) values (6)");
    Wykonaj("insert into PRZELEWY (KODP, KODPP, KWOTA) values (7, 1, 1)");
    // Packages 1 to 6 now exist, so the new one gets 7, the number under which a transfer is
    // already stored.
    B("Button2")->click();
    ASSERT_EQ(Lista().Kod(), 7);
    int wiersze = -1;
    core::Przechwytywanie_Okien przechwyc([&](QDialog& d) {
        auto* p = dynamic_cast<settlements::TForm81*>(&d);
        // EXPECT with an `if` instead of ASSERT, because the lambda returns a value.
        EXPECT_NE(p, nullptr);
        if (p)
            wiersze = p->Przelewy().Tabela().count();
        return int(QDialog::Rejected);
    });
    B("Button4")->click();
    // The stored transfer shows up in the new package. A value of -1 would mean that the transfers
    // window never opened.
    EXPECT_EQ(wiersze, 1);
    EXPECT_EQ(Lista().Kod(), 7);
}

// ---- Print --------------------------------------------------------------------------------------

TEST_F(Paczki, Wydruk)
{
    // While this object lives, prints go to files in a fresh folder and are recorded, so template,
    // orientation and text can be checked without a printer.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("paczka"));
    Na(5);
    B("Button8")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u);
    EXPECT_EQ(wydruki.Wydruki()[0].szablon, "Paczka");
    EXPECT_EQ(wydruki.Wydruki()[0].orientacja, platform::report::Orientation::Portrait);
    const std::string t = wydruki.Ostatni_Tekst();
    for (const char* s : {"Gmina Testowa", "Paczka Przelewów Nr 5 Paczka testowa", "11 1020 3040 5060 7080 9010 1112",
                          "2024-03-20", "Jan Nowak", "1 505,75"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    // Checks the order of the transfers in the print. A missing text gives npos, the largest
    // value, so a missing first or second amount already breaks the comparison; only the last one
    // needs its own check. The total looked for above is 5.20 + 0.05 + 1500.50 = 1505.75.
    const std::size_t a = t.find("5,20"), b = t.find("0,05"), c = t.find("1 500,50");
    EXPECT_TRUE(a < b && b < c && c != std::string::npos) << t;

    // Unticking turns the caption from "Portret" to "Pejzaż" and selects both another template and
    // landscape.
    C("CheckBox7")->setChecked(false);
    EXPECT_EQ(C("CheckBox7")->text(), QString::fromUtf8("Pejzaż"));
    // Package 3 has no transfers; unlike the export, the print is not refused and comes out with
    // zero rows.
    Na(3);
    B("Button8")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 2u);
    EXPECT_EQ(wydruki.Wydruki()[1].szablon, "Paczka2");
    EXPECT_EQ(wydruki.Wydruki()[1].orientacja, platform::report::Orientation::Landscape);
    EXPECT_EQ(wydruki.Wydruki()[1].wiersze, 0);
    EXPECT_EQ(wydruki.Wydruki()[1].parametry.at("data1"), "");
}

// ---- Smoke ----------------------------------------------------------------------------------------

TEST_F(Paczki, Okna_Paczek)
{
    EXPECT_EQ(okno->windowTitle(), QString::fromUtf8("Paczki Przelewów"));
    const std::pair<const char*, const char*> przyciski[] = {
        {"Button2", "&Nowa Paczka"},  {"Button3", "&Dane Paczki"},    {"Button7", "&Kasowanie Paczki"},
        {"Button4", "&Przelewy"},     {"Button8", "Wyd&ruk Paczki"}, {"Button5", "&Export VideoTel"},
        {"Button6", "&Import Paczki"}, {"Button1", "&Wyjście"}};
    for (auto [n, napis] : przyciski)
        EXPECT_EQ(B(n)->text(), QString::fromUtf8(napis)) << n;
    // "&Import Paczki" follows its registry (another test of this program may have filled it).
    settlements::Ustaw_Import_Paczek({});
    // The window is built again after the registry was emptied, so that "&Import Paczki" is
    // checked in its disabled state.
    Otworz_Okno();
    EXPECT_FALSE(B("Button6")->isEnabled());
    const std::tuple<const char*, const char*, bool> opcje[] = {
        {"CheckBox2", "VideoTEL", true},     {"CheckBox3", "PKO BP Kontakt", false},
        {"CheckBox4", "Elixir typ1", false}, {"CheckBox6", "Elixir typ2", false},
        {"CheckBox1", "Wydruk", false},      {"CheckBox5", "Zerowanie Paczki", false},
        {"CheckBox7", "Portret", true}};
    for (auto [n, napis, wl] : opcje) {
        EXPECT_EQ(C(n)->text(), QString::fromUtf8(napis)) << n;
        EXPECT_EQ(C(n)->isChecked(), wl) << n;
    }
    EXPECT_FALSE(okno->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    std::vector<std::string> tytuly;
    for (int k = 0; k < Siatka()->model()->columnCount(); ++k)
        tytuly.push_back(Siatka()->model()->headerData(k, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(tytuly, (std::vector<std::string>{"Kod", "Nazwa Paczki Przelewów", "Data powstania", "Termin płatn.", "Bank",
                                                "Sporządził", "Opis1", "Opis2"}));
    Na(5);
    EXPECT_EQ(Siatka()->model()->index(Lista().Tabela().position(), 3).data().toString(), "2024-03-20");
    // An empty mark is shown as sent, just like 'T'. The list has to be reopened to see it,
    // because the update bypassed it.
    Wykonaj("update PACZKA set ZMIANA = '' where KOD = 5");
    Lista().Otworz(5);
    EXPECT_EQ(Bank(), "T A K");
    tests::Sprawdz_Uklad_Okna(okno.get());

    Edytor([](settlements::TForm80& e) {
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Edycja Paczki Przelewów"));
        for (const char* n : {"KOD", "NAZWA", "OPIS1", "OPIS2", "AUTOR", "DATAP", "ZMIANA", "TERMIN"})
            EXPECT_NE(e.Pole(n), nullptr) << n;
        EXPECT_EQ(e.Pole("NAZWA")->maxLength(), 40);
        EXPECT_EQ(e.findChild<QPushButton*>("BitBtn2")->text(), "O&K");
        EXPECT_EQ(e.findChild<QPushButton*>("BitBtn1")->text(), "&Anuluj");
        tests::Sprawdz_Uklad_Okna(&e);
        // Nothing was changed, so Esc closes the editor at once; that also lets Edytor finish with
        // the dialog closed.
        Klawisz(&e, Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });

    Klawisz(okno.get(), Qt::Key_Escape);
    EXPECT_FALSE(okno->isVisible());
}

}  // namespace
