// The contractors (TForm11, its editor TForm12) against a real embedded database: the account
// normalisation, the editor's checks, the searches, the order cycle, the range print and the
// contractors' own "E&xcel New".
#include "core/contractors.h"
#include "core/contractors_export.h"
#include "core/print_service.h"
#include "core/tform11.h"
#include "core/tform12.h"
#include "dictionaries_fixture.h"
#include "platform/os/desktop_open.h"
#include "platform/spreadsheet/xlsx_reader.h"
#include "platform/text/text.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <QTableView>

#include <gtest/gtest.h>

namespace ss = platform::spreadsheet;
namespace txt = platform::text;

namespace {

using tests::Jako;

// Adds two readers to the database fixture: one for the list as a window holds it in memory, one
// for a row as it is stored in FJ_ROZR. The tests drive a window or an editor built on dm, change
// rows independently of it through druga, then compare the list, the stored row and the messages
// gathered in skrypt. Whether druga writes before or after the window is built matters: the first
// prepares the list, the second plays another operator.
class Kontrahenci : public tests::Slowniki_Baza {
protected:
    // Walks the in-memory table in its current order, so the result shows the sorting as well as
    // the contents. Accounts are trimmed, so padding of the field does not disturb the comparison.
    std::vector<std::string> Konta_Listy(const core::Lista_Slownika& l)
    {
        std::vector<std::string> k;
        for (int w = 0; w < l.Tabela().count(); ++w)
            k.push_back(txt::trim(l.Tabela().row(w).text("KONTO")));
        return k;
    }
    // Joins name, NIP and bank account into one text, so a single comparison covers the three
    // fields. The coalesce calls are needed because in SQL joining a null makes the whole text
    // null; a contractor with neither NIP nor bank gives "Zakład Łączności||". Null and empty
    // therefore look the same here.
    std::string Kontrahent(const std::string& konto)
    {
        return Pole("select trim(NAZWA) || '|' || coalesce(trim(IDENT), '') || '|' || coalesce(trim(BANK_2), '') "
                    "from FJ_ROZR where KONTO = ?",
                    {konto});
    }
};

// ---- Account normalisation --------------------------------------------------------------------------

TEST(Normuj_Konto_Kontrahenta, CodeAfterTheSlashGetsFiveCharacters)
{
    // The zeros go between the letters and the digits of the code, not in front of it: "ab3"
    // becomes "AB003" and "ab" becomes "AB000". A code that is too long keeps its first five
    // characters. The last pair pins that a finished account passes through unchanged, which
    // matters because a field may be left many times.
    const char* przypadki[][2] = {
        {"201-01/7", "201-01/00007"},
        {"202-1/ab3", "202-1/AB003"},
        {"130-01/5", "130-01/5"},        // not group 2: as typed
        {"201/123456789", "201/12345"},  // what follows the code is dropped
        {"201/ab", "201/AB000"},
        {"2abc", "2abc"},                // no "/": not even upper-cased
        {"/201", "/201"},
        {"", ""},
        {"201-01/00007", "201-01/00007"},
    };
    for (const auto& [wpisane, wynik] : przypadki)
        EXPECT_EQ(core::Normuj_Konto_Kontrahenta(wpisane), wynik) << wpisane;
}

TEST_F(Kontrahenci, AccountEditsAreNormalisedWhenLeft)
{
    // Three edits of the window and the editor's KONTO field must follow the same rule, so both
    // places are tried here.
    core::TForm11 f(*dm);
    for (const char* nazwa : {"Edit5", "Edit3", "Edit1"}) {
        auto* pole = f.findChild<QLineEdit*>(nazwa);
        ASSERT_NE(pole, nullptr) << nazwa;
        // setText does not emit editingFinished, which Qt sends on Enter or when the focus leaves,
        // so the signal is emitted by hand. Without it the text would stay "201-01/7".
        pole->setText("201-01/7");
        emit pole->editingFinished();
        EXPECT_EQ(pole->text().toStdString(), "201-01/00007") << nazwa;
    }
    // The editor works on the list owned by the window, so it is declared after f and is destroyed
    // before it.
    core::TForm12 e(f.Lista());
    e.Pole("KONTO")->setText("202-1/ab3");
    emit e.Pole("KONTO")->editingFinished();
    EXPECT_EQ(e.Pole("KONTO")->text().toStdString(), "202-1/AB003");
}

TEST_F(Kontrahenci, EditorShowsTheStreetAboveTheCity)
{
    core::TForm11 f(*dm);
    core::TForm12 e(f.Lista());
    // Searching by type alone returns the first grid layout found under the editor; the positions
    // below are read from that one.
    auto* siatka = e.findChild<QGridLayout*>();
    ASSERT_NE(siatka, nullptr);
    // getItemPosition reports row, column and both spans. Only the rows are compared, so c, rs and
    // cs are reused by the second call.
    int rzad_ulicy, rzad_miasta, c, rs, cs;
    siatka->getItemPosition(siatka->indexOf(e.Pole("ADR_1")), &rzad_ulicy, &c, &rs, &cs);
    siatka->getItemPosition(siatka->indexOf(e.Pole("ADR_2")), &rzad_miasta, &c, &rs, &cs);
    EXPECT_LT(rzad_ulicy, rzad_miasta);
}

// ---- Editor's checks --------------------------------------------------------------------------------

TEST_F(Kontrahenci, EditorChecksRefuseWithTheirMessagesAndTheNipOnlyAfterEnter)
{
    // One attempt to save in the editor. The fields in wpisane are typed over what the editor
    // shows, so a field left out keeps its value: "own NIP after Enter" types only a name and must
    // not be refused because of the contractor's own number.
    struct P {
        const char* nazwa;
        bool nowy;                               // Insert first, else the row 201/00003
        bool enter;                              // opened with Enter, else a double-click
        std::map<std::string, std::string> wpisane;
        std::string komunikat;                   // empty: saved
    } przypadki[] = {
        {"empty account", true, true, {{"KONTO", " "}, {"NAZWA", "Pusty"}}, "Pole Konto nie może być puste !!! ..."},
        {"not group 2", true, true, {{"KONTO", "301/00001"}, {"NAZWA", "Obcy"}}, "Konto nie należy do zespołu 2 !!! ..."},
        {"no code", true, true, {{"KONTO", "201-01"}, {"NAZWA", "Bez kodu"}}, "Brak układu kalkulacyjnego !!! ..."},
        {"new one with a known NIP", true, true, {{"KONTO", "201/00004"}, {"IDENT", "111-222-33-44"}},
         "Kontrahent o takim NIP-ie już istnieje ... jest to 201/00002"},
        {"known NIP after Enter", false, true, {{"NAZWA", "Beta Nowa"}, {"IDENT", "111-222-33-44"}},
         "Kontrahent o takim NIP-ie już istnieje ... jest to 201/00002"},
        {"own NIP after Enter", false, true, {{"NAZWA", "Beta Nowa"}}, ""},
        {"known NIP after a double-click", false, false, {{"NAZWA", "Beta Nowa"}, {"IDENT", "111-222-33-44"}}, ""},
    };
    // The window is built anew for each case, but the database is shared, so a case that saves has
    // to restore the row before the next one starts.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        skrypt.Wyczysc_Pokazane();
        // The stored row is remembered before anything is typed, so a refusal can be shown to have
        // left it untouched.
        const std::string przed = Kontrahent("201/00003");
        core::TForm11 f(*dm);
        f.show();
        tests::Sprawdz_Uklad_Okna(&f);
        // A new contractor needs two keys: Insert first, and then the Enter further down that
        // opens the editor. An existing one is only selected here.
        if (p.nowy)
            tests::Nacisnij(f.Siatka(), Qt::Key_Insert);
        else
            ASSERT_TRUE(f.Kartoteka().Ustaw_Na_Koncie("201/00003"));
        // The editor's answers are queued before the key or call that opens it. The queued step
        // also fills zostal, which tells whether the editor was still open after the attempt to
        // save.
        tests::Okna okna;
        bool zostal = false;
        okna.Potem(tests::Edytor(p.wpisane, true, &zostal));
        // Both ways open the same editor and differ in the NIP check: with the same known NIP
        // typed, Enter refuses and the double-click, imitated by passing false, saves.
        if (p.enter)
            tests::Nacisnij(f.Siatka(), Qt::Key_Return);
        else
            f.Otworz_Edytor(false);
        // Proves that the editor really opened. Without this, a case that expects no message could
        // pass with nothing having happened.
        EXPECT_TRUE(okna.Wszystkie_Uzyte());
        // The flag has to be down again after a refusal as well as after a save, so that it does
        // not carry over to the next opening.
        EXPECT_FALSE(f.Kartoteka().Sprawdz_NIP);
        if (p.komunikat.empty()) {
            EXPECT_FALSE(zostal);
            EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty().front();
            EXPECT_EQ(Pole("select NAZWA from FJ_ROZR where KONTO = '201/00003'"), "Beta Nowa");
            // Puts the name and NIP back for the next case. The double-click case, for instance,
            // stores a NIP that belongs to 201/00002.
            tests::Wykonaj(*druga, "update FJ_ROZR set NAZWA = 'Beta', IDENT = '5550001111' where KONTO = '201/00003'");
        } else {
            EXPECT_TRUE(zostal) << "the editor stays open on what was typed";
            // Comparing the whole list of messages also rules out a second one: the first failed
            // check ends the attempt.
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{p.komunikat});
            EXPECT_EQ(Kontrahent("201/00003"), przed);
            // The count covers the new contractors: a refused one must not leave a half-filled row
            // beside the three of the fixture.
            EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_ROZR"), 3);
        }
    }
}

