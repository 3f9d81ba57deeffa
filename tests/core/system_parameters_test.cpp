// The system parameters window: loading, the save of the row and of the settings files, the
// refusals and checks, the logo, the controls of the settings pages and the contact lines.
#include "core/journal_register.h"
#include "core/main_window_buttons.h"
#include "core/modal_dialog.h"
#include "core/settings.h"
#include "core/system_parameters.h"
#include "core/tform8.h"
#include "core/tform99.h"
#include "platform/os/desktop_open.h"
#include "platform/text/text.h"
#include "startup_fixture.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace tests {
namespace {

// A file that can't be opened gives an empty string, so a caller that must tell a missing file
// from an empty one has to check existence first, as Stan_Zapisany does. Binary mode keeps the
// line ends as they are on disk.
std::string bajty(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void zapisz(const fs::path& p, const std::string& b)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << b;
}

// Replaces the first occurrence only and returns the changed copy. When the searched text is
// absent, the test is marked failed and the string comes back unchanged, so an expectation can't
// silently be built on a line that isn't there.
std::string zamien(std::string s, const std::string& z, const std::string& na)
{
    const auto p = s.find(z);
    EXPECT_NE(p, std::string::npos) << z;
    if (p != std::string::npos)
        s.replace(p, z.size(), na);
    return s;
}

// Typing into an edit, key by key, as the operator does (textEdited fires).
void Wpisz(QLineEdit* e, const QString& tekst)
{
    // Each character is sent as its own event, delivered before sendEvent returns and without the
    // edit needing focus. The key code is 0, so the edit takes the character from the event's
    // text.
    for (QChar c : tekst) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &k);
    }
}

// Every test starts from the same settings files and a program already started for JAN. The window
// works through dm, while the tests read and change the database through druga, so what they check
// is what another connection can see.
class Parametry : public Start_Wbudowany {
protected:
    void SetUp() override
    {
        Start_Wbudowany::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // start would go on over a broken fixture.
        if (HasFatalFailure())
            return;
        // The files have to be in place before Uruchom, because the start-up already reads and
        // rewrites setup.ini. No jpk.ini is written here: the window creates it while loading.
        zapisz(folder / "setup.ini", Setup_Przed());
        // The fixture's kwartal is turned into rok, so a test that types kwartal again can compare
        // the saved xml.ini with the untouched fixture.
        zapisz(folder / "xml.ini", zamien(bajty(fixture("settings/created_xml.ini")), "typokr=kwartal", "typokr=rok"));
        zapisz(folder / "kopia.ini", "[Ogolne]\nsciezkaKW=/a/\nsciezkaKWExport=/x/\n");
        dm = Uruchom("JAN");
        // Drops the messages recorded during the start-up, so each test counts only its own.
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // The program is ended before the base fixture is taken down. Google Test calls TearDown
        // even when SetUp stopped early, and dm is then still null.
        Zakoncz(dm);
        Start_Wbudowany::TearDown();
    }

    // The text carries comments with both signs, blanks around an equals sign, empty values,
    // Polish letters and a foreign section. A comparison of the whole file after a save then shows
    // that all of these survive.
    std::string Setup_Przed() const
    {
        return "; ustawienia MOXU i Sturno\n[Ogolne]\nsciezka=" + folder.string() +
               "\nserwer=127.0.0.1/3051\n; operator\nuser = SYSDBA   \nimport=N\nplan=N\nw64=N\n"
               "adrz1=Urząd Wojewódzki\nadrz2=\nadrz3=\ndane1=Zażółć gęślą jaźń\ndane2=\ndane3=\nnrjed=1234567\n"
               "naybn=01\nnadzi=MX\nczbud=85\nsywoj=K\nsftp=S\nnrkp=01\n# koniec\n[Inne]\nklucz=wartość\n";
    }

