// Sturno on an embedded database: the start-up with its settings and labels, the administrator's
// login, setup.ini at close, the connection kind, the run rules of operations and service runs,
// and the main window's tabs.
#include "core/message_service.h"
#include "core/settings.h"
#include "sturno_fixture.h"
#include "test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
namespace db = platform::db;
using admin_tool::TMainDm;
using admin_tool::TMainForm;
using admin_tool::Wynik_Startu;
using core::Rodzaj_Komunikatu;

namespace tests {
namespace {

// A label missing from the window gives "<brak>", a text no expectation here asks for, so a
// renamed label fails with a readable value. It also stays distinct from an empty label, which the
// test without a database expects.
QString Tekst_Etykiety(const TMainForm& okno, const char* nazwa)
{
    auto* l = okno.findChild<QLabel*>(nazwa);
    return l ? l->text() : QString("<brak>");
}

QLineEdit* Pole(const TMainForm& okno, const char* nazwa)
{
    return okno.findChild<QLineEdit*>(nazwa);
}

// WindowText is the palette role a QLabel draws its text with, so this is the colour the
// administrator sees. The label has to exist, because the found pointer is used at once.
QColor Kolor(const TMainForm& okno, const char* nazwa)
{
    return okno.findChild<QLabel*>(nazwa)->palette().color(QPalette::WindowText);
}

std::string Biezaca_Zakladka(const TMainForm& okno)
{
    return okno.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName().toStdString();
}

// isEnabled also turns false when a parent widget is disabled, so it does not matter at which
// level the window blocks its controls. An empty list gives false for both values of wlaczone; a
// window that reported no controls could otherwise pass as both fully enabled and fully disabled.
bool Wszystkie(const std::vector<QWidget*>& k, bool wlaczone)
{
    for (auto* w : k)
        if (w->isEnabled() != wlaczone)
            return false;
    return !k.empty();
}

// ---- Start-up ----------------------------------------------------------------------------------

TEST_F(Sturno_Wbudowany, StartUpReadsTheSettingsAndShowsTheCountAndTheLock)
{
    // The file the accounting program would create in this folder, made aside and taken away.
    ASSERT_TRUE(core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, folder));
    // The reference bytes are read before the removal. Start-up then finds no setup.ini and has to
    // create one that equals them exactly.
    const std::string utworzony = Bajty(folder / "setup.ini");
    fs::remove(folder / "setup.ini");

    {
        auto dm = Uruchom();
        EXPECT_EQ(Bajty(folder / "setup.ini"), utworzony);
        EXPECT_EQ(dm->Sciezka_Bazy(), (folder / "MOXO_INTER" / "Bazamoxo.adb").string());
        TMainForm okno(*dm);
        // The window is not shown here, so no activation comes from the event loop; the test calls
        // the handler itself to have the labels filled.
        okno.FormActivate();
        EXPECT_EQ(okno.windowTitle().toStdString(), "Sturno v.2.30   " + folder.string() + "/MOXO_INTER/Bazamoxo.adb");
        EXPECT_EQ(Biezaca_Zakladka(okno), "BackupTab");
        EXPECT_EQ(Pole(okno, "Edit1")->text().toStdString(), (folder / "MOXO_INTER").string());
        for (const char* e : {"Edit2", "Edit3", "Edit4"})
            EXPECT_EQ(Pole(okno, e)->text(), "") << e;
        EXPECT_EQ(Tekst_Etykiety(okno, "Label26"), "0");
        EXPECT_EQ(Tekst_Etykiety(okno, "Label10"), "0");
        EXPECT_EQ(Tekst_Etykiety(okno, "Label47"), "NIE");
        EXPECT_EQ(Kolor(okno, "Label47"), QColor(Qt::black));
        EXPECT_TRUE(skrypt.Bledy().empty());
        EXPECT_EQ(skrypt.Pokazane().size(), 1u) << "only the login";
    }

