// The windows of the deliveries, offscreen over a started data module: the headquarters export
// TForm91 (opened through the technical menu's registry), its archive window TForm92, and the
// "&Start " of the KW page of TForm8.
#include "core/data_module.h"
#include "core/headquarters_export.h"
#include "core/modal_dialog.h"
#include "core/technical_windows.h"
#include "core/tform8.h"
#include "core/tform91.h"
#include "core/tform92.h"
#include "core/tform94.h"
#include "core/ini_file.h"
#include "recording_program.h"
#include "startup_fixture.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTabWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QThread>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace tests {
namespace {

// Drives the delivery windows by object name, as an operator would, and checks the files, labels
// and recorded messages they leave. The fixture seeds one account through the connection druga and
// sets the unit, year and month in the module's state, from which the expected file names follow.
// A modal window is met by a Przechwytywanie_Okien handler, which has to exist before the click
// that opens the window. The export clock is shared by the whole process, so teardown resets it.
void Nacisnij(QWidget* w, int klawisz)
{
    // The event can live on the stack because sendEvent delivers it before returning and does not
    // take ownership; postEvent would need one allocated on the heap.
    QKeyEvent wcisniety(QEvent::KeyPress, klawisz, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniety);
}

class Okna_Dostaw : public Start_Wbudowany {
protected:
    void SetUp() override
    {
        Start_Wbudowany::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this check the
        // steps below would run on a fixture that never came up.
        if (HasFatalFailure())
            return;
        dm = Uruchom("JAN");
        // The export test expects exactly one row in its table, so a further account with
        // turnovers here may change its counts.
        Wykonaj(*druga, "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL) values ('101', 'Kasa', '1', 'B', 0)");
        Wykonaj(*druga, "insert into FJ_OBR (KONTO, SUMOB01) values ('101', 5.00)");
        // These three values go into the export name in the order nrjed, naybn, nadzi, with an F
        // after the first: 1234567, F, 01, JN.
        dm->Stan().Setup.nrjed = "1234567";
        dm->Stan().Setup.naybn = "01";
        dm->Stan().Setup.nadzi = "JN";
        // The year is kept as two digits: 24 and month 3 become 2024-03 in the CSV name and
        // "Marzec 2024" in the title.
        dm->Stan().Rok_Ksiegowy = 24;
        dm->Stan().Miesiac_Ksiegowy = 3;
        // Drops whatever was recorded during the start, so that a test can require an empty list
        // or an exact one.
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // Done here and not at the end of the test, so that a test that stops early cannot leave
        // March 2024 as the time for later ones.
        core::Ustaw_Zegar_Eksportu_Dla_Testow({});
        Zakoncz(dm);
        Start_Wbudowany::TearDown();
    }
    std::unique_ptr<core::TDataModule1> dm;
};

TEST_F(Okna_Dostaw, HeadquartersExportThroughItsSteps)
{
    // The opener keeps the window on its own stack, so the window lives exactly as long as the
    // modal call. The entry is removed again after the run, since the registry outlives this test.
    core::Ustaw_Okno_Techniczne(core::Okno_Techniczne::TForm91, [](core::TDataModule1& d, QWidget* rodzic) {
        core::TForm91 f(d, rodzic);
        core::Pokaz_Modalnie(f);
    });
    core::Ustaw_Zegar_Eksportu_Dla_Testow(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 59, 123)));
    bool archiwum = false;
    // One handler serves both windows and is re-entered: while it drives TForm91, a click there
    // opens TForm92, which arrives through the same lambda and takes the first branch.
    core::Przechwytywanie_Okien p([&](QDialog& okno) {
        if (okno.objectName() == "TForm92") {
            auto& o = static_cast<core::TForm92&>(okno);
            o.show();
            tests::Sprawdz_Uklad_Okna(&o);
            o.show();  // a second showing does not run the procedure again
            archiwum = o.Wykonane();
            EXPECT_FALSE(o.findChild<QLineEdit*>("Suma_Kontrolna")->text().isEmpty());
            EXPECT_EQ(o.findChild<QLabel*>("Wynik1")->text(),
                      QStringLiteral("1. Plik z Archiwum ZIP został utworzony pomyślnie w katalogu"));
            o.findChild<QPushButton*>("BitBtn1")->click();
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(okno.objectName(), "TForm91");
        auto& o = static_cast<core::TForm91&>(okno);
        for (const char* id : {"DBGrid1", "SpinEdit1", "CheckBox1", "CheckBox2", "CheckBox3", "BitBtn1", "BitBtn2",
                               "BitBtn4", "BitBtn3", "BitBtn12", "DBNavigator1_Pierwszy", "DBNavigator1_Ostatni"})
            EXPECT_NE(o.findChild<QWidget*>(id), nullptr) << id;
        auto* c3 = o.findChild<QCheckBox*>("CheckBox3");
        // The second click puts the box back, so the export below runs with it in its starting
        // state.
        c3->click();
        EXPECT_EQ(c3->text(), QStringLiteral("Wydtaki 130-XX-XXXX-XX-XX"));
        c3->click();
        EXPECT_EQ(c3->text(), QStringLiteral("Wydtaki 130-XX-XXXX-XX"));
        o.findChild<QPushButton*>("BitBtn1")->click();
        // The data and the grid's model are counted separately, so a table filled without the grid
        // following it would fail.
        EXPECT_EQ(o.Tabela().size(), 1u);
        EXPECT_EQ(o.Siatka()->model()->rowCount(), 1);
        o.findChild<QPushButton*>("BitBtn2")->click();
        o.findChild<QPushButton*>("BitBtn12")->click();
        return int(QDialog::Rejected);
    });
    core::Otworz_Okno_Techniczne(core::Okno_Techniczne::TForm91, *dm, nullptr);
    core::Usun_Okno_Techniczne(core::Okno_Techniczne::TForm91);
    EXPECT_TRUE(archiwum);
    // The name is 1234567 + F + 01 + JN + 20240315143059123 + 000, where the long part is the
    // fixed clock, 14:30:59.123 on 15 March 2024, down to the millisecond.
    const std::string e = "1234567F01JN20240315143059123000";
    EXPECT_TRUE(fs::exists(folder / e / e / "JNSTK2024-03-01.csv"));
    EXPECT_TRUE(fs::exists(folder / "YBN" / (e + ".zip")));
    EXPECT_EQ(dm->Stan().Setup.naarch, e);
    EXPECT_EQ(skrypt.Dzwieki(), (std::vector<std::string>{"notify.wav", "notify.wav"}));
    // Only the length in bytes is checked: 100 besides the month and year, which take 11, so 111
    // in all.
    EXPECT_EQ(core::Tytul_TForm91(3, 24).size(), 100u + std::string("Marzec 2024").size());
}