    // Looks the control up by object name and type and gives null when either differs. A renamed
    // control therefore shows up as a null pointer in the tests.
    QLineEdit* Edycja(core::TForm8& o, const char* id) { return o.findChild<QLineEdit*>(id); }
    QCheckBox* Pole(core::TForm8& o, const char* id) { return o.findChild<QCheckBox*>(id); }

    // The FJ_BAZA row and the four settings files, to show that nothing changed.
    std::string Stan_Zapisany()
    {
        // In SQL one null operand makes the whole concatenation null, hence the coalesce around
        // LOGO. The columns are named one by one, so an extra column in the table doesn't disturb
        // this read.
        std::string s = Tekst(*druga,
                              "select NZWSKR || '|' || ROK || '|' || MIE || '|' || ILL || '|' || GRUPA || '|' || "
                              "RHAN || '|' || coalesce(LOGO, '') from FJ_BAZA where LP = 1");
        // A missing file is written as a dash, so a file that appears or disappears between two
        // snapshots counts as a change, just like different contents.
        for (const char* plik : {"setup.ini", "kopia.ini", "xml.ini", "jpk.ini"})
            s += "\n" + std::string(plik) + ":" + (fs::exists(folder / plik) ? bajty(folder / plik) : "-");
        return s;
    }

    // "O&K"; true when the window finished (closed).
    bool OK(core::TForm8& o)
    {
        // The signal arrives while click() is still running, so the answer is settled when click()
        // returns. False means that a check or an error kept the window open for a correction.
        bool zamkniete = false;
        QObject::connect(&o, &QDialog::finished, [&] { zamkniete = true; });
        o.findChild<QPushButton*>("BitBtn2")->click();
        return zamkniete;
    }

    std::unique_ptr<core::TDataModule1> dm;
};

TEST_F(Parametry, TypedValuesAreStoredAndTakenIntoTheSharedState)
{
    // The flags are set before the window is built, because it loads the row in its constructor.
    // The lower-case t must load as checked and the blank as unchecked.
    Wykonaj(*druga, "update FJ_BAZA set RHAN = 't', SPOZ = ' ', SGLO = 'T' where LP = 1");
    core::TForm8 okno(*dm);
    // Another program changes the columns the window never writes.
    Wykonaj(*druga, "update FJ_BAZA set FTECH = 'X', BILA = 'Q' where LP = 1");
    EXPECT_TRUE(Pole(okno, "RHan")->isChecked());
    EXPECT_FALSE(Pole(okno, "SPoz")->isChecked());

    // The text shown can differ from the text typed, since the edit limits the length and changes
    // the case. The stored value is compared after trimming: " 7" stays " 7" in the edit but is
    // read back as "7".
    struct Wiersz {
        const char* id;
        QString wpisane;
        QString pokazane;
        const char* kolumna;
        std::string zapisane;  // trimmed
    };
    // "Wólka Wielka 123" has 16 characters and the edit stops at 14, which leaves "Wólka Wielka
    // 1". The limit counts characters, not bytes, as the accented letter takes two bytes in UTF-8.
    const Wiersz wiersze[] = {
        {"NZWSKR", "Gmina Żółkiewka", "Gmina Żółkiewka", "NZWSKR", "Gmina Żółkiewka"},
        {"miejsc", "Wólka Wielka 123", "Wólka Wielka 1", "MIEJSC", "Wólka Wielka 1"},
        {"zaang", "t", "T", "ZAANG", "T"},
        {"ROK", "25", "25", "ROK", "25"},
        {"MIE", " 7", " 7", "MIE", "7"},
        {"ILL", "12", "12", "ILL", "12"},
        {"grupa", "3", "3", "GRUPA", "3"},
    };
    for (const auto& w : wiersze) {
        auto* e = Edycja(okno, w.id);
        ASSERT_TRUE(e) << w.id;
        // The loaded text must go first, or it would use up part of the length limit and mix with
        // the typed characters.
        e->clear();
        Wpisz(e, w.wpisane);
        EXPECT_EQ(e->text(), w.pokazane) << w.id;
    }
    Pole(okno, "SGlo")->setChecked(false);
    EXPECT_TRUE(OK(okno));
    EXPECT_TRUE(skrypt.Pokazane().empty());

    for (const auto& w : wiersze)
        EXPECT_EQ(Tekst(*druga, std::string("select trim(") + w.kolumna + ") from FJ_BAZA where LP = 1"), w.zapisane)
            << w.kolumna;
    // Read letter by letter: RHAN t became T, the blank SPOZ became N, SGLO was unchecked to N. X
    // and Q are the other program's values, which the save must not overwrite with what it loaded,
    // and ILE is still 1.
    EXPECT_EQ(Tekst(*druga, "select RHAN || SPOZ || SGLO || FTECH || BILA || ILE from FJ_BAZA"), "TNNXQ1");
    const auto& s = dm->Stan();
    EXPECT_EQ(platform::text::trim(s.nzwskr.str()), "Gmina Żółkiewka");
    // One typed month goes into both the booking month and the working month of the shared state.
    EXPECT_EQ(s.Miesiac_Ksiegowy, 7);
    EXPECT_EQ(s.Miesiac_Roboczy, 7);
    EXPECT_EQ(s.Rok_Ksiegowy, 25);
    EXPECT_EQ(s.ill, 12);
    // The main window's rule for enabling BitBtn2 is asked with the state just saved, so the new
    // settings must count without a restart.
    EXPECT_FALSE(core::Przycisk_Wlaczony(core::Przycisk_Glowny_O_Nazwie("BitBtn2"), s));
}