    // Label26 and Label10 both show ILE, and Label47 shows BILA: with 3 and 'T' in the row they
    // must read "3", "3" and "TAK" in red, where the untouched database gave "0", "0" and "NIE" in
    // black.
    Wykonaj_W(*druga, "update FJ_BAZA set ILE = 3, BILA = 'T' where LP = 1");
    auto dm = Uruchom();
    TMainForm okno(*dm);
    okno.FormActivate();
    EXPECT_EQ(Tekst_Etykiety(okno, "Label26"), "3");
    EXPECT_EQ(Tekst_Etykiety(okno, "Label10"), "3");
    EXPECT_EQ(Tekst_Etykiety(okno, "Label47"), "TAK");
    EXPECT_EQ(Kolor(okno, "Label47"), QColor(Qt::red));
    // Sturno counts itself nowhere.
    EXPECT_EQ(Liczba_Z(*druga, "select ILE from FJ_BAZA where LP = 1"), 3);
    EXPECT_EQ(Liczba_Z(*druga, "select count(*) from FJ_FLOP"), 0);
}

TEST_F(Sturno_Wbudowany, AFolderWithoutTheDatabaseIsToldTwiceAndTheWindowOpensWithoutState)
{
    const fs::path pusty = fresh_folder("bez bazy");
    core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, folder);
    core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup, {{"sciezka", pusty.string()}}, folder);

    auto dm = Uruchom();
    // Index 0 is the login dialog, so the first failure box is index 1. ASSERT stops the test on a
    // wrong count before the lines below index past the end.
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].tytul, "Sturno");
    EXPECT_NE(skrypt.Pokazane()[1].tekst.find(pusty.string()), std::string::npos) << skrypt.Pokazane()[1].tekst;

    TMainForm okno(*dm);
    okno.FormActivate();
    ASSERT_EQ(skrypt.Pokazane().size(), 3u) << "another box at the first activation";
    EXPECT_EQ(skrypt.Pokazane()[2].tytul, "Sturno");
    // An unknown state must look unknown: "0" or "NIE" here would claim an unlocked database that
    // was never read.
    for (const char* l : {"Label10", "Label26", "Label47"})
        EXPECT_EQ(Tekst_Etykiety(okno, l), "") << l;
    EXPECT_FALSE(okno.Stan());
    EXPECT_TRUE(fs::is_empty(pusty)) << "nothing created in the folder";
    EXPECT_TRUE(Pole(okno, "Edit1")->isEnabled());
}

TEST_F(Sturno_Wbudowany, AnEmptyFolderSettingMeansTheProgramFolder)
{
    core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, folder);
    core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup, {{"sciezka", ""}}, folder);
    fs::rename(plik_bazy, folder / "Bazamoxo.adb");
    druga->detach();
    druga = db::Database::attach(file_params(folder / "Bazamoxo.adb"));
    auto dm = Uruchom();
    EXPECT_EQ(dm->Sciezka_Bazy(), (folder / "Bazamoxo.adb").string());
    EXPECT_TRUE(dm->Polaczona());
    EXPECT_EQ(dm->Plik_Kopii(), (folder / "bazamoxo.abk").string());
}

// ---- Login ---------------------------------------------------------------------------------------