// ---- Searches -------------------------------------------------------------------------------------

TEST_F(Kontrahenci, SearchesGoOnFromTheNextRowAndStopAtTheEnd)
{
    // This account sorts before those of the fixture, so the list opens on a row that none of the
    // searched texts match. It is inserted before the window is built, so that the list contains
    // it.
    tests::Wykonaj(*druga, "insert into FJ_ROZR (KONTO, NAZWA, IDENT) values ('200/00001', 'Archiwum', '7')");
    core::TForm11 f(*dm);
    auto& k = f.Kartoteka();
    const std::string koniec(core::Komunikat_Koniec_Bazy);
    // The cases form a chain, since a search starts from the row where the previous one stopped.
    // The first "łucz" goes from 200/00001 to 201/00002; the second starts at 201/00003, finds
    // nothing and ends on 202/00001. Changing their order changes the expected rows.
    struct P {
        const char* jak;       // N name, I NIP, K account
        const char* tekst;
        const char* stoi;
        bool komunikat;
    } przypadki[] = {
        {"N", "łucz", "201/00002", false},    // Polish letters upper-cased on both sides
        {"N", "łucz", "202/00001", true},     // again: nothing after it, the last row
        {"N", "", "202/00001", true},         // an empty text matches no row
        {"K", "   ", "202/00001", true},
        {"I", "222-33", "201/00002", false},  // from the row after the first one
    };
    ASSERT_EQ(Biezace(k, "KONTO"), "200/00001");
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.jak) + " " + p.tekst);
        skrypt.Wyczysc_Pokazane();
        // The cases before this one leave the list on its last row, and a search only goes
        // forward, so the NIP search needs the list moved back to the start.
        if (std::string(p.jak) == "I")
            k.Tabela().first();
        const bool znaleziono = std::string(p.jak) == "N"   ? k.Szukaj_Nazwy(p.tekst)
                                : std::string(p.jak) == "I" ? k.Szukaj_NIP(p.tekst)
                                                            : k.Szukaj_Konta(p.tekst);
        // The result and the message must agree: a search that returns false has shown the
        // end-of-list message, and one that returns true has shown nothing.
        EXPECT_EQ(znaleziono, !p.komunikat);
        EXPECT_EQ(Biezace(k, "KONTO"), p.stoi);
        EXPECT_EQ(skrypt.Teksty(), p.komunikat ? std::vector<std::string>{koniec} : std::vector<std::string>{});
    }
    // The window's buttons read their edits; a found row gives the grid the focus.
    k.Tabela().first();
    // The part "202/" is enough to find 202/00001. The list is moved to the first row before each
    // of the three clicks, because the previous search may have passed the row wanted next.
    f.findChild<QLineEdit*>("Edit5")->setText("202/");
    f.Przycisk("BitBtn5")->click();
    EXPECT_EQ(Biezace(k, "KONTO"), "202/00001");
    k.Tabela().first();
    f.findChild<QLineEdit*>("Edit2")->setText("zakład łączności");
    f.Przycisk("BitBtn2")->click();
    EXPECT_EQ(Biezace(k, "KONTO"), "202/00001");
    k.Tabela().first();
    // Part of a NIP is enough too: "5550" leads to 201/00003, whose number is 5550001111.
    f.findChild<QLineEdit*>("Edit4")->setText("5550");
    f.Przycisk("BitBtn4")->click();
    EXPECT_EQ(Biezace(k, "KONTO"), "201/00003");
}