// A refusal differs from a failed check: it shows its message and closes the window, so nothing
// can be corrected and saved again from it.
TEST_F(Parametry, RefusalsWriteNothingAndCloseTheWindow)
{
    struct Przypadek {
        const char* nazwa;
        std::function<void()> przygotuj;
        std::string komunikat;
    };
    const Przypadek przypadki[] = {
        {"level 1", [&] { dm->Stan().Poziom_Dostepu = 1; }, std::string(core::Komunikat_Uprawnien)},
        {"another program", [&] { Wykonaj(*druga, "update FJ_BAZA set ILE = 2 where LP = 1"); },
         std::string(core::Komunikat_Blokady)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        core::TForm8 okno(*dm);
        // The obstacle appears only after the window has loaded, so the refusal has to come from a
        // check made at the time of saving.
        p.przygotuj();
        // Taken after the window is built, because its constructor may create jpk.ini and that
        // would otherwise look like a change made by the save.
        const std::string przed = Stan_Zapisany();
        Edycja(okno, "NZWSKR")->setText("Inna nazwa");
        Edycja(okno, "dane1")->setText("inne");
        Edycja(okno, "typokr")->setText("inne");
        skrypt.Wyczysc_Pokazane();
        EXPECT_TRUE(OK(okno));
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{p.komunikat});
        EXPECT_EQ(Stan_Zapisany(), przed);
        // Both obstacles are removed after each case, whichever one was set, so the next case
        // meets only its own.
        dm->Stan().Poziom_Dostepu = 0;
        Wykonaj(*druga, "update FJ_BAZA set ILE = 1 where LP = 1");
    }
}