TEST_F(Sturno_Wbudowany, LoginOfAnAdministratorAndEveryRefusal)
{
    core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, folder);
    {
        auto dm = Uruchom("ADMIN");
        EXPECT_TRUE(dm->Polaczona());
        EXPECT_EQ(Inne_Polaczenia(), 1);
        EXPECT_EQ(dm->Ustaw_Usluge().server, "");
        EXPECT_FALSE(Plik_Zawiera(folder, Haslo_Sturno));
    }
    // The attachment lives as long as the module: one besides the test's own inside the block,
    // none once dm is destroyed.
    EXPECT_EQ(Inne_Polaczenia(), 0);

    struct Proba {
        const char* opis;
        std::function<void()> logowanie;
        std::string komunikat;  // empty: no box after the dialog
    };
    // The login script is a function, run just before its start, so the answers of one case are
    // not queued while another runs. A wrong password and an unknown account expect the same text,
    // so the message does not tell which of the two was wrong.
    const Proba proby[] = {
        {"wrong password", [&] { skrypt.Zaloguj("ADMIN", Haslo_Sturno + "x"); }, std::string(core::Komunikat_Bledne_Haslo)},
        {"unknown account", [&] { skrypt.Zaloguj("NOBODY", Haslo_Sturno); }, std::string(core::Komunikat_Bledne_Haslo)},
        {"level 1", [&] { skrypt.Zaloguj("EWA", Haslo_Sturno); }, std::string(admin_tool::Komunikat_Za_Niskie_Uprawnienia)},
        {"cancelled", [&] { skrypt.Anuluj_Logowanie(); }, ""},
    };
    druga->detach();  // the database file compared byte for byte: nobody else writes it
    druga.reset();
    const std::string setup = Bajty(folder / "setup.ini");
    const std::string baza = Bajty(plik_bazy);
    for (const auto& p : proby) {
        SCOPED_TRACE(p.opis);
        skrypt.Wyczysc_Pokazane();
        p.logowanie();
        // Building the module directly gives access to the result of DataModuleCreate: a refusal
        // returns Koniec and leaves no connection open.
        TMainDm dm(folder);
        EXPECT_EQ(dm.DataModuleCreate(), Wynik_Startu::Koniec);
        EXPECT_FALSE(dm.Polaczona());
        // A cancelled login shows the dialog alone, 1 box; each of the three refusals adds a
        // message, 2 boxes. The ASSERT protects index 1 below.
        ASSERT_EQ(skrypt.Pokazane().size(), p.komunikat.empty() ? 1u : 2u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Logowanie);
        if (!p.komunikat.empty()) {
            EXPECT_EQ(skrypt.Pokazane()[1].tekst, p.komunikat);
            EXPECT_EQ(skrypt.Pokazane()[1].tytul, "Sturno");
        }
        EXPECT_EQ(Bajty(folder / "setup.ini"), setup);
        // Written as a plain comparison, so a failure prints the short message and not two binary
        // files.
        EXPECT_TRUE(Bajty(plik_bazy) == baza) << "the database file changed";
        EXPECT_FALSE(Plik_Zawiera(folder, Haslo_Sturno));
    }
}

// ---- Settings at close -------------------------------------------------------------------------

TEST_F(Sturno_Wbudowany, ClosingWritesTheFourKeysAsTypedAndLeavesTheRestOfTheFile)
{
    const std::string baza = (folder / "MOXO_INTER").string();
    // The file has comments, keys this window does not edit and non-ASCII text, but lacks serwer,
    // protokol and cien. Closing must keep its 8 lines byte for byte and append the 3 missing
    // keys, giving the 11 lines of po.
    const std::string przed =
        "; ustawienia jednostki\n"
        "[Ogolne]\n"
        "sciezka=" + baza + "\n"
        "user=ADMIN\n"
        "; adresat sprawozdań\n"
        "adrz1=Regionalna Izba Obrachunkowa w Łodzi\n"
        "dane1=łódzkie\n"
        "plan=T\n";
    const std::string po = przed + "serwer=\nprotokol=\ncien=\n";
    // Binary mode keeps the line ends as written, and the temporary stream closes at the end of
    // the statement, so the start-up reads a complete file.
    std::ofstream(folder / "setup.ini", std::ios::binary) << przed;

    {
        auto dm = Uruchom();
        TMainForm okno(*dm);
        okno.show();
        okno.FormActivate();
        EXPECT_TRUE(okno.close());
        EXPECT_EQ(Bajty(folder / "setup.ini"), po);
    }

    // Another folder with a blank in its name and a protocol with blanks: read back as typed.
    const fs::path inny = fresh_folder("inna baza");
    fs::copy_file(plik_bazy, inny / "Bazamoxo.adb");
    {
        auto dm = Uruchom();
        TMainForm okno(*dm);
        okno.show();
        okno.FormActivate();
        const QString tytul = okno.windowTitle();
        Pole(okno, "Edit1")->setText(QString::fromStdString(inny.string()));
        Pole(okno, "Edit3")->setText(" t ");
        Pole(okno, "Edit2")->setText("Serwer główny");
        // Typing does not touch the running session: title, count and attached path stay with the
        // old folder, and the fields reach the program only through setup.ini at the next start.
        EXPECT_EQ(okno.windowTitle(), tytul);
        EXPECT_EQ(Tekst_Etykiety(okno, "Label26"), "0");
        EXPECT_EQ(dm->Sciezka_Bazy(), baza + "/Bazamoxo.adb");
        EXPECT_TRUE(okno.close());
        const auto u = core::Czytaj_Setup_Ini(folder);
        EXPECT_EQ(u.sciezka, inny.string());
        EXPECT_EQ(u.protokol, " t ");
        EXPECT_EQ(u.serwer, "Serwer główny");
        EXPECT_EQ(u.cien, "");
        EXPECT_EQ(u.adrz1, "Regionalna Izba Obrachunkowa w Łodzi");
    }
    auto dm = Uruchom();
    EXPECT_EQ(dm->Sciezka_Bazy(), (inny / "Bazamoxo.adb").string());
    EXPECT_TRUE(dm->Polaczona());
}

