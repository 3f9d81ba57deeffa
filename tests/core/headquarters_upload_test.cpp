// The upload of a headquarters delivery (TForm94) against a real FTP server on 127.0.0.1, and
// FTP.ini with its protected password.
#include "core/ftp_settings.h"
#include "core/headquarters_export.h"
#include "core/headquarters_upload.h"
#include "core/ini_file.h"
#include "core/shared_state.h"
#include "core/tform94.h"
#include "loopback_server.h"
#include "message_script.h"
#include "test_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace tests {
namespace {

const std::string Haslo = "p@ss:w/rd";
const std::string E = "1234567F01JN20240315143059123000";

// A missing file gives an empty string, so TearDown can search FTP.ini even when a test has not
// made one.
std::string bajty(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders and replaces old content. The temporary stream closes at the end of the
// statement, so the bytes are on disk for the next step.
void zapisz(const fs::path& p, const std::string& b)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << b;
}

// Returns the permission bits alone, without the file type. For a missing file stat leaves the
// zeroed structure, so the result is 0 and a comparison with 0600 fails.
int tryb(const fs::path& p)
{
    struct stat st {};
    ::stat(p.c_str(), &st);
    return int(st.st_mode & 0777);
}

// rfind with position 0 can match only at the start of a line, so this counts lines by their
// prefix.
long ile(const std::vector<std::string>& linie, const std::string& poczatek)
{
    return std::count_if(linie.begin(), linie.end(), [&](const std::string& l) { return l.rfind(poczatek, 0) == 0; });
}

// Holds a delivery ready to be sent, the folder the server gives out, and the messages and log of
// the window. A test calls Serwer first, as it sets the address that Okno types in, then Okno, and
// Zbierz_Log before it ends.
class Wysylka : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key that protects the password is kept below this folder. It must be set before a
        // window is made, so that the tests neither use nor change the user's own key.
        konfiguracja = fresh_folder("xdg");
        ::setenv("XDG_CONFIG_HOME", konfiguracja.c_str(), 1);
        program = fresh_folder("prog");
        // The path is made of sywoj, nrjed and IN, the same values as in stan.Setup below, so the
        // window finds it as /T/1234567/IN.
        katalog_in = korzen / "T" / "1234567" / "IN";
        // Creates the remote folder along with a first file for the listing.
        zapisz(katalog_in / "stary.txt", "stary");
        stan.Setup.sywoj = "T";
        stan.Setup.nrjed = "1234567";
        stan.Setup.naarch = E;
        stan.Setup.nazip = (program / "YBN" / (E + ".zip")).string();
        stan.Setup.namd5 = (program / "YBN" / (E + ".md5")).string();
        stan.Setup.nasem = (program / "YBN" / (E + ".sem")).string();
        // The length is given because of the zero byte inside: without it the content would end
        // after 7 of its 13 bytes.
        zapisz(stan.Setup.nazip, std::string("PK\x03\x04zip\0bytes", 13));
        zapisz(stan.Setup.namd5, "0123456789ABCDEF0123456789ABCDEF");
        zapisz(stan.Setup.nasem, "");
    }
    void TearDown() override
    {
        // The password in the clear nowhere the program writes or shows.
        EXPECT_EQ(bajty(program / "FTP.ini").find(Haslo), std::string::npos);
        for (const auto& t : skrypt.Teksty())
            EXPECT_EQ(t.find(Haslo), std::string::npos) << t;
        // Looks at the copy made by Zbierz_Log, since the window itself is already gone by now.
        EXPECT_EQ(log.find(Haslo), std::string::npos);
        if (fs::exists(konfiguracja / "moxu" / "klucz"))
            EXPECT_EQ(tryb(konfiguracja / "moxu" / "klucz"), 0600);
        ::unsetenv("XDG_CONFIG_HOME");
    }

    // Starts a server over korzen and stores its address with the port it got. Each entry of
    // odmowy becomes a --refuse argument, naming the files whose storing is to be turned down. The
    // caller keeps the returned object for as long as the window needs the server.
    std::unique_ptr<Serwer_Na_Petli> Serwer(std::vector<std::string> odmowy = {})
    {
        std::vector<std::string> a{"--root", korzen.string(), "--user", "jqt", "--password", Haslo};
        for (const auto& o : odmowy)
            a.insert(a.end(), {"--refuse", o});
        auto s = std::make_unique<Serwer_Na_Petli>("ftp_server.py", a);
        adres = "127.0.0.1:" + std::to_string(s->port());
        return s;
    }
    // Fills the edits by their object names, as a user would. The blanks around the address have
    // to be trimmed by the window.
    std::unique_ptr<core::TForm94> Okno(const std::string& haslo = Haslo)
    {
        auto o = std::make_unique<core::TForm94>(stan, program);
        o->findChild<QLineEdit*>("Serwer")->setText(QString::fromStdString(" " + adres + " "));
        o->findChild<QLineEdit*>("Login")->setText("jqt");
        o->findChild<QLineEdit*>("Haslo")->setText(QString::fromStdString(haslo));
        return o;
    }
    void Zbierz_Log(core::TForm94& o) { log = o.findChild<QPlainTextEdit*>("Log")->toPlainText().toStdString(); }
    // Splits the log at line ends. An empty log gives no lines, while a closing line end would
    // give one more, empty entry.
    std::vector<std::string> Linie_Logu() const
    {
        std::vector<std::string> l;
        std::size_t at = 0;
        while (at <= log.size() && !log.empty()) {
            // For the last line find returns npos, which min turns into the end of the text.
            const auto end = std::min(log.find('\n', at), log.size());
            l.push_back(log.substr(at, end - at));
            at = end + 1;
        }
        return l;
    }
    // The default "?" tells a missing key from one that is present with an empty value.
    std::string Haslo_W_Ini() const
    {
        return core::Plik_Ini::Czytaj(program / "FTP.ini").Wartosc("Ogolne", "haslo", "?");
    }

    fs::path konfiguracja, program, korzen = fresh_folder("ftproot"), katalog_in;
    core::Stan_Wspolny stan;
    std::string adres, log;
    Skrypt skrypt;
};