TEST_F(Parametry, ChecksKeepTheWindowOpenUntilACorrectedSave)
{
    const std::string calkowita = "Pole Rok księgowy musi być liczbą całkowitą !!! ...";
    const std::string miesiac = "Pole Miesiąc księgowy musi mieć wartość od 1 do 12 !!! ...";
    const std::string linie = "Pole Ilość linijek Dekretu musi mieć wartość od 2 do 9999 !!! ...";
    const std::string rok = "Pole Rok księgowy musi mieć wartość od 0 do 99 !!! ...";
    struct Przypadek {
        const char* id;
        QString wpisane;
        std::string komunikat;  // empty: accepted
        QString poprawne = {};
    };
    // The accepted rows sit on the edges of the ranges: 1 and 12, 2 and 9999, 0 and 99, with the
    // refused ones just outside. For -1 the range message is expected, not the whole-number one,
    // so a sign is parsed. " +5 " is accepted and stored as 5.
    const Przypadek przypadki[] = {
        {"ROK", "2x", calkowita, "25"},  {"MIE", "13", miesiac, "3"},    {"MIE", "0", miesiac, "3"},
        {"ILL", "1", linie, "12"},       {"ILL", "0", linie, "12"},      {"ILL", "10000", linie, "12"},
        {"ROK", "100", rok, "25"},       {"ROK", "-1", rok, "25"},       {"grupa", "x", "Pole Pozycja Grupy musi być liczbą całkowitą !!! ...", "1"},
        {"MIE", "1", ""},  {"MIE", "12", ""}, {"ILL", "2", ""}, {"ILL", "9999", ""},
        {"ROK", "0", ""},  {"ROK", "99", ""}, {"MIE", " +5 ", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.id) + " " + p.wpisane.toStdString());
        core::TForm8 okno(*dm);
        const std::string przed = Stan_Zapisany();
        Edycja(okno, "NZWSKR")->setText("Po poprawce");
        Edycja(okno, p.id)->setText(p.wpisane);
        skrypt.Wyczysc_Pokazane();
        if (p.komunikat.empty()) {
            EXPECT_TRUE(OK(okno));
            EXPECT_TRUE(skrypt.Pokazane().empty());
            // The ids of these edits are also the column names, so the id can go straight into the
            // query.
            EXPECT_EQ(Liczba(*druga, std::string("select ") + p.id + " from FJ_BAZA"), std::stoll(p.wpisane.trimmed().toStdString()));
            continue;
        }
        EXPECT_FALSE(OK(okno));
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{p.komunikat});
        EXPECT_EQ(Stan_Zapisany(), przed);
        // The refused text stays in the edit for the operator to correct. The new name typed
        // before the refusal stays too, which the saved row confirms below.
        EXPECT_EQ(Edycja(okno, p.id)->text(), p.wpisane);
        Edycja(okno, p.id)->setText(p.poprawne);
        EXPECT_TRUE(OK(okno));
        EXPECT_EQ(Tekst(*druga, "select trim(NZWSKR) from FJ_BAZA"), "Po poprawce");
        // Puts another name in the row, so finding "Po poprawce" in the next case proves a new
        // save.
        Wykonaj(*druga, "update FJ_BAZA set NZWSKR = 'przed' where LP = 1");
    }
}

// The trigger raises its exception only for names starting with "Zła", so the window's own checks
// pass and the error comes from the database. The second name goes through in the same window.
TEST_F(Parametry, AFailedUpdateShowsTheDatabaseErrorAndWritesNothing)
{
    Wykonaj(*druga, "create exception E_TEST_BAZA 'parametry zablokowane'");
    Wykonaj(*druga, "create trigger T_TEST_BAZA for FJ_BAZA before update as begin "
                    "if (new.NZWSKR starting with 'Zła') then exception E_TEST_BAZA; end");
    core::TForm8 okno(*dm);
    const std::string przed = Stan_Zapisany();
    Edycja(okno, "NZWSKR")->setText("Zła nazwa");
    // A change to xml.ini is typed as well. The unchanged snapshot then shows that the settings
    // files are not written once the row update has failed.
    Edycja(okno, "typokr")->setText("inne");
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(OK(okno));
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_NE(skrypt.Teksty()[0].find("parametry zablokowane"), std::string::npos);
    EXPECT_EQ(Stan_Zapisany(), przed);
    Edycja(okno, "NZWSKR")->setText("Dobra nazwa");
    EXPECT_TRUE(OK(okno));
}