TEST_F(Sturno_Wbudowany, ASettingsFileThatCannotBeWrittenIsToldAndTheWindowStillCloses)
{
    auto dm = Uruchom();
    TMainForm okno(*dm);
    okno.show();
    okno.FormActivate();
    // A folder in the file's place makes the write fail even for a user whom file permissions do
    // not stop. The start-up has created setup.ini, so the file must go before the folder can take
    // its name.
    fs::remove(folder / "setup.ini");
    fs::create_directory(folder / "setup.ini");
    skrypt.Wyczysc_Pokazane();
    EXPECT_TRUE(okno.close());
    EXPECT_FALSE(okno.isVisible());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Blad);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Sturno");
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("setup.ini"), std::string::npos) << skrypt.Pokazane()[0].tekst;
}

// ---- Connection kind -------------------------------------------------------------------------------

TEST_F(Sturno_Wbudowany, APlainFolderAttachesEmbeddedWhateverTheProtocol)
{
    for (const char* protokol : {"", "T"}) {
        SCOPED_TRACE(protokol);
        core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, folder);
        core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup, {{"protokol", protokol}}, folder);
        auto dm = Uruchom();
        EXPECT_FALSE(dm->Serwerowa());
        EXPECT_TRUE(dm->Polaczona());
        EXPECT_FALSE(dm->otworz().is_server());
        admin_tool::Wykonawca_Operacji operacje(*dm);
        admin_tool::Wykonawca_Uslugi uslugi(operacje);
        std::vector<std::string> linie;
        EXPECT_TRUE(uslugi.Wykonaj([&](db::Services& s, const db::LineCallback&) { linie = s.statistics(dm->Plik_Bazy()); }));
        // The statistics name the file they were taken from. Finding the fixture's full path in at
        // least one line shows that the service and the connection reach the same database.
        bool ta_sama = false;
        for (const auto& l : linie)
            ta_sama = ta_sama || l.find(plik_bazy.string()) != std::string::npos;
        EXPECT_TRUE(ta_sama) << "the statistics of another database";
    }
}

// ---- Operations ------------------------------------------------------------------------------------