TEST_F(Okna_Dostaw, KwPageStartWritesTheFile)
{
    fs::create_directories(folder / "kw");
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the window is built.
    std::ofstream(folder / "kopia.ini") << "[Ogolne]\nsciezkaKW=" << (folder / "kw").string()
                                        << "/\nsciezkaKWExport=/x/\n";
    core::TForm8 okno(*dm);
    okno.Strony()->setCurrentWidget(okno.Strona("Export do KW JQT"));
    auto* start = okno.findChild<QPushButton*>("Start_KW");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isEnabled());
    // The window is never shown here, so isVisible would be false for every control; isHidden
    // tells whether the bar itself was hidden.
    EXPECT_TRUE(okno.findChild<QProgressBar*>("ProgressBar_KW")->isHidden());
    start->click();
    EXPECT_TRUE(fs::exists(folder / "kw" / ("dane" + dm->Stan().Setup.nrkp + ".txt")));
    EXPECT_TRUE(okno.findChild<QProgressBar*>("ProgressBar_KW")->isHidden());
    ASSERT_FALSE(skrypt.Teksty().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the message is free.
    EXPECT_EQ(skrypt.Teksty()[0].rfind("Stworzenie danych dla KW JQT zakończono pomyślnie ....", 0), 0u);
}

TEST_F(Okna_Dostaw, StepThreeStartsTheSftpProgramOrOpensTheFtpWindow)
{
    core::TForm91 okno(*dm);
    Program_Nagrywajacy program(fresh_folder("zantrofil"));
    // The window is already built when the key is written, and the key changes again below, so the
    // path has to be read from setup.ini at each click.
    core::Zapisz_Klucz_Ini(folder / "setup.ini", "Programy", "zantrofil", program.skrypt.string());
    dm->Stan().Setup.sftp = "S";
    core::Przechwytywanie_Okien zadne([](QDialog& o) {
        ADD_FAILURE() << "unexpected window " << o.objectName().toStdString();
        return int(QDialog::Rejected);
    });
    okno.BitBtn4Click();
    EXPECT_TRUE(skrypt.Pokazane().empty());
    QElapsedTimer czas;
    czas.start();
    // The program runs in its own process, so its record is polled every 20 ms for up to 10
    // seconds. If it never appears, the line read below stays empty and the comparison with "0"
    // fails.
    while (!fs::exists(program.folder / "record") && czas.elapsed() < 10000)
        QThread::msleep(20);
    std::ifstream zapis(program.folder / "record");
    std::string ile_argumentow;
    std::getline(zapis, ile_argumentow);
    EXPECT_EQ(ile_argumentow, "0");

    core::Zapisz_Klucz_Ini(folder / "setup.ini", "Programy", "zantrofil", "");
    okno.BitBtn4Click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{
                                   "Nie można uruchomić programu Zantrofil (setup.ini [Programy], klucz zantrofil) ... !!!"});
}