TEST_F(Parametry, AFailedLoadDisablesTheSaveAndCancelLeavesEverything)
{
    struct Przypadek {
        const char* nazwa;
        const char* sql;
        std::string komunikat;  // empty: the engine's text
    };
    // The cases build on each other. The computed column divides by zero when it is read, so
    // loading fails while the snapshot query, which doesn't name it, still works. After the delete
    // there is no row left to compute it for, and the missing-row message comes instead.
    const Przypadek przypadki[] = {
        {"failing read", "alter table FJ_BAZA add ZLE computed by (1 / 0)", ""},
        {"row missing", "delete from FJ_BAZA", std::string(core::Komunikat_Brak_Wiersza_Parametrow)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Wykonaj(*druga, p.sql);
        skrypt.Wyczysc_Pokazane();
        core::TForm8 okno(*dm);  // its readers create a missing jpk.ini
        const std::string przed = Stan_Zapisany();
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        if (!p.komunikat.empty())
            EXPECT_EQ(skrypt.Teksty()[0], p.komunikat);
        EXPECT_FALSE(okno.findChild<QPushButton*>("BitBtn2")->isEnabled());
        okno.findChild<QPushButton*>("BitBtn1")->click();
        EXPECT_EQ(Stan_Zapisany(), przed);
    }
}

TEST_F(Parametry, TheLogoIsShownChosenAndCheckedForLength)
{
    const fs::path obrazy = fresh_folder("logo");
    // The pictures differ in width, 2 for the logo and 3 for brak.bmp, so the width of the label's
    // picture tells which one is shown. Zero stands for no picture.
    QImage(2, 2, QImage::Format_RGB32).save(QString::fromStdString((obrazy / "logo.BMP").string()), "BMP");
    QImage(3, 3, QImage::Format_RGB32).save(QString::fromStdString((folder / "brak.bmp").string()), "BMP");
    auto rozmiar = [&](core::TForm8& o) {
        const QPixmap p = o.findChild<QLabel*>("Image1")->pixmap();
        return p.isNull() ? 0 : p.width();
    };
    struct Przypadek {
        std::string logo;
        bool z_brak;
        int szerokosc;
    };
    // The order matters: the last case removes brak.bmp and nothing puts it back. The window
    // opened after the loop therefore starts without a picture, and the width 2 found later can
    // only come from the chosen file.
    for (const auto& p : {Przypadek{(obrazy / "logo.BMP").string(), true, 2},
                          Przypadek{(obrazy / "LOGO.bmp").string(), true, 2},  // letter case aside
                          Przypadek{(obrazy / "nie_ma.bmp").string(), true, 3},
                          Przypadek{(obrazy / "nie_ma.bmp").string(), false, 0}}) {
        SCOPED_TRACE(p.logo + (p.z_brak ? " with brak.bmp" : ""));
        if (!p.z_brak)
            fs::remove(folder / "brak.bmp");
        Wykonaj(*druga, "update FJ_BAZA set LOGO = ? where LP = 1", {p.logo});
        core::TForm8 okno(*dm);
        EXPECT_EQ(rozmiar(okno), p.szerokosc);
    }

    core::TForm8 okno(*dm);
    const std::string przed = Stan_Zapisany();
    // One slash, 79 letters and the nine characters of "/logo.bmp" make 89 characters.
    const std::string dluga = "/" + std::string(79, 'd') + "/logo.bmp";
    skrypt.Wyczysc_Pokazane();
    // Three answers are queued for the three clicks below, in this order: a file, a cancelled
    // choice and the path that is too long.
    skrypt.Wybierz_Plik((obrazy / "logo.BMP").string()).Anuluj_Wybor_Pliku().Wybierz_Plik(dluga);
    auto* wybierz = okno.findChild<QPushButton*>("Wybierz_Logo");
    wybierz->click();
    EXPECT_EQ(okno.findChild<QLineEdit*>("LOGO")->text().toStdString(), (obrazy / "logo.BMP").string());
    EXPECT_EQ(rozmiar(okno), 2);
    // Choosing a logo changes only the window. The row gets the path with the save at the end of
    // the test.
    EXPECT_EQ(Stan_Zapisany(), przed);
    wybierz->click();  // cancelled
    EXPECT_EQ(okno.findChild<QLineEdit*>("LOGO")->text().toStdString(), (obrazy / "logo.BMP").string());
    wybierz->click();  // too long
    EXPECT_EQ(okno.findChild<QLineEdit*>("LOGO")->text().toStdString(), (obrazy / "logo.BMP").string());
    // Three file choices and one refusal. The refusal follows the third choice, so it stands at
    // index 3.
    ASSERT_EQ(skrypt.Pokazane().size(), 4u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Wybor_Pliku_Otwarcia);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, folder.string());  // c:\moxo is missing
    EXPECT_EQ(skrypt.Teksty()[3], core::Komunikat_Dlugiej_Sciezki_Logo);
    EXPECT_TRUE(OK(okno));
    EXPECT_EQ(Tekst(*druga, "select trim(LOGO) from FJ_BAZA"), (obrazy / "logo.BMP").string());
}