TEST_F(Wysylka, ConnectThenSendTheDelivery)
{
    const auto serwer = Serwer();
    ASSERT_TRUE(serwer->dziala());
    // The stored remote files of the same name are replaced.
    zapisz(katalog_in / (E + ".zip"), "an older archive of another length");
    auto okno = Okno();
    EXPECT_EQ(tryb(program / "FTP.ini"), 0600);  // made at opening
    okno->Polacz();
    EXPECT_TRUE(okno->Polaczony());
    EXPECT_TRUE(skrypt.Pokazane().empty()) << skrypt.Teksty()[0];
    // One sound for the connection, so the count of 4 after sending leaves three for the
    // transmission.
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    auto* lista = okno->findChild<QListWidget*>("Lista");
    // The file stary.txt and the older archive. After sending there are 4, as the archive replaces
    // its namesake and only two names are new.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(okno->findChild<QLineEdit*>("Sciezka")->text(), "/T/1234567/IN");
    const core::Plik_Ini ini = core::Plik_Ini::Czytaj(program / "FTP.ini");
    EXPECT_EQ(ini.Wartosc("Ogolne", "serwer", ""), adres);
    EXPECT_EQ(ini.Wartosc("Ogolne", "login", ""), "jqt");
    // The prefix marks the protected form of the password. Reading it with the key file, as below,
    // gives the typed one back.
    EXPECT_EQ(ini.Wartosc("Ogolne", "haslo", "").rfind("v1:", 0), 0u);
    EXPECT_EQ(tryb(program / "FTP.ini"), 0600);
    EXPECT_EQ(core::Czytaj_FTP_Ini(program, konfiguracja / "moxu" / "klucz").haslo, Haslo);

    okno->Wyslij();
    // Compares whole contents, so a remainder of the longer older archive would be noticed.
    for (const char* r : {".zip", ".md5", ".sem"})
        EXPECT_EQ(bajty(katalog_in / (E + r)), bajty(program / "YBN" / (E + r))) << r;
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Wyslania_Udanego)});
    EXPECT_EQ(skrypt.Dzwieki().size(), 4u);
    Zbierz_Log(*okno);
    // The log must match to the character, including the 73 dashes between the files.
    const std::string kreski(73, '-');
    EXPECT_EQ(Linie_Logu(),
              (std::vector<std::string>{
                  "Połączono się z " + adres, "Użytkownik=jqt", "Trwa wysyłanie ...", kreski,
                  "Zakończone wysyłanie pliku Archiwum z danymi " + stan.Setup.nazip, kreski,
                  "Zakończone wysyłanie pliku Sumy Kontrolnej do Archiwum z danymi " + stan.Setup.namd5, kreski,
                  "Zakończone wysyłanie pliku Semafora " + stan.Setup.nasem,
                  std::string(23, '-') + "KONIEC TRANSMISJI" + std::string(66, '-')}));
    EXPECT_EQ(lista->count(), 4);
    // The semaphore is stored last, after one login.
    const auto zapis = serwer->zapis();
    // Picks the STOR commands out of the server's record in their order. The semaphore has to come
    // last because it tells the receiver that the other two files are complete.
    std::vector<std::string> zapisy;
    for (const auto& l : zapis)
        if (l.rfind("STOR ", 0) == 0)
            zapisy.push_back(l);
    EXPECT_EQ(zapisy, (std::vector<std::string>{"STOR " + E + ".zip", "STOR " + E + ".md5", "STOR " + E + ".sem"}));
    // Sending uses the connection made by Polacz and does not log in again.
    EXPECT_EQ(ile(zapis, "PASS"), 1);
    okno->reject();
    // The record is read again, because the copy above was taken before the window closed.
    EXPECT_EQ(ile(serwer->zapis(), "QUIT"), 1);
}