TEST_F(Okna_Dostaw, StepThreeWithFtpOpensTheUploadWindow)
{
    core::TForm91 okno(*dm);
    dm->Stan().Setup.sftp = "F";
    ::setenv("XDG_CONFIG_HOME", fresh_folder("xdg").c_str(), 1);
    std::string otwarte;
    core::Przechwytywanie_Okien p([&](QDialog& o) {
        // The name is kept for the check after the click; without it the test would pass these
        // expectations unnoticed if no window opened.
        otwarte = o.objectName().toStdString();
        // Smoke: its controls, then Esc closes it.
        for (const char* id : {"Serwer", "Login", "Haslo", "Zapamietaj_Haslo", "Polacz", "Log", "Lista", "Sciezka",
                               "Wyslij", "Tryb_Pasywny", "Wyjscie"})
            EXPECT_NE(o.findChild<QWidget*>(id), nullptr) << id;
        EXPECT_EQ(o.windowTitle(), QStringLiteral("Klient FTP (Wysyłanie plików do YBN KG JQT)"));
        // The window has to be shown first, or the later check that Esc made it invisible would
        // hold without Esc doing anything.
        o.show();
        tests::Sprawdz_Uklad_Okna(&o);
        Nacisnij(&o, Qt::Key_Escape);
        EXPECT_FALSE(o.isVisible());
        // Passes on the result that Esc itself gave the dialog, not a fixed one.
        return o.result();
    });
    okno.BitBtn4Click();
    EXPECT_EQ(otwarte, "TForm94");
    EXPECT_TRUE(fs::exists(folder / "FTP.ini"));
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(Okna_Dostaw, SystemParameterPagesOfTheVersionAndKw)
{
    core::TForm8 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    okno.Strony()->setCurrentWidget(okno.Strona("O programie"));
    for (const char* id : {"Sprawdz_Wersje", "Pobierz_Wersje", "Link_Wersji", "Opis_Zmian"})
        EXPECT_NE(okno.findChild<QWidget*>(id), nullptr) << id;
    EXPECT_TRUE(okno.findChild<QPushButton*>("Sprawdz_Wersje")->isEnabled());
    EXPECT_TRUE(okno.findChild<QLabel*>("Pobierz_Wersje")->isHidden());
    okno.Strony()->setCurrentWidget(okno.Strona("Export do KW JQT"));
    for (const char* id : {"Nr_KP_KW", "Start_KW", "ProgressBar_KW", "Status_KW"})
        EXPECT_NE(okno.findChild<QWidget*>(id), nullptr) << id;
    Nacisnij(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

}  // namespace
}  // namespace tests