TEST_F(Parametry, SettingsFilesAreWrittenWholeAsTyped)
{
    core::TForm8 okno(*dm);
    const std::string setup_przed = bajty(folder / "setup.ini");  // the start-up wrote its user line
    const std::string jpk_przed = bajty(folder / "jpk.ini");      // created by the loading
    EXPECT_EQ(Edycja(okno, "sciezkaKWExport")->text(), "/x/");
    Edycja(okno, "dane1")->setText("Województwo Łódzkie");
    Edycja(okno, "nrjed")->setText("7654321");
    // Cleared first because it holds the loaded K. The typed m is then turned into M by the edit.
    Edycja(okno, "sywoj")->clear();
    Wpisz(Edycja(okno, "sywoj"), "m");
    Edycja(okno, "adrz2")->setText("  z blankami  ");
    // Unlike adrz2, whose outer blanks are kept, this value and sciezkaKW are saved without them.
    // The "12-3456" typed into kodpocz is cut to six characters, 12-345.
    Edycja(okno, "typokr")->setText("  kwartal  ");
    Edycja(okno, "kodpocz")->setText("12-3456");
    Edycja(okno, "sciezkaKW")->setText(" /srv/kw/ ");
    EXPECT_TRUE(OK(okno));

    // The expected text is the old file with only the edited lines replaced, so any other
    // difference, even in a comment or a blank, fails the comparison.
    std::string setup = zamien(setup_przed, "dane1=Zażółć gęślą jaźń", "dane1=Województwo Łódzkie");
    setup = zamien(setup, "nrjed=1234567", "nrjed=7654321");
    setup = zamien(setup, "sywoj=K", "sywoj=M");
    setup = zamien(setup, "adrz2=\n", "adrz2=\"  z blankami  \"\n");  // blanks kept in quotes
    EXPECT_EQ(bajty(folder / "setup.ini"), setup);
    EXPECT_EQ(bajty(folder / "xml.ini"), bajty(fixture("settings/created_xml.ini")));
    EXPECT_EQ(bajty(folder / "jpk.ini"), zamien(jpk_przed, "kodpocz=00-000", "kodpocz=12-345"));
    EXPECT_EQ(bajty(folder / "kopia.ini"), "[Ogolne]\nsciezkaKW=/srv/kw/\nsciezkaKWExport=/x/\n");
    EXPECT_EQ(dm->Stan().Setup.nrjed, "7654321");
    EXPECT_EQ(dm->Stan().Setup.sywoj, "M");
    // The readers give the new values; the shared copies of xml.ini and jpk.ini keep the old.
    EXPECT_EQ(core::Czytaj_JPK_Ini(folder).kodpocz, "12-345");
    EXPECT_NE(dm->Stan().JPK.kodpocz, "12-345");
}

TEST_F(Parametry, KopiaIniIsCreatedWithTheProgramFolder)
{
    // SetUp has written this file, so it must be removed before the window is built for the
    // loading to create it. Saving without edits must then leave the same bytes.
    fs::remove(folder / "kopia.ini");
    core::TForm8 okno(*dm);
    const std::string d = folder.string() + "/";
    EXPECT_EQ(bajty(folder / "kopia.ini"), "[Ogolne]\nsciezkaKW=" + d + "\nsciezkaKWExport=" + d + "\n");
    EXPECT_EQ(Edycja(okno, "sciezkaKW")->text().toStdString(), d);
    EXPECT_TRUE(OK(okno));
    EXPECT_EQ(bajty(folder / "kopia.ini"), "[Ogolne]\nsciezkaKW=" + d + "\nsciezkaKWExport=" + d + "\n");
}