TEST_F(Sturno_Wbudowany, AnOperationIsOneTransactionCommittedAtItsEndOrRolledBack)
{
    auto dm = Uruchom();
    TMainForm okno(*dm);
    okno.FormActivate();
    // Asking for the attachment number is itself an operation, so it also makes sure the tool is
    // attached before its transactions are counted.
    const std::int64_t id = Polaczenie_Sturno(okno.Operacje());
    ASSERT_GT(id, 0);
    // Counted through druga, because a query on the tool's own attachment would run in a
    // transaction of that attachment and be counted too.
    const auto Transakcje = [&] {
        return Liczba_Z(*druga, "select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID = ?", {id});
    };
    EXPECT_EQ(Transakcje(), 0) << "after the start-up read";

    // A failing body leaves nothing, is shown under Sturno, and gives everything back.
    skrypt.Wyczysc_Pokazane();
    // The flag starts false and is set inside the body: the disabled controls and the override
    // cursor can only be observed during the run, and a body that never ran would leave it false.
    bool wylaczone_w_trakcie = false;
    EXPECT_FALSE(okno.Operacje().Wykonaj([&](db::Transaction& tr, admin_tool::Postep_Operacji&) {
        tr.execute("insert into KOMUN_R (KONTO, NAZWA) values ('ADMIN', 'nieudana')");
        wylaczone_w_trakcie = Wszystkie(okno.Kontrolki(), false) && QApplication::overrideCursor() != nullptr;
        throw std::runtime_error("przerwano");
    }));
    EXPECT_TRUE(wylaczone_w_trakcie);
    EXPECT_EQ(Liczba_Z(*druga, "select count(*) from KOMUN_R"), 0);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Sturno");
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "przerwano");
    EXPECT_TRUE(Wszystkie(okno.Kontrolki(), true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Transakcje(), 0);

    // An engine error is shown as one, under Sturno.
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(okno.Operacje().Wykonaj(
        [&](db::Transaction& tr, admin_tool::Postep_Operacji&) { tr.execute("insert into NIE_MA_TABELI values (1)"); }));
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Sturno");

    // A body that succeeds is seen by another connection at once; status and progress reach the
    // window's callbacks as they come.
    std::vector<std::string> statusy;
    std::vector<int> pozycje;
    okno.Operacje().Postep().na_status = [&](const std::string& s) { statusy.push_back(s); };
    okno.Operacje().Postep().na_postep = [&](int p) { pozycje.push_back(p); };
    EXPECT_TRUE(okno.Operacje().Wykonaj([&](db::Transaction& tr, admin_tool::Postep_Operacji& postep) {
        postep.Status("Zapis komunikatu ...");
        tr.execute("insert into KOMUN_R (KONTO, NAZWA) values ('ADMIN', 'udana')");
        postep.Postep(100);
    }));
    // druga can see the row only after a commit, so the transaction has ended by the time Wykonaj
    // returns.
    EXPECT_EQ(Liczba_Z(*druga, "select count(*) from KOMUN_R"), 1);
    EXPECT_EQ(statusy, std::vector<std::string>{"Zapis komunikatu ..."});
    EXPECT_EQ(pozycje, std::vector<int>{100});
    EXPECT_EQ(Transakcje(), 0);

    // After a close the next operation attaches again.
    dm->zamknij();
    EXPECT_EQ(Inne_Polaczenia(), 0);
    EXPECT_GT(Polaczenie_Sturno(okno.Operacje()), 0);
    EXPECT_EQ(Inne_Polaczenia(), 1);
}

TEST_F(Sturno_Wbudowany, AWindowBusyWithARunRefusesToClose)
{
    auto dm = Uruchom();
    TMainForm okno(*dm);
    okno.show();
    okno.FormActivate();
    // Starts true, so the test fails if the body never runs. The close is tried from inside the
    // body, which is the point where the run is surely in progress.
    bool zamkniete = true;
    okno.Operacje().Wykonaj([&](db::Transaction&, admin_tool::Postep_Operacji&) { zamkniete = okno.close(); });
    EXPECT_FALSE(zamkniete);
    EXPECT_TRUE(okno.isVisible());
    // The refusal holds only during the run; the same call succeeds once Wykonaj has returned.
    EXPECT_TRUE(okno.close());
}

// ---- Service runner ----------------------------------------------------------------------------------

