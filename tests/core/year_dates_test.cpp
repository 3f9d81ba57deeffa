// The year opening and closing dates TForm102 (offscreen, no database): the creation states, the
// writing of d1 and d2 to setup.ini before they are shown or shared, the description file and
// its print, and the shipped description copied into a fresh program folder.
#include "core/tform102.h"

#include "core/ini_file.h"
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "core/report_layouts.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "message_script.h"
#include "test_support.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace tests {
namespace {

// These tests click through a real TForm102 window and compare what it leaves in its fields, in
// the shared state and on disk. A test prepares the files and stan first, because the window takes
// its starting look from them, and scripts the answers in skrypt before the click that asks the
// question. File contents are compared byte for byte through the two small helpers here, so a lost
// comment or a changed line end shows up. The window shares stan with the test, which is how a
// saved date is seen outside it.
std::string Zawartosc(const fs::path& plik)
{
    // Binary mode keeps "\r\n" and non-UTF-8 bytes as they are. A file that cannot be opened reads
    // as an empty string, just like an empty one.
    std::ifstream in(plik, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the old contents. The temporary stream is closed when the statement ends, so the window
// reads a finished file.
void Zapisz(const fs::path& plik, const std::string& bajty)
{
    std::ofstream(plik, std::ios::binary) << bajty;
}

// Yellow is the window's mark for a date that is set; the colour is read from the palette, not
// from a drawn pixel.
bool Zolte(QLineEdit* pole)
{
    return pole->palette().color(QPalette::Base) == QColor(Qt::yellow);
}

// Stands in for today's date when handed to the window, so the expected "2024-12-31" does not
// depend on the day of the run.
QDate Sylwester()
{
    return QDate(2024, 12, 31);
}

// setup.ini with comments, the administration tool's keys and no d1 / d2.
const std::string Setup_Wspolny = "; ustawienia wspólne MOXU i Sturno\r\n"
                                  "[Ogolne]\r\n"
                                  "sciezka=/srv/moxu/baza\r\n"
                                  "serwer=127.0.0.1/3051\r\n"
                                  "; operator\r\n"
                                  "user = SYSDBA\r\n"
                                  "[Inne]\r\n"
                                  "klucz=wartość\r\n";

// Windows are local to the test bodies, so they are destroyed before stan and skrypt, which they
// work with.
class Daty : public ::testing::Test {
protected:
    void SetUp() override { stan.Rok_Ksiegowy = 24; }

    fs::path folder = fresh_folder("daty");
    core::Stan_Wspolny stan;
    Skrypt skrypt;

    // findChild gives null when either the name or the type does not match, and the callers use
    // the result without a check, so a renamed control ends the test run with a crash.
    template <class T>
    static T* Element(QWidget& okno, const char* nazwa)
    {
        return okno.findChild<T*>(nazwa);
    }
};

}  // namespace

TEST_F(Daty, CreationShowsASetDateOnYellowAndLocksItsButton)
{
    // Dates are expected trimmed: " 2024-12-31 " shows as "2024-12-31", and three spaces count as
    // no date, leaving the field empty and its button usable.
    const struct {
        const char* d1;
        const char* d2;
        const char* pole1;
        const char* pole2;
    } przypadki[] = {
        {"", "", "", ""},
        {"2024-01-02", "", "2024-01-02", ""},
        {"", " 2024-12-31 ", "", "2024-12-31"},
        {"", "   ", "", ""},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string("d1 '") + p.d1 + "' d2 '" + p.d2 + "'");
        // Set before the window is made, because these states come from its creation and nothing
        // is clicked here.
        stan.Setup.d1 = p.d1;
        stan.Setup.d2 = p.d2;
        core::TForm102 okno(stan, folder);
        auto* e1 = Element<QLineEdit>(okno, "Edit1");
        auto* e2 = Element<QLineEdit>(okno, "Edit2");
        EXPECT_EQ(e1->text().toStdString(), p.pole1);
        EXPECT_EQ(e2->text().toStdString(), p.pole2);
        // The expected text decides the rest: *p.pole1 is the terminating zero for an empty
        // string, so a filled field must be yellow with its button locked, and an empty one the
        // opposite.
        EXPECT_EQ(Zolte(e1), *p.pole1 != 0);
        EXPECT_EQ(Zolte(e2), *p.pole2 != 0);
        EXPECT_EQ(Element<QPushButton>(okno, "BitBtn1")->isEnabled(), *p.pole1 == 0);
        EXPECT_EQ(Element<QPushButton>(okno, "BitBtn2")->isEnabled(), *p.pole2 == 0);
        EXPECT_TRUE(e1->isReadOnly());
        EXPECT_TRUE(e2->isReadOnly());
    }
}

TEST_F(Daty, YesWritesTodayIntoSetupIniThenShowsAndSharesIt)
{
    const struct {
        const char* przycisk;
        const char* pole;
        std::string_view pytanie;
        std::string_view tytul;
        // A pointer to member lets one loop body check d2 for the closing row and d1 for the
        // opening row.
        std::string core::Ustawienia_Setup::*klucz;
        const char* wiersz;
    } przypadki[] = {
        {"BitBtn2", "Edit2",
         "Czy chcesz zamknąć Program Księgowy na bieżący rok ?\r\rSpowoduje to trwałe zapisanie dzisiejszej daty, "
         "jako daty zamknięcia Programu Księgowego\r\rDane Programu Ksiegowego będą wtedy dostępne tylko w trybie "
         "podglądu,\r\roznacza brak możliwości zapisu nowych danych i korekty starych.",
         "Pytanie dot. Zamknięcia Programu Księgowego", &core::Ustawienia_Setup::d2, "d2=2024-12-31\r\n"},
        {"BitBtn1", "Edit1",
         "Czy chcesz otworzyć Program Księgowy na bieżący rok ?\r\rSpowoduje to trwałe zapisanie dzisiejszej daty, "
         "jako daty otwarcia Programu Księgowego",
         "Pytanie dot. Otwarcia Programu Księgowego", &core::Ustawienia_Setup::d1, "d1=2024-12-31\r\n"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.przycisk);
        // The first row leaves a date in stan and a line in setup.ini; both are put back so that
        // the second row starts with neither date set.
        stan.Setup = {};
        Zapisz(folder / "setup.ini", Setup_Wspolny);
        core::TForm102 okno(stan, folder, &Sylwester);
        auto* pole = Element<QLineEdit>(okno, p.pole);
        auto* przycisk = Element<QPushButton>(okno, p.przycisk);

        skrypt.Wyczysc_Pokazane();
        // The answer is queued before the click, as the question is asked and answered inside
        // click().
        skrypt.Nie();
        przycisk->click();
        // A refusal must leave the file untouched to the byte, not merely without the key.
        EXPECT_EQ(Zawartosc(folder / "setup.ini"), Setup_Wspolny);
        EXPECT_TRUE(pole->text().isEmpty());
        EXPECT_TRUE(przycisk->isEnabled());

        skrypt.Tak();
        przycisk->click();
        // Two messages are the question answered No and the same question answered Yes; a
        // successful write adds no message of its own.
        ASSERT_EQ(skrypt.Pokazane().size(), 2u);
        for (const auto& k : skrypt.Pokazane())
            EXPECT_EQ(k, (core::Pokazany_Komunikat{core::Rodzaj_Komunikatu::Pytanie, std::string(p.tytul),
                                                   std::string(p.pytanie)}));
        std::string po = Setup_Wspolny;
        // The new line belongs at the end of [Ogolne], after "user = SYSDBA" and directly before
        // "[Inne]". Comments, spacing, other keys and the "\r\n" line ends must survive the write.
        po.insert(po.find("[Inne]"), p.wiersz);
        EXPECT_EQ(Zawartosc(folder / "setup.ini"), po);
        EXPECT_EQ(pole->text(), "2024-12-31");
        EXPECT_TRUE(Zolte(pole));
        EXPECT_FALSE(przycisk->isEnabled());
        EXPECT_EQ(stan.Setup.*p.klucz, "2024-12-31");
    }
}

TEST_F(Daty, AFailedWriteShowsTheErrorAndChangesNothing)
{
    // A directory under that name makes the write fail without relying on file permissions.
    fs::create_directories(folder / "setup.ini");  // a folder where the file should be
    core::TForm102 okno(stan, folder, &Sylwester);
    skrypt.Tak();
    Element<QPushButton>(okno, "BitBtn2")->click();
    // The question comes first and the error second, so index 1 below is the error.
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, core::Rodzaj_Komunikatu::Blad);
    EXPECT_NE(skrypt.Pokazane()[1].tekst.find("setup.ini"), std::string::npos) << skrypt.Pokazane()[1].tekst;
    // The field, its colour, the button and stan may change only after the file is written.
    // Otherwise the program would treat the year as closed while setup.ini holds no date.
    EXPECT_TRUE(Element<QLineEdit>(okno, "Edit2")->text().isEmpty());
    EXPECT_FALSE(Zolte(Element<QLineEdit>(okno, "Edit2")));
    EXPECT_TRUE(Element<QPushButton>(okno, "BitBtn2")->isEnabled());
    EXPECT_TRUE(stan.Setup.d2.empty());
}

