// The version check of the "O programie" page against a real HTTP server on 127.0.0.1.
#include "core/data_module.h"
#include "core/ini_file.h"
#include "core/tform8.h"
#include "core/version_check.h"
#include "loopback_server.h"
#include "platform/os/desktop_open.h"
#include "startup_fixture.h"
#include "test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace tests {
namespace {

// These tests drive the version check of a real TForm8 window over HTTP on the loopback address.
// The fixture starts the program as JAN, and a test then writes the site address to setup.ini,
// opens a window and clicks Sprawdz_Wersje. The result is read back from two places: the messages
// gathered by skrypt and the label and buttons of the window. Since skrypt is shared by a whole
// test, it is cleared before the next check so that counts and indexes refer to that check alone.
// The last test needs no window and calls the two text functions directly.
class Sprawdzanie_Wersji : public Start_Wbudowany {
protected:
    void SetUp() override
    {
        Start_Wbudowany::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so the failure has to be
        // asked for here; otherwise the program would be started on a half-built fixture.
        if (HasFatalFailure())
            return;
        dm = Uruchom("JAN");
        // Drops whatever the start itself showed, so the first check in a test begins with an
        // empty list.
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // The data module ends before the base fixture is taken down, the reverse of SetUp.
        // GoogleTest runs TearDown after a failed SetUp too, so dm can still be null here.
        Zakoncz(dm);
        Start_Wbudowany::TearDown();
    }
    void Ustaw_WWW(const std::string& www) { core::Zapisz_Klucz_Ini(folder / "setup.ini", "Ogolne", "www", www); }
    std::unique_ptr<core::TDataModule1> dm;
};

// One row of the table. An empty wersja selects the failure branch, which uses w_bledzie;
// otherwise w_bledzie is not looked at.
struct Przypadek {
    const char* nazwa;
    std::string tresc;       // ver1.txt; empty: not served
    std::string status;      // "--status" argument, or empty
    std::string wersja;      // expected "v.x.yyy"; empty: the check fails
    std::string w_bledzie;   // a part of the error text
};

TEST_F(Sprawdzanie_Wersji, AnswersOfTheSite)
{
    // The version is the first character, a dot and the next three: "2745" gives "v.2.745". "2"
    // leaves nothing after the dot, and "27451\n" loses its fifth character and the line feed.
    const std::vector<Przypadek> przypadki = {
        {"2745", "2745", "", "v.2.745", ""},
        {"2", "2", "", "v.2.", ""},
        {"27451 LF", "27451\n", "", "v.2.745", ""},
        {"404", "", "/ver1.txt=404", "", "404"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        const fs::path www = fresh_folder("www");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the server starts.
        if (!p.tresc.empty())
            std::ofstream(www / "ver1.txt", std::ios::binary) << p.tresc;
        std::vector<std::string> argumenty{"--root", www.string()};
        if (!p.status.empty())
            argumenty.insert(argumenty.end(), {"--status", p.status});
        // A new server for each row, so its request log holds nothing from the row before.
        Serwer_Na_Petli serwer("http_server.py", argumenty);
        ASSERT_TRUE(serwer.dziala());
        const std::string baza = "http://127.0.0.1:" + std::to_string(serwer.port());
        Ustaw_WWW(baza);  // the "/" is added by the check
        skrypt.Wyczysc_Pokazane();
        core::TForm8 okno(*dm);
        // The results are read straight after click(), so the check has to be finished when
        // click() returns.
        okno.findChild<QPushButton*>("Sprawdz_Wersje")->click();
        auto* etykieta = okno.findChild<QLabel*>("Pobierz_Wersje");
        auto* link = okno.findChild<QPushButton*>("Link_Wersji");
        auto* opis = okno.findChild<QPushButton*>("Opis_Zmian");
        // Fatal on purpose, because the lines below index element 0.
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        if (p.wersja.empty()) {
            EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad);
            EXPECT_NE(skrypt.Teksty()[0].find(p.w_bledzie), std::string::npos) << skrypt.Teksty()[0];
            EXPECT_TRUE(etykieta->isHidden());
            EXPECT_TRUE(link->isHidden());
            EXPECT_TRUE(opis->isHidden());
            continue;
        }
        EXPECT_EQ(skrypt.Teksty()[0], "Dostępna jest w Internecie wersja - " + p.wersja +
                                          "\r\rJeśli wersja programu, który używasz jest niższa, warto pobrać "
                                          "wersję najnowszą.\r\rCelem obejrzenia opisu zmian naciśnij przycisk "
                                          "[Opis Zmian]");
        EXPECT_EQ(etykieta->text().toStdString(), "Pobierz nową wersję programu : " + p.wersja);
        EXPECT_FALSE(etykieta->isHidden());
        EXPECT_EQ(link->text().toStdString(), baza + "/Zmiana/spakowane.exe");
        EXPECT_FALSE(link->isHidden());
        EXPECT_FALSE(opis->isHidden());
        // The log is taken before the links are clicked and must hold a single request. Its
        // tab-separated fields are the method, path, User-Agent and Accept header.
        const auto zapis = serwer.zapis();
        ASSERT_EQ(zapis.size(), 1u);
        EXPECT_EQ(zapis[0], "GET\t/ver1.txt\tMozilla/3.0 (compatible; Indy Library)\ttext/html, */*");

        // Has to exist before the two clicks, whose addresses it gathers in click order.
        platform::os::Recorded_Desktop_Open otwarte;
        link->click();
        opis->click();
        EXPECT_EQ(otwarte.opened(), (std::vector<fs::path>{baza + "/Zmiana/spakowane.exe", baza + "/opis_zmian.txt"}));
    }
}

TEST_F(Sprawdzanie_Wersji, NoServerASilentServerAndNoAddress)
{
    const int port = Port_Bez_Serwera();
    // This address already ends in "/", unlike the one in the test above.
    Ustaw_WWW("http://127.0.0.1:" + std::to_string(port) + "/");
    {
        core::TForm8 okno(*dm);
        okno.findChild<QPushButton*>("Sprawdz_Wersje")->click();
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad);
        EXPECT_TRUE(okno.findChild<QLabel*>("Pobierz_Wersje")->isHidden());
    }