TEST_F(Sturno_Wbudowany, AVerboseBackupFeedsTheMemoLineByLineAndAFailureIsNoSuccess)
{
    auto dm = Uruchom();
    TMainForm okno(*dm);
    okno.FormActivate();
    std::vector<std::string> memo;
    // Starts true and is and-ed with the state at each line, so a single line that arrives with
    // enabled controls or without the cursor turns it false for good. With no lines it would stay
    // true, which is why the memo's size is checked as well.
    bool wylaczone = true;
    // The runner hands its own line callback to the body as linia; what the service prints through
    // it comes out in the second function, here the test's memo.
    EXPECT_TRUE(okno.Uslugi().Wykonaj(
        [&](db::Services& s, const db::LineCallback& linia) { s.backup(dm->Plik_Bazy(), dm->Plik_Kopii(), linia); },
        [&](const std::string& l) {
            memo.push_back(l);
            wylaczone = wylaczone && Wszystkie(okno.Kontrolki(), false) && QApplication::overrideCursor();
        }));
    EXPECT_GT(memo.size(), 10u);
    EXPECT_TRUE(wylaczone);
    bool fj_baza = false;
    for (const auto& l : memo)
        fj_baza = fj_baza || l.find("FJ_BAZA") != std::string::npos;
    EXPECT_TRUE(fj_baza);
    EXPECT_TRUE(fs::is_regular_file(folder / "MOXO_INTER" / "bazamoxo.abk"));
    EXPECT_TRUE(Wszystkie(okno.Kontrolki(), true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A backup into a folder that does not exist: the service's error, no success.
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(okno.Uslugi().Wykonaj([&](db::Services& s, const db::LineCallback& linia) {
        s.backup(dm->Plik_Bazy(), (folder / "nie ma" / "bazamoxo.abk").string(), linia);
    }));
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_EQ(skrypt.Pokazane()[0].tytul, "Sturno");
    EXPECT_TRUE(Wszystkie(okno.Kontrolki(), true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The runner is usable again after a failure. The file from the first run is still in place,
    // and this backup writes over it.
    memo.clear();
    EXPECT_TRUE(okno.Uslugi().Wykonaj(
        [&](db::Services& s, const db::LineCallback& linia) { s.backup(dm->Plik_Bazy(), dm->Plik_Kopii(), linia); },
        [&](const std::string& l) { memo.push_back(l); }));
    EXPECT_FALSE(memo.empty());
}

// ---- The window ------------------------------------------------------------------------------------

TEST_F(Sturno_Wbudowany, TheMainWindowHasItsTenTabsAndClosesByItsCloseButton)
{
    auto dm = Uruchom();
    TMainForm okno(*dm);
    okno.show();
    // Showing the window brings the activation through the event loop, so the test waits until the
    // first read has filled Stan before it looks at the tabs.
    ASSERT_TRUE(Czekaj([&] { return okno.Stan().has_value(); }));  // the first activation ran by itself
    const std::pair<const char*, const char*> zakladki[] = {
        {"ConfigTab", "IB Conguration"},  {"BackupTab", "Kopia/Odtwarzanie"},   {"StatsTab", "Statyst/Log"},
        {"SecurityTab", "Zabezpieczenia"}, {"PropertiesTab", "Właściwości"},      {"TabSheet1", "Kasowanie"},
        {"TabSheet2", "Export/Import"},    {"TabSheet5", "Przelewy"},             {"TabSheet3", "Aktywni użytkow."},
        {"TabSheet4", "Nowe wersje"},
    };
    auto* strony = okno.findChild<QTabWidget*>("PageControl1");
    ASSERT_NE(strony, nullptr);
    EXPECT_EQ(okno.centralWidget(), strony);
    ASSERT_EQ(strony->count(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(strony->widget(i)->objectName().toStdString(), zakladki[i].first);
        EXPECT_EQ(strony->tabText(i).toStdString(), zakladki[i].second);
    }
    const std::pair<const char*, const char*> pola[] = {
        {"Edit1", "ConfigTab"}, {"Edit2", "ConfigTab"}, {"Edit3", "ConfigTab"}, {"Edit4", "TabSheet1"}};
    for (const auto& [pole, strona] : pola) {
        auto* e = Pole(okno, pole);
        ASSERT_NE(e, nullptr) << pole;
        // findChild searches the whole window, so the ancestor test is what proves that the field
        // lies on the right page.
        EXPECT_TRUE(okno.Strona(strona)->isAncestorOf(e)) << pole;
    }
    const std::pair<const char*, const char*> etykiety[] = {
        {"Label26", "BackupTab"}, {"Label47", "BackupTab"}, {"Label10", "SecurityTab"}};
    for (const auto& [etykieta, strona] : etykiety) {
        auto* l = okno.findChild<QLabel*>(etykieta);
        ASSERT_NE(l, nullptr) << etykieta;
        EXPECT_TRUE(okno.Strona(strona)->isAncestorOf(l)) << etykieta;
    }
    for (const char* podpis : {"Położenie Bazy Danych", "Nazwa serwera", "Protokól [L/T/S/N]", "Położenie pliku cienia",
                               "Ilość podłączeń do bazy:", "Blokada Bazy"}) {
        bool jest = false;
        for (auto* l : okno.findChildren<QLabel*>())
            jest = jest || l->text() == QString::fromUtf8(podpis);
        EXPECT_TRUE(jest) << podpis;
    }

    // The start-up's file has no cien key and the closed window's file has one, which ties the
    // writing to the close.
    EXPECT_EQ(Bajty(folder / "setup.ini").find("cien="), std::string::npos);
    EXPECT_TRUE(okno.close());
    EXPECT_FALSE(okno.isVisible());
    EXPECT_NE(Bajty(folder / "setup.ini").find("cien="), std::string::npos);
}

}  // namespace
}  // namespace tests