TEST_F(Parametry, AFailedSettingsFileStopsTheLaterOnesAndASecondSaveWritesThem)
{
    core::TForm8 okno(*dm);
    const std::string jpk_przed = bajty(folder / "jpk.ini");
    const std::string xml_przed = bajty(folder / "xml.ini");
    fs::remove(folder / "xml.ini");
    // A folder under the name of the file makes writing xml.ini fail without depending on access
    // rights. The window has loaded its values by now, so only the save meets it.
    fs::create_directory(folder / "xml.ini");
    Edycja(okno, "NZWSKR")->setText("Zapisana");
    Edycja(okno, "dane2")->setText("Powiat");
    Edycja(okno, "sciezkaKW")->setText("/k/");
    Edycja(okno, "typokr")->setText("miesiac");
    Edycja(okno, "kodurz")->setText("9999");
    skrypt.Wyczysc_Pokazane();
    EXPECT_FALSE(OK(okno));
    ASSERT_EQ(skrypt.Teksty().size(), 1u);
    EXPECT_NE(skrypt.Teksty()[0].find("xml.ini"), std::string::npos);
    // The save goes through the row, setup.ini, kopia.ini, xml.ini and jpk.ini in turn. What comes
    // before the failure stays written, and jpk.ini after it keeps its old bytes.
    EXPECT_EQ(Tekst(*druga, "select trim(NZWSKR) from FJ_BAZA"), "Zapisana");
    EXPECT_NE(bajty(folder / "setup.ini").find("dane2=Powiat\n"), std::string::npos);
    EXPECT_NE(bajty(folder / "kopia.ini").find("sciezkaKW=/k/\n"), std::string::npos);
    EXPECT_EQ(bajty(folder / "jpk.ini"), jpk_przed);

    // The empty folder is removed, so the second save can create the file. The values come from
    // the edits of the window that stayed open.
    fs::remove(folder / "xml.ini");
    EXPECT_TRUE(OK(okno));
    EXPECT_EQ(core::Czytaj_XML_Ini(folder).typokr, "miesiac");
    EXPECT_EQ(core::Czytaj_JPK_Ini(folder).kodurz, "9999");
    (void)xml_przed;
}