TEST_F(Kontrahenci, DeleteWithTheFocusInASearchEditDeletesNothing)
{
    core::TForm11 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    // Key presses and focus are meant for an active window, so the window is shown and activated
    // before the edits are used.
    f.activateWindow();
    for (const char* nazwa : {"Edit2", "Edit4", "Edit5"}) {
        SCOPED_TRACE(nazwa);
        auto* pole = f.findChild<QLineEdit*>(nazwa);
        pole->setText("201");
        pole->setFocus();
        // Qt delivers focus events from setFocus only when the window is active, which a test run
        // cannot count on. The event is therefore sent directly, so that Szukanie_Aktywne is
        // raised in either case.
        QFocusEvent wejscie(QEvent::FocusIn);
        QApplication::sendEvent(pole, &wejscie);
        EXPECT_TRUE(f.Kartoteka().Szukanie_Aktywne);
        tests::Nacisnij(pole, Qt::Key_Delete);
        // The first Delete goes to the edit and may be used up there. The second goes straight to
        // the window, where only the raised flag keeps it from acting on the selected contractor.
        tests::Nacisnij(&f, Qt::Key_Delete);  // the window's own key handling
        // Leaving the edit must lower the flag again, otherwise Delete would stay disabled in the
        // grid too.
        QFocusEvent wyjscie(QEvent::FocusOut);
        QApplication::sendEvent(pole, &wyjscie);
        EXPECT_FALSE(f.Kartoteka().Szukanie_Aktywne);
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_ROZR"), 3);
}

// ---- Order cycle ----------------------------------------------------------------------------------

TEST_F(Kontrahenci, F5CyclesTheOrdersStandingOnTheRememberedRow)
{
    core::TForm11 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    auto& k = f.Kartoteka();
    auto* przycisk = f.Przycisk("BitBtn7");
    // The row is chosen because its position differs in the three orders: first by name, last by
    // NIP and in the middle by account. Keeping the position instead of the contractor would fail
    // at once.
    ASSERT_TRUE(k.Ustaw_Na_Koncie("201/00003"));
    // The caption names the order now in force, not the one the next press brings. By NIP the
    // contractor without a number comes first, then 111-222-33-44, then 5550001111.
    struct P {
        const char* napis;
        std::vector<std::string> porzadek;
    } kroki[] = {
        // Names by the Polish collation: Ł between L and M, not after Z.
        {"&Index wg Nazwy [F5]", {"201/00003", "201/00002", "202/00001"}},
        {"&Index wg NIP [F5]", {"202/00001", "201/00002", "201/00003"}},
        {"&Index wg Konta [F5]", {"201/00002", "201/00003", "202/00001"}},
    };
    for (const auto& p : kroki) {
        SCOPED_TRACE(p.napis);
        // The key is sent to the grid here, while the steps below click the button; both advance
        // the same cycle, and the third press returns to the account order.
        tests::Nacisnij(f.Siatka(), Qt::Key_F5);
        EXPECT_EQ(przycisk->text().toStdString(), p.napis);
        EXPECT_EQ(Konta_Listy(k), p.porzadek);
        EXPECT_EQ(Biezace(k, "KONTO"), "201/00003");
    }
    // A row with an empty NIP: nothing to find in NIP order, the last row.
    ASSERT_TRUE(k.Ustaw_Na_Koncie("202/00001"));
    przycisk->click();
    EXPECT_EQ(Biezace(k, "KONTO"), "202/00001");
    przycisk->click();
    // In NIP order 202/00001 stands first, yet the selection is expected on 201/00003. This shows
    // that the list went to its last row and did not simply keep the contractor.
    EXPECT_EQ(k.Porzadek_Listy, 2);
    EXPECT_EQ(Biezace(k, "KONTO"), "201/00003");

    // The order stays when the list is reopened after an edit.
    przycisk->click();
    // Two clicks lead from NIP order through account order to name order, where the edit below has
    // a visible effect.
    przycisk->click();
    ASSERT_EQ(przycisk->text().toStdString(), "&Index wg Nazwy [F5]");
    tests::Okna okna;
    // Renaming "Zakład Łączności" to "Alfa" moves 202/00001 from the end of the name order to its
    // front. The reopened list must be sorted again and still stand on the edited contractor.
    okna.Potem(tests::Edytor({{"NAZWA", "Alfa"}}));
    ASSERT_TRUE(k.Ustaw_Na_Koncie("202/00001"));
    f.Otworz_Edytor(false);
    EXPECT_EQ(Konta_Listy(k), (std::vector<std::string>{"202/00001", "201/00003", "201/00002"}));
    EXPECT_EQ(Biezace(k, "KONTO"), "202/00001");
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// ---- Range print ----------------------------------------------------------------------------------

TEST_F(Kontrahenci, RangePrintReadsTheNormalisedBoundsAsDataAndTheListKeepsItsOrder)
{
    // With this row the range from 201/00001 to 201/00002 holds two contractors, and 201/00003
    // lies just outside it.
    tests::Wykonaj(*druga, "insert into FJ_ROZR (KONTO, NAZWA) values ('201/00001', 'Alfa S.A.')");
    // Created before the button is clicked, so that the print is written to files the test can
    // read.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("kontr"));
    core::TForm11 f(*dm);
    f.Zmien_Indeks();  // by name
    // A row outside the printed range is selected, so the test can tell whether printing moved the
    // list.
    ASSERT_TRUE(f.Kartoteka().Ustaw_Na_Koncie("202/00001"));
    f.findChild<QCheckBox*>("CheckBox1")->setChecked(true);
    auto* od = f.findChild<QLineEdit*>("Edit3");
    auto* do_ = f.findChild<QLineEdit*>("Edit1");
    // The short bounds are completed when the edits are left: "201/1" becomes 201/00001 and
    // "201/2" becomes 201/00002.
    od->setText("201/1");
    emit od->editingFinished();
    do_->setText("201/2");
    emit do_->editingFinished();
    EXPECT_EQ(od->text().toStdString(), "201/00001");
    EXPECT_EQ(do_->text().toStdString(), "201/00002");
    f.Przycisk("BitBtn1")->click();
    ASSERT_EQ(wydruki.Wydruki().size(), 1u) << (skrypt.Teksty().empty() ? "" : skrypt.Teksty().back());
    // Both bounds belong to the range, hence two rows.
    EXPECT_EQ(wydruki.Wydruki()[0].wiersze, 2);
    std::string tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("201/00001"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("201/00002"), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("201/00003"), std::string::npos) << tekst;
    // Printing by account range must not switch the list to account order or move its selection.
    EXPECT_EQ(f.Kartoteka().Napis_Indeksu(), "&Index wg Nazwy [F5]");
    EXPECT_EQ(Konta_Listy(f.Lista()).front(), "201/00001") << "still in name order";
    EXPECT_EQ(Biezace(f.Lista(), "KONTO"), "202/00001");

    // A quote in a bound is compared as text, never run.
    ASSERT_TRUE(f.Lista().Drukuj(1, core::Zakres_Wydruku{"201/00002", "201/00002' or '1'='1"}));
    EXPECT_EQ(wydruki.Wydruki().back().wiersze, 1);
    tekst = wydruki.Ostatni_Tekst();
    EXPECT_NE(tekst.find("201/00002"), std::string::npos) << tekst;
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

// ---- "E&xcel New" ---------------------------------------------------------------------------------

TEST(Podzial_Adresu, AddressSplitNeverReadsOutsideTheTexts)
{
    // The letters j, k, m and n are the sheet columns the parts go to. A missing part differs from
    // an empty one: "00-950" gives a code and an empty city, while "Kraków" gives neither, as it
    // does not begin with a digit.
    struct P {
        const char* adr_2;
        const char* adr_1;
        std::optional<std::string> j, k, m, n;
    } przypadki[] = {
        {"20-001 Lublin", "ul. Polna 5", "20-001", "Lublin", "Polna", " 5"},
        {"20-001 Lublin", "", "20-001", "Lublin", std::nullopt, std::nullopt},
        {"20-001 Lublin", "3 Maja 1", "20-001", "Lublin", std::nullopt, std::nullopt},
        {"20-001 Lublin", "ul. 3 Maja 1", "20-001", "Lublin", std::nullopt, std::nullopt},
        {"00-950", "Rynek", "00-950", "", "Rynek", " "},
        {"0", "al.Jerozolimskie 12/14 m. 5", "0", "", "Jerozolimskie", " 12/14 m. 5"},
        {"Kraków", "Długa 7a", std::nullopt, std::nullopt, "Długa", " 7a"},
        {"", "os. Łąkowe", std::nullopt, std::nullopt, "Łąkowe", " "},
        {"31-100 Kraków-Nowa Huta", "ul.", "31-100", "Kraków-Nowa Huta", std::nullopt, std::nullopt},
    };
    // The street loses its "ul.", "al." or "os." and ends before its number, whose leading space
    // stays with the number: "ul. Polna 5" gives "Polna" and " 5". Without a number a single space
    // remains. When a digit comes first, as in "ul. 3 Maja 1", the street is not split at all.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.adr_2) + " / " + p.adr_1);
        // The city line is passed first and the street second.
        const auto a = core::Podziel_Adres(p.adr_2, p.adr_1);
        EXPECT_EQ(a.kod, p.j);
        EXPECT_EQ(a.miasto, p.k);
        EXPECT_EQ(a.ulica, p.m);
        EXPECT_EQ(a.numer, p.n);
    }
}

TEST(Normalizacja_Kontrahenta, BankAccountsAndNips)
{
    // Spaces and hyphens are removed first, giving 12102030405060, then one space is put after the
    // second character. An account already in this form comes out the same, so a repeated export
    // finds no difference.
    EXPECT_EQ(core::Normuj_Konta_Bankowe("12 1020-3040 5060"), "12 102030405060");
    EXPECT_EQ(core::Normuj_Konta_Bankowe(" 12102030405060 "), "12 102030405060");
    EXPECT_EQ(core::Normuj_Konta_Bankowe("12 102030405060"), "12 102030405060");
    // Without the hyphen only "12" is left, too short to divide, so the text is merely trimmed and
    // its hyphen stays.
    EXPECT_EQ(core::Normuj_Konta_Bankowe(" 1-2 "), "1-2") << "shorter than three: as it was";
    EXPECT_EQ(core::Normuj_Konta_Bankowe(""), "");
    // The result is limited to 40 characters: two digits, the space and 37 more. The other six of
    // the 45 are dropped.
    EXPECT_EQ(core::Normuj_Konta_Bankowe(std::string(45, '9')), "99 " + std::string(37, '9'));
    EXPECT_EQ(core::Normuj_NIP(" 123-456-78-90 "), "1234567890");
    EXPECT_EQ(core::Normuj_NIP(""), "");
}

// Runs the export from the window's button. The fixture is set up so that two of the three
// contractors have something to normalise and 202/00001 has nothing.
class Eksport_Kontrahentow : public Kontrahenci {
protected:
    void SetUp() override
    {
        // The base class has to prepare the database first; the update below needs its row.
        Kontrahenci::SetUp();
        tests::Wykonaj(*druga, "update FJ_ROZR set IDENT = '123-456-78-90' where KONTO = '201/00003'");
    }
    // Runs "E&xcel New" of the window; the sheet written, if any.
    std::optional<ss::SheetInfo> Eksportuj(core::TForm11& f)
    {
        // Must exist before the click: it records the workbook path instead of opening the file on
        // the desktop. An empty record means that the export stopped before it had a workbook to
        // open.
        platform::os::Recorded_Desktop_Open otwarte;
        f.Przycisk("BitBtn9")->click();
        if (otwarte.opened().empty())
            return std::nullopt;
        return ss::read_workbook(otwarte.opened().back()).sheets.at(0);
    }
    // Shared by the runs with open and closed books, because the sheet must show the normalised
    // values whether or not they were saved.
    void Sprawdz_Arkusz(const ss::SheetInfo& s)
    {
        EXPECT_EQ(s.name, "Kartoteka Kontrahentow");
        ASSERT_NE(s.cell("A2"), nullptr);
        EXPECT_EQ(s.cell("A2")->text, "Kartoteka Kontrahentow");
        const char* tytuly[] = {"Konto", "Nazwa Kontrahenta", "Adres(1)", "Adres(2)", "NIP", "Nazwa banku",
                                "Konto bankowe"};
        // Row and column count from zero here, so cell(3, 0) is A4 and the data begin in row 5.
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(s.cell(3, c)->text, tytuly[c]) << c;
        // Fields in the data set's order: C the city line, D the street.
        EXPECT_EQ(s.cell("A5")->text, "201/00002");
        EXPECT_EQ(s.cell("C5")->text, "20-001 Lublin");
        EXPECT_EQ(s.cell("D5")->text, "ul. Polna 5");
        EXPECT_EQ(s.cell("E5")->text, "1112223344");
        EXPECT_EQ(s.cell("G5")->text, "12 102030405060");
        EXPECT_EQ(s.cell("E6")->text, "1234567890");
        // From J on come the columns added to the data set's own: code and city, then street and
        // number, and the bank account again in P.
        EXPECT_EQ(s.cell("J5")->text, "20-001");
        EXPECT_EQ(s.cell("K5")->text, "Lublin");
        EXPECT_EQ(s.cell("M5")->text, "Polna");
        EXPECT_EQ(s.cell("N5")->text, " 5");
        EXPECT_EQ(s.cell("P5")->text, "12 102030405060");
        EXPECT_EQ(s.cell("M6")->text, "Lipowa");
        EXPECT_EQ(s.cell("N6")->text, " 12a");
        EXPECT_EQ(s.cell("J7"), nullptr) << "\"Kraków\" has no postal code";
        EXPECT_EQ(s.cell("M7"), nullptr) << "\"3 Maja 1\" begins with a digit";
        ASSERT_NE(s.cell("L5"), nullptr);
        EXPECT_EQ(s.cell("L5")->kind, ss::CellInfo::Kind::Number);
        EXPECT_EQ(s.cell("L5")->number, 8) << "the first row after three contractors";
        EXPECT_EQ(s.cell("A8"), nullptr);
        // The keys are zero-based too, so row 4 is sheet row 5 and {4, 11} is L5, the one number.
        // The other cells must be text, since an account or NIP stored as a number could lose
        // leading zeros or digits.
        for (const auto& [miejsce, komorka] : s.cells)
            if (miejsce.first >= 4 && miejsce != std::pair{4, 11})
                EXPECT_EQ(komorka.kind, ss::CellInfo::Kind::String) << ss::cell_name(miejsce.first, miejsce.second);
    }
};

TEST_F(Eksport_Kontrahentow, BooksOpenTheNormalisationIsSavedLoggedAndExported)
{
    core::TForm11 f(*dm);
    // The list starts on its last row, so ending on 201/00002 shows that the export moved it.
    ASSERT_TRUE(f.Kartoteka().Ustaw_Na_Koncie("202/00001"));
    const auto arkusz = Eksportuj(f);
    ASSERT_TRUE(arkusz);
    Sprawdz_Arkusz(*arkusz);
    EXPECT_EQ(Kontrahent("201/00002"), "Łuczniczka Sp. z o.o.|1112223344|12 102030405060");
    EXPECT_EQ(Kontrahent("201/00003"), "Beta|1234567890|");
    EXPECT_EQ(Kontrahent("202/00001"), "Zakład Łączności||") << "nothing to change";
    // One line per contractor, although both NIP and bank account of 201/00002 changed. 202/00001
    // had nothing to change and gets no line.
    EXPECT_EQ(Log(), Linie({"Zapis kontrahenta [201/00002 Łuczniczka Sp. z o.o.] w Kartotece Kontrahentów",
                            "Zapis kontrahenta [201/00003 Beta] w Kartotece Kontrahentów"}));
    EXPECT_EQ(Biezace(f.Lista(), "KONTO"), "201/00002") << "the first row afterwards";
    EXPECT_TRUE(skrypt.Pokazane().empty());

    // A second export finds nothing to change and logs nothing.
    ASSERT_TRUE(Eksportuj(f));
    EXPECT_EQ(Log().size(), 2u);
}

TEST_F(Eksport_Kontrahentow, AnotherOperatorsNewerValueIsNotOverwritten)
{
    core::TForm11 f(*dm);
    // Written after the window has read its list, so the list still holds the older bank account.
    // The NIP is unchanged in the database and is normalised; BANK_2 no longer matches what was
    // read and keeps the new text, spaces included.
    tests::Wykonaj(*druga, "update FJ_ROZR set BANK_2 = 'PL 11 2222' where KONTO = '201/00002'");
    ASSERT_TRUE(Eksportuj(f));
    EXPECT_EQ(Kontrahent("201/00002"), "Łuczniczka Sp. z o.o.|1112223344|PL 11 2222");
}

TEST_F(Eksport_Kontrahentow, BooksClosedLeaveTheDatabaseAndTheSheetShowsTheNormalisedValues)
{
    // With this date set, the export treats the books as closed: the sheet has the values without
    // hyphens, the table keeps them, and no log file appears.
    dm->Stan().Setup.d2 = "2024-12-31";
    core::TForm11 f(*dm);
    const auto arkusz = Eksportuj(f);
    ASSERT_TRUE(arkusz);
    Sprawdz_Arkusz(*arkusz);
    EXPECT_EQ(Kontrahent("201/00002"), "Łuczniczka Sp. z o.o.|111-222-33-44|12 1020-3040 5060");
    EXPECT_EQ(Kontrahent("201/00003"), "Beta|123-456-78-90|");
    EXPECT_FALSE(Log_Istnieje());
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Eksport_Kontrahentow, DatabaseErrorRollsTheWholeNormalisationBackAndStopsTheExport)
{
    // Gives the last contractor a NIP to normalise, otherwise no update would reach it and the
    // trigger would never fire. It has to come before the trigger, which would refuse this change
    // as well.
    tests::Wykonaj(*druga, "update FJ_ROZR set IDENT = '9-9' where KONTO = '202/00001'");
    tests::Wykonaj(*druga, "create exception ROZR_ZABLOKOWANY 'Kontrahent zablokowany'");
    tests::Wykonaj(*druga, "create trigger ROZR_NIE_ZMIENIAJ for FJ_ROZR before update as "
                           "begin if (old.KONTO = '202/00001') then exception ROZR_ZABLOKOWANY; end");
    core::TForm11 f(*dm);
    EXPECT_FALSE(Eksportuj(f)) << "no workbook";
    // One message only, carrying the text of the database exception.
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("Kontrahent zablokowany"), std::string::npos);
    // Neither contractor may keep a normalised value although only 202/00001 was refused: the
    // changes stand or fall together, and no log may report a save that was undone.
    EXPECT_EQ(Kontrahent("201/00002"), "Łuczniczka Sp. z o.o.|111-222-33-44|12 1020-3040 5060");
    EXPECT_EQ(Kontrahent("201/00003"), "Beta|123-456-78-90|");
    EXPECT_FALSE(Log_Istnieje());
}

TEST_F(Eksport_Kontrahentow, PreviewSetsTheSheetToLandscape)
{
    // Has to exist before the export, as the preview prints through it; one entry shows that the
    // preview was made once.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("podglad"));
    core::TForm11 f(*dm);
    f.findChild<QCheckBox*>("CheckBox3")->setChecked(true);
    const auto arkusz = Eksportuj(f);
    ASSERT_TRUE(arkusz);
    EXPECT_EQ(arkusz->orientation, "landscape");
    EXPECT_EQ(wydruki.Wydruki().size(), 1u) << "the print preview";
}

}  // namespace