TEST_F(Wysylka, SendWithoutConnectionStoresNothing)
{
    const auto serwer = Serwer();
    ASSERT_TRUE(serwer->dziala());
    auto okno = Okno();
    // Polacz was not called, so sending must fail with its message and no STOR may reach the
    // server.
    okno->Wyslij();
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{std::string(core::Komunikat_Wyslania_Nieudanego)});
    EXPECT_FALSE(fs::exists(katalog_in / (E + ".zip")));
    EXPECT_EQ(ile(serwer->zapis(), "STOR"), 0);
    Zbierz_Log(*okno);
}

TEST_F(Wysylka, RefusedStoresHoldTheSemaphoreBack)
{
    for (const std::string odmowa : {".md5", ".zip"}) {
        SCOPED_TRACE(odmowa);
        // Clears what the previous pass stored, as a file left over would pass for one stored now.
        for (const char* r : {".zip", ".md5", ".sem"})
            fs::remove(katalog_in / (E + r));
        // A new server has a new address, so the window is made after it in each pass.
        const auto serwer = Serwer({odmowa});
        ASSERT_TRUE(serwer->dziala());
        skrypt.Wyczysc_Pokazane();
        auto okno = Okno();
        okno->Polacz();
        okno->Wyslij();
        // The semaphore may go out only when both other files are stored.
        EXPECT_FALSE(fs::exists(katalog_in / (E + ".sem")));
        EXPECT_FALSE(fs::exists(katalog_in / (E + odmowa)));
        // One refusal does not stop the other file: after a refused .zip the .md5 is still sent.
        const std::string inny = odmowa == ".md5" ? ".zip" : ".md5";
        EXPECT_TRUE(fs::exists(katalog_in / (E + inny)));
        // First the server's own error with its code 553, then the message that the whole delivery
        // failed.
        ASSERT_EQ(skrypt.Teksty().size(), 2u);
        EXPECT_NE(skrypt.Teksty()[0].find("553"), std::string::npos) << skrypt.Teksty()[0];
        EXPECT_EQ(skrypt.Teksty()[1], core::Komunikat_Wyslania_Nieudanego);
        Zbierz_Log(*okno);
    }
}

TEST_F(Wysylka, ActiveModeStoresTheThreeFiles)
{
    const auto serwer = Serwer();
    ASSERT_TRUE(serwer->dziala());
    auto okno = Okno();
    auto* tryb_pasywny = okno->findChild<QCheckBox*>("Tryb_Pasywny");
    EXPECT_EQ(tryb_pasywny->text(), "Tryb pasywny");
    // The box starts in passive mode, so one click before connecting switches to active.
    tryb_pasywny->click();
    EXPECT_EQ(tryb_pasywny->text(), "Tryb aktywny");
    okno->Polacz();
    okno->Wyslij();
    for (const char* r : {".zip", ".md5", ".sem"})
        EXPECT_TRUE(fs::exists(katalog_in / (E + r))) << r;
    // Three files need at least three data connections opened the active way, by either command.
    // The listing may add more, hence no exact count.
    EXPECT_GE(ile(serwer->zapis(), "PORT") + ile(serwer->zapis(), "EPRT"), 3);
    EXPECT_EQ(ile(serwer->zapis(), "PASV") + ile(serwer->zapis(), "EPSV"), 0);
    Zbierz_Log(*okno);
}

TEST_F(Wysylka, WrongPasswordAndMissingFolder)
{
    const auto serwer = Serwer();
    ASSERT_TRUE(serwer->dziala());
    // Makes the file beforehand, so that there are bytes to compare after the failed login.
    core::Utworz_FTP_Ini(program);
    const std::string ini_przed = bajty(program / "FTP.ini");
    {
        auto okno = Okno("zle haslo");
        okno->Polacz();
        EXPECT_FALSE(okno->Polaczony());
        // Settings are saved only after a successful login, so a wrong password does not overwrite
        // them.
        EXPECT_EQ(bajty(program / "FTP.ini"), ini_przed);
        ASSERT_EQ(skrypt.Teksty().size(), 2u);  // the login's error, then the listing's
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        Zbierz_Log(*okno);
        EXPECT_TRUE(log.empty());
    }
    skrypt.Wyczysc_Pokazane();
    // The server has no folder for this number. The login still succeeds, so the window stays
    // connected and the log has its two lines about the connection and the user.
    stan.Setup.nrjed = "7654321";
    auto okno = Okno();
    okno->Polacz();
    EXPECT_TRUE(okno->Polaczony());
    ASSERT_EQ(skrypt.Teksty().size(), 1u);  // the folder's error after a successful login
    Zbierz_Log(*okno);
    EXPECT_EQ(Linie_Logu().size(), 2u);
}