TEST_F(Daty, DescriptionTogglesLoadsAnyEncodingAndPrintsItsLinesAlone)
{
    const std::string utf8 = "Zamknięcie roku\r\nKrok 2: bilans otwarcia\r\n";
    // Byte EA is "ę" in Windows-1250. The literal is split there because the following "c" is a
    // hex digit and would join the escape.
    const std::string cp1250 = "Zamkni\xEA" "cie roku\r\nKrok 2: bilans otwarcia\r\n";
    for (const std::string& bajty : {cp1250, utf8}) {
        Zapisz(folder / "opis_otwarcia.txt", bajty);
        core::TForm102 okno(stan, folder);
        // isVisible() is false for any child of a hidden window, so without show() the checks
        // below would say nothing about the toggle.
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        auto* opis = Element<QPushButton>(okno, "BitBtn3");
        auto* drukuj = Element<QPushButton>(okno, "BitBtn4");
        auto* tekst = Element<QPlainTextEdit>(okno, "Memo1");
        EXPECT_EQ(okno.size(), QSize(668, 432));
        EXPECT_FALSE(tekst->isVisible());
        EXPECT_FALSE(drukuj->isVisible());

        opis->click();
        // Opening the description enlarges the window to make room for the text, whose geometry is
        // checked below; closing it must restore the first size.
        EXPECT_EQ(okno.size(), QSize(750, 800));
        EXPECT_EQ(opis->text(), "&Zamknięcie Opisu");
        EXPECT_TRUE(tekst->isVisible());
        EXPECT_TRUE(drukuj->isVisible());
        EXPECT_EQ(tekst->geometry(), QRect(30, 250, 650, 450));
        // Both encodings must give this same text. The "\r\n" pairs become "\n", and the final
        // line end adds no empty third line.
        EXPECT_EQ(tekst->toPlainText(), "Zamknięcie roku\nKrok 2: bilans otwarcia");
        EXPECT_TRUE(tekst->isReadOnly());

        // Must exist before the print click, whose output it collects. It is made anew in each
        // pass, so one print is expected both times.
        core::Wydruki_Do_Plikow wydruki(fresh_folder("opis"));
        drukuj->click();
        ASSERT_EQ(wydruki.Wydruki().size(), 1u);
        // Exactly the two lines, each ended by "\n": a heading or page number added to the print
        // would fail here.
        EXPECT_EQ(wydruki.Ostatni_Tekst(), "Zamknięcie roku\nKrok 2: bilans otwarcia\n");

        opis->click();
        EXPECT_EQ(okno.size(), QSize(668, 432));
        EXPECT_EQ(opis->text(), "&Opis Procedury Otwarcia Nowego Roku");
        EXPECT_FALSE(tekst->isVisible());
        EXPECT_FALSE(drukuj->isVisible());
    }
    // Neither pass may have shown a message, which also lets the list further down be compared
    // whole.
    EXPECT_TRUE(skrypt.Pokazane().empty());

    // Without the file: the message, an empty text, and the window goes on.
    fs::remove(folder / "opis_otwarcia.txt");
    core::TForm102 okno(stan, folder);
    okno.show();
    Element<QPushButton>(okno, "BitBtn3")->click();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Brak pliku opisu procedury --> opis_otwarcia.txt"});
    EXPECT_TRUE(Element<QPlainTextEdit>(okno, "Memo1")->toPlainText().isEmpty());
    // The second click shows that the toggle still closes the description after the failed load.
    Element<QPushButton>(okno, "BitBtn3")->click();
    EXPECT_EQ(okno.size(), QSize(668, 432));
    // The key goes straight to the window, not to the button clicked last.
    Nacisnij(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(Daty, FreshProgramFolderGetsTheShippedDescriptionAndAnAdaptedOneStays)
{
    core::Uzupelnij_Raporty(folder);
    const std::string dostarczony = Zawartosc(folder / "opis_otwarcia.txt");
    EXPECT_NE(dostarczony.find("bilans"), std::string::npos);
    // The copy must match the source file byte for byte, with no change of encoding or line ends.
    EXPECT_EQ(dostarczony, Zawartosc(source_dir() / "raporty" / "opis_otwarcia.txt"));

    const fs::path drugi = fresh_folder("daty");
    // The name differs from the shipped one in case alone, so the copying has to compare names
    // without regard to case. The check that the lower-case file is absent holds only on a file
    // system that tells the two apart.
    Zapisz(drugi / "OPIS_OTWARCIA.TXT", "nasz opis\n");
    core::Uzupelnij_Raporty(drugi);
    EXPECT_FALSE(fs::exists(drugi / "opis_otwarcia.txt"));
    EXPECT_EQ(Zawartosc(drugi / "OPIS_OTWARCIA.TXT"), "nasz opis\n");
}

// Uses no fixture and builds its own state. stan and skrypt are declared before the window, so
// they outlive it.
TEST(Daty_Na_Ekranie, OpensWithItsNamedControlsAndClosesByEsc)
{
    core::Stan_Wspolny stan;
    stan.Rok_Ksiegowy = 24;
    Skrypt skrypt;
    core::TForm102 okno(stan, fresh_folder("daty"));
    okno.show();
    tests::Sprawdz_Uklad_Okna(&okno);
    EXPECT_EQ(okno.windowTitle(), "Otwarcie i Zamknięcie Programu Księgowego");
    // The two-digit 24 in stan appears in the titles as the full year 2024.
    EXPECT_EQ(okno.findChild<QGroupBox*>("GroupBox1")->title(), "OTWARCIE PROGRAMU KSIĘGOWEGO NA ROK 2024");
    EXPECT_EQ(okno.findChild<QGroupBox*>("GroupBox2")->title(), "ZAMKNIĘCIE PROGRAMU KSIĘGOWEGO NA ROK 2024");
    // An "&" in a caption is Qt's mark for the keyboard shortcut letter and is part of what text()
    // returns, so it belongs in the expected strings.
    const std::pair<const char*, const char*> przyciski[] = {
        {"BitBtn1", "Otwórz Program MOXO"},
        {"BitBtn2", "Zamknij Program MOXO"},
        {"BitBtn3", "&Opis Procedury Otwarcia Nowego Roku"},
        {"BitBtn4", "&Drukuj"},
        {"BitBtn5", "&Wyjście"}};
    for (const auto& [nazwa, napis] : przyciski)
        EXPECT_EQ(okno.findChild<QPushButton*>(nazwa)->text().toStdString(), napis);
    Nacisnij(&okno, Qt::Key_Escape);
    EXPECT_FALSE(okno.isVisible());
}

}  // namespace tests