TEST_F(Parametry, ControlsOfTheSettingsPages)
{
    core::TForm8 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    auto* nrkp = Edycja(okno, "nrkp");
    struct Nr {
        QString wpisane, po;
    };
    // Leaving the field pads one character with a zero and raises letters to upper case: "a"
    // becomes "0A". An empty field stays empty, and "123" is cut to "12".
    for (const auto& n : {Nr{"6", "06"}, Nr{"", ""}, Nr{"a", "0A"}, Nr{"123", "12"}}) {
        nrkp->setText(n.wpisane);
        QFocusEvent wyjscie(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(nrkp, &wyjscie);
        EXPECT_EQ(nrkp->text(), n.po) << n.wpisane.toStdString();
    }
    auto* sftp = Edycja(okno, "sftp");
    auto* opis = okno.findChild<QLabel*>("Opis_Sftp");
    EXPECT_EQ(opis->text(), "SFTP - standard");  // loaded "S"
    // The description follows each change of the text, without leaving the field. Letter case
    // doesn't matter, and an unknown letter empties it.
    for (const auto& [wpisane, napis] : std::vector<std::pair<QString, QString>>{
             {"s", "SFTP - standard"}, {"F", "FTP - standard"}, {"X", ""}}) {
        sftp->setText(wpisane);
        EXPECT_EQ(opis->text(), napis);
    }
    auto* plan = Pole(okno, "plan");
    EXPECT_EQ(plan->text(), "Plan Wydatków z Klasyfikacji");
    plan->setChecked(true);
    EXPECT_EQ(plan->text(), "Plan Wydatków z Dekretów");
    plan->setChecked(false);
    EXPECT_EQ(plan->text(), "Plan Wydatków z Klasyfikacji");

    auto* strony = okno.findChild<QTabWidget*>("PageControl1");
    auto* bitbtn5 = okno.findChild<QPushButton*>("BitBtn5");
    auto* button2 = okno.findChild<QPushButton*>("Button2");
    // isHidden asks for the button's own hide flag. Each of the two buttons must be available on
    // its own page and on no other.
    for (int i = 0; i < strony->count(); ++i) {
        strony->setCurrentIndex(i);
        EXPECT_EQ(!bitbtn5->isHidden(), strony->tabText(i) == "Aktywne Bloki") << i;
        EXPECT_EQ(!button2->isHidden(), strony->tabText(i) == "Dane do JPK") << i;
    }

    // The bank accounts window, and "O programie" again after it.
    core::Przechwytywanie_Okien okna([](QDialog& o) {
        // The handler receives the window opened by the click below and closes it at once, so the
        // test doesn't wait for an operator. The click works whichever page the loop ended on,
        // since a hidden button still reacts to click().
        EXPECT_EQ(o.objectName(), "TForm99");
        o.reject();
        return 0;
    });
    button2->click();
    EXPECT_EQ(strony->tabText(strony->currentIndex()), "O programie");
    EXPECT_EQ(okno.findChild<QLabel*>("Wersja")->text(), "v.7.28");
    EXPECT_EQ(okno.findChild<QLabel*>("Ilosc_Podlaczen")->text(), "Ilość podlączeń do bazy: 1");

    // "7" and Enter in the unit number saves "07".
    nrkp->setText("7");
    // The focus is still in the field when Enter is pressed, so the padding must happen before the
    // save and not only on leaving the field.
    nrkp->setFocus();
    Nacisnij(nrkp, Qt::Key_Return);
    EXPECT_NE(bajty(folder / "setup.ini").find("nrkp=07\n"), std::string::npos);
}

TEST_F(Parametry, ContactLinesOpenTheirAddresses)
{
    {
        // The setup.ini of the fixture has no contact keys, so both buttons are hidden. The window
        // is gone before the keys are written, and a new one has to read them.
        core::TForm8 okno(*dm);
        EXPECT_TRUE(okno.findChild<QPushButton*>("Kontakt_Email")->isHidden());
        EXPECT_TRUE(okno.findChild<QPushButton*>("Kontakt_WWW")->isHidden());
    }
    core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup,
                            {{"kontakt_email", "pomoc@example.pl"}, {"www", "https://example.pl/"}}, folder);
    core::TForm8 okno(*dm);
    // Must exist before the clicks, as it records what would be opened. The mail address is
    // expected with mailto: in front, the web address as it stands in the settings.
    platform::os::Recorded_Desktop_Open otwarte;
    okno.findChild<QPushButton*>("Kontakt_Email")->click();
    okno.findChild<QPushButton*>("Kontakt_WWW")->click();
    EXPECT_EQ(otwarte.opened(),
              (std::vector<fs::path>{"mailto:pomoc@example.pl", "https://example.pl/"}));
}

TEST_F(Parametry, EveryPageShowsOnce)
{
    core::TForm8 okno(*dm);
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    auto* strony = okno.findChild<QTabWidget*>("PageControl1");
    ASSERT_EQ(strony->count(), 10);
    for (int i = 0; i < strony->count(); ++i) {
        strony->setCurrentIndex(i);
        // Lets the events queued by the page change run before the page is examined.
        QApplication::processEvents();
        EXPECT_TRUE(strony->currentWidget()->isVisible());
    }
    okno.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_FALSE(okno.isVisible());
}

}  // namespace
}  // namespace tests