TEST_F(Wysylka, RememberedPasswordAndFtpIni)
{
    const auto serwer = Serwer();
    ASSERT_TRUE(serwer->dziala());
    // A plain value from an older file is used, then written protected.
    zapisz(program / "FTP.ini", "[Ogolne]\nserwer=" + adres + "\nlogin=jqt\nhaslo=" + Haslo + "\n");
    ::chmod((program / "FTP.ini").c_str(), 0600);
    {
        core::TForm94 okno(stan, program);
        // A value without the "v1:" prefix is taken as it stands, and it is the connection below
        // that rewrites it in the protected form.
        EXPECT_EQ(okno.findChild<QLineEdit*>("Haslo")->text().toStdString(), Haslo);
        EXPECT_EQ(okno.findChild<QLineEdit*>("Haslo")->echoMode(), QLineEdit::Password);
        okno.Polacz();
        EXPECT_TRUE(okno.Polaczony());
        EXPECT_EQ(Haslo_W_Ini().rfind("v1:", 0), 0u);
        EXPECT_EQ(tryb(program / "FTP.ini"), 0600);
        Zbierz_Log(okno);
    }
    // Opened again with the key: the password is back in its edit.
    {
        core::TForm94 okno(stan, program);
        EXPECT_EQ(okno.findChild<QLineEdit*>("Haslo")->text().toStdString(), Haslo);
    }
    // Without the key the stored value opens to nothing.
    fs::remove(konfiguracja / "moxu" / "klucz");
    {
        core::TForm94 okno(stan, program);
        // A value that cannot be opened leaves the edit empty instead of showing its stored form.
        EXPECT_TRUE(okno.findChild<QLineEdit*>("Haslo")->text().isEmpty());
    }
    // Unticked "Zapamiętaj hasło", then a connection: the remembered password goes.
    auto okno = Okno();
    // The box starts ticked, so the click turns remembering off. The password typed by Okno still
    // serves this connection.
    okno->findChild<QCheckBox*>("Zapamietaj_Haslo")->click();
    okno->Polacz();
    EXPECT_TRUE(okno->Polaczony());
    // An empty value and not "?", so the key stays in the file without its content.
    EXPECT_EQ(Haslo_W_Ini(), "");
    Zbierz_Log(*okno);
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST_F(Wysylka, IdleConnectionIsKeptWithNoop)
{
    const auto serwer = Serwer();
    ASSERT_TRUE(serwer->dziala());
    auto okno = Okno();
    // Shortens the period between the keeping commands, so the test does not have to wait for the
    // normal one.
    okno->Ustaw_Okres_Podtrzymania(std::chrono::milliseconds(200));
    okno->Polacz();
    QElapsedTimer czas;
    czas.start();
    // The timer fires only while events are processed. The loop ends at the first NOOP and gives
    // up after 3 seconds.
    while (czas.elapsed() < 3000 && ile(serwer->zapis(), "NOOP") == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    okno->Wyslij();
    const auto zapis = serwer->zapis();
    EXPECT_GE(ile(zapis, "NOOP"), 1);
    // The sending after the idle time still uses the first login.
    EXPECT_EQ(ile(zapis, "PASS"), 1);
    const auto noop = std::find_if(zapis.begin(), zapis.end(), [](const auto& l) { return l == "NOOP"; });
    const auto stor = std::find_if(zapis.begin(), zapis.end(), [](const auto& l) { return l.rfind("STOR", 0) == 0; });
    // Both point into the same copy of the record. Without a NOOP the first would be end(), which
    // is not less than the position of a STOR.
    EXPECT_LT(noop, stor);
    Zbierz_Log(*okno);
}

TEST(Adres_FTP, HostOrHostAndPort)
{
    // Without a port the FTP default of 21 is used, and blanks around the host are dropped.
    EXPECT_EQ(core::Rozbierz_Adres_FTP(" ftp.example.org ")->port, 21);
    EXPECT_EQ(core::Rozbierz_Adres_FTP("ftp.example.org")->host, "ftp.example.org");
    EXPECT_EQ(core::Rozbierz_Adres_FTP("10.0.0.1:2121")->port, 2121);
    // Refused are an empty text, a missing host, a missing port, the port 0, a port above 65535
    // and one followed by other characters.
    for (const char* zly : {"", ":21", "host:", "host:0", "host:70000", "host:21x"})
        EXPECT_FALSE(core::Rozbierz_Adres_FTP(zly).has_value()) << zly;
}

}  // namespace
}  // namespace tests