    // The server accepts this run with "--hang" and gives no answer, so the check can end only by
    // its time limit.
    Serwer_Na_Petli cichy("http_server.py", {"--hang"});
    ASSERT_TRUE(cichy.dziala());
    Ustaw_WWW("http://127.0.0.1:" + std::to_string(cichy.port()) + "/");
    skrypt.Wyczysc_Pokazane();
    {
        core::TForm8 okno(*dm);
        // Set before the click; it keeps the wait for the silent server to about a second.
        okno.Ustaw_Limit_Czasu_Wersji(std::chrono::seconds(1));
        auto* sprawdz = okno.findChild<QPushButton*>("Sprawdz_Wersje");
        sprawdz->click();
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_NE(skrypt.Teksty()[0].find("timed out"), std::string::npos) << skrypt.Teksty()[0];
        EXPECT_TRUE(okno.findChild<QLabel*>("Pobierz_Wersje")->isHidden());
        // The page works afterwards.
        EXPECT_TRUE(sprawdz->isEnabled());
        EXPECT_TRUE(okno.Strony()->isEnabled());
    }

    core::Zapisz_Klucz_Ini(folder / "setup.ini", "Ogolne", "www", "");
    skrypt.Wyczysc_Pokazane();
    {
        core::TForm8 okno(*dm);
        okno.findChild<QPushButton*>("Sprawdz_Wersje")->click();
        // Comparing the whole list also proves that no second message follows the one about the
        // missing address.
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Brak_Adresu_Strony)});
    }
}

TEST(Numer_Wersji, FirstFourCharactersOneByteEach)
{
    EXPECT_EQ(core::Wersja_Z_Odpowiedzi("27451\n"), "2745");
    EXPECT_EQ(core::Wersja_Z_Odpowiedzi(""), "");
    // The literal is split because "4" and "5" are hex digits and would be read as part of the
    // escape. Four bytes go in, and the result has five because "ą" takes two in UTF-8.
    EXPECT_EQ(core::Wersja_Z_Odpowiedzi("2\xb9" "45"), "2ą45");  // Windows-1250
    EXPECT_EQ(core::Numer_Wersji("2ą45"), "v.2.ą45");
    // With no characters both parts are empty and the two dots remain.
    EXPECT_EQ(core::Numer_Wersji(""), "v..");
}

}  // namespace
}  // namespace tests
