// Sturno's backup, restore, archive copy and unpack on an embedded database: the archiving lock
// around each run, the new backup renamed over the earlier one only after success, the restore
// into a new file swapped in only when nobody else is attached, one archive per restore made by
// the real archiver, and an unpack that lands only the backup file.
#include "admin_tool/archive_name.h"
#include "admin_tool/archiver.h"
#include "admin_tool/backup_panel.h"
#include "admin_tool/backup_restore.h"
#include "admin_tool/database_attachments.h"
#include "core/data_module.h"
#include "core/ini_file.h"
#include "core/message_service.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "sturno_fixture.h"
#include "test_support.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace db = platform::db;
using admin_tool::TMainForm;
using core::Rodzaj_Komunikatu;

namespace tests {
namespace {

// Closes the last box of a restore: after a blank line behind the archive message, or alone when
// no archiver could be started.
const std::string Uwaga = "Uwaga .... nastąpi teraz automatyczne wyjście z programu ....";

// ---- Stamp and names (no database) ---------------------------------------------------------------

TEST(Archiwum_Kopii, TheStampHasTwoDigitsEverywhereAndEveryRestoreGetsAFreeName)
{
    // The stamp is year, month, day and hour in two digits each, minutes dropped: 2025-02-01 07:05
    // gives 25020107. Two restores within one hour therefore share a stamp, which is why the name
    // needs a free number behind it.
    const struct {
        QDateTime czas;
        const char* stempel;
    } przypadki[] = {
        {QDateTime(QDate(2021, 3, 15), QTime(9, 41)), "21031509"},
        {QDateTime(QDate(2025, 2, 1), QTime(7, 5)), "25020107"},
        {QDateTime(QDate(2025, 12, 31), QTime(23, 59)), "25123123"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(admin_tool::Stempel_Archiwum(p.czas), p.stempel);

    const fs::path f = fresh_folder("nazwy");
    // The test puts each proposed file in the folder itself, which makes the next call move on.
    // The unnumbered name counts as the first, so numbering begins at _2.
    EXPECT_EQ(admin_tool::Nazwa_Archiwum(f, "25020107"), "25020107.arj");
    std::ofstream(f / "25020107.arj") << "a";
    EXPECT_EQ(admin_tool::Nazwa_Archiwum(f, "25020107"), "25020107_2.arj");
    std::ofstream(f / "25020107_2.arj") << "b";
    EXPECT_EQ(admin_tool::Nazwa_Archiwum(f, "25020107"), "25020107_3.arj");
}

// ---- Helpers -------------------------------------------------------------------------------------

std::string Tekst_Z(db::Database& baza, const std::string& sql)
{
    db::Transaction tr(baza);
    auto w = tr.query(sql);
    std::string t = w.next() ? w[0].text_or_empty() : "<brak>";
    w.close();
    tr.commit();
    return t;
}

std::string Memo(const TMainForm& okno)
{
    return okno.findChild<QPlainTextEdit*>("BuMemo")->toPlainText().toStdString();
}

// The lock as the window shows it. Bila below reads the same lock from the database, and the tests
// check both because the label could lag behind the row.
QString Etykieta(const TMainForm& okno)
{
    return okno.findChild<QLabel*>("Label47")->text();
}

QColor Kolor_Etykiety(const TMainForm& okno)
{
    return okno.findChild<QLabel*>("Label47")->palette().color(QPalette::WindowText);
}

// The inode tells whether a path still names the same file: renaming a restored file over the
// database gives a new number even if the contents are equal. 0 means the file is absent or cannot
// be examined.
ino_t Wezel(const fs::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Names of folders are included and nothing below them is, so a temporary folder left behind shows
// up in a comparison.
std::set<std::string> Pliki(const fs::path& folder)
{
    std::set<std::string> s;
    for (const auto& w : fs::directory_iterator(folder))
        s.insert(w.path().filename().string());
    return s;
}

// Makes an archive of the given files (name -> contents) with the real archiver, in a folder of
// its own; gives the archive's path.
fs::path Zrob_Archiwum(const std::string& nazwa, const std::vector<std::pair<std::string, std::string>>& pliki)
{
    const fs::path f = fresh_folder("archiwum");
    std::vector<std::string> argumenty{"a", "-i", nazwa};
    for (const auto& [n, tresc] : pliki) {
        std::ofstream(f / n, std::ios::binary) << tresc;
        argumenty.push_back(n);
    }
    // Running inside the folder lets the members be named without a path. The arguments go as a
    // list, so an archive name with blanks or quotes needs no escaping.
    const auto wynik = platform::os::run_program("/usr/bin/arj", argumenty, f);
    EXPECT_TRUE(wynik && wynik->exit_code == 0);
    return f / nazwa;
}

// A second process attached to the file as long as it lives (the peer program, listening).
class Drugi_Program {
public:
    explicit Drugi_Program(const fs::path& plik)
    {
        proces_.start(MOXU_PEER_PROGRAM, {QString::fromStdString(program_folder().string()),
                                          QString::fromStdString(plik.string()), "listen", "NIKT", "60000"});
        // The word tells that the peer is attached and may arrive in pieces, so the output is
        // collected until it is found whole. Without this wait a restore could run before the
        // second attachment exists.
        EXPECT_TRUE(Czekaj([&] {
            proces_.waitForReadyRead(10);
            wyjscie_ += proces_.readAllStandardOutput().toStdString();
            return wyjscie_.find("listening") != std::string::npos;
        })) << wyjscie_;
    }
    ~Drugi_Program()
    {
        // Waiting after the kill makes sure the process, and with it its attachment, is gone
        // before the test goes on to open or swap the file.
        proces_.kill();
        proces_.waitForFinished();
    }

private:
    QProcess proces_;
    std::string wyjscie_;
};

// Starts each test with a running module and an activated window, a fixed clock, a program end
// that is only counted, and an empty list of shown boxes. druga stays the outside view on the
// database: what it reads has been committed.
class Kopia_Wbudowana : public Sturno_Wbudowany {
protected:
    void SetUp() override
    {
        Sturno_Wbudowany::SetUp();
        folder_bazy = folder / "MOXO_INTER";
        kopia = folder_bazy / "bazamoxo.abk";
        dm = Uruchom();
        okno = std::make_unique<TMainForm>(*dm);
        okno->FormActivate();
        // A finished restore ends the program; here that end only raises a counter, so the test
        // process lives on and can check how often it was asked for.
        okno->Ustaw_Koniec_Programu([this] { ++koniec; });
        okno->Kopia().Kopia().zegar = [] { return QDateTime(QDate(2025, 2, 1), QTime(7, 5)); };
        // Last, so that the login box is dropped and index 0 is the first box of the test itself.
        skrypt.Wyczysc_Pokazane();
    }
    void TearDown() override
    {
        // The window was built on *dm, so it goes first, and both go before the base class takes
        // down its part.
        okno.reset();
        dm.reset();
        Sturno_Wbudowany::TearDown();
    }

    std::string Bila() { return Tekst_Z(*druga, "select BILA from FJ_BAZA where LP = 1"); }
    // The marker of the restore tests: the row is added after the backup, so KOMUN_R counts 1
    // while the live database is in place and 0 once the backup has replaced it.
    void Dodaj_Komunikat() { Wykonaj_W(*druga, "insert into KOMUN_R (KONTO, NAZWA) values ('X', 'po kopii')"); }
    std::int64_t Komunikaty(db::Database& b) { return Liczba_Z(b, "select count(*) from KOMUN_R"); }
    // A backup made by the tab, answering Yes when an earlier one is there.
    void Kopiuj()
    {
        // The question about an earlier copy comes only when there is one, so the queued answers
        // have to follow: Yes and OK with a copy, OK alone without.
        if (fs::exists(kopia))
            skrypt.Tak();
        skrypt.Ok();
        ASSERT_TRUE(okno->Kopia().Kopia().Kopiuj());
        skrypt.Wyczysc_Pokazane();
    }
    void Ustaw_Archiwizator(const std::string& wartosc)
    {
        auto ini = core::Plik_Ini::Czytaj(folder / "setup.ini");
        ini.Ustaw("Programy", "arj", wartosc);
        ini.Zapisz(folder / "setup.ini");
    }
    // The embedded file is taken over exclusively by the swap: the test's own connection goes.
    void Odlacz_Druga()
    {
        // The null check allows a call when nothing is attached. Until Podlacz_Druga runs, Bila
        // and the other helpers that use druga must not be called.
        if (druga)
            druga->detach();
        druga.reset();
    }
    // Attaching anew opens whatever file now lies under the path, so after a swap druga sees the
    // restored database.
    void Podlacz_Druga() { druga = db::Database::attach(file_params(plik_bazy)); }

    fs::path folder_bazy;
    fs::path kopia;
    std::unique_ptr<admin_tool::TMainDm> dm;
    std::unique_ptr<TMainForm> okno;
    int koniec = 0;
};

// ---- Backup --------------------------------------------------------------------------------------

TEST_F(Kopia_Wbudowana, ABackupRunsUnderTheLockAndLeavesOnlyTheFinishedCopy)
{
    // The accounting program of this test process's lock folder, its setup.ini naming the database.
    core::Utworz_Plik_Ustawien(core::Plik_Ustawien::Setup, program_folder());
    core::Zapisz_Ustawienia(core::Plik_Ustawien::Setup, {{"sciezka", folder_bazy.string()}}, program_folder());

    std::string bila_w_trakcie, start_w_trakcie;
    auto* memo = okno->findChild<QPlainTextEdit*>("BuMemo");
    // The lock can only be seen while the backup runs, so the check hangs on the memo's text: the
    // handler is called in the middle of the run and holds it up until it returns.
    QObject::connect(memo, &QPlainTextEdit::textChanged, [&] {
        // Lets the body run once, on the first real line: clearing the memo gives an empty text
        // and is skipped, and a filled bila_w_trakcie ends later calls.
        if (!bila_w_trakcie.empty() || memo->toPlainText().isEmpty())
            return;
        bila_w_trakcie = Bila();
        QProcess p;
        // A start of the other program is tried while the backup stands still; it must be refused
        // with the archiving message.
        p.start(MOXU_START_PEER_PROGRAM,
                {QString::fromStdString(program_folder().string()), "ADMIN", QString::fromStdString(Haslo_Sturno), "cycles", "1"});
        p.waitForFinished(30000);
        start_w_trakcie = p.readAllStandardOutput().toStdString();
    });
    skrypt.Ok();
    okno->BackupBtnClick();
    fs::remove(program_folder() / "setup.ini");

    EXPECT_EQ(bila_w_trakcie, "T");
    EXPECT_EQ(start_w_trakcie.rfind("refused ", 0), 0u) << start_w_trakcie;
    EXPECT_NE(start_w_trakcie.find("Trwa archiwizacja danych"), std::string::npos) << start_w_trakcie;
    EXPECT_NE(Memo(*okno).find("FJ_BAZA"), std::string::npos);
    ASSERT_EQ(skrypt.Pokazane().size(), 1u) << "no question without an earlier copy";
    EXPECT_EQ(skrypt.Pokazane()[0], (core::Pokazany_Komunikat{Rodzaj_Komunikatu::Informacja, "Sturno",
                                                               "Kopiowanie Bazy zakończono pomyślnie ..."}));
    EXPECT_TRUE(fs::is_regular_file(kopia));
    // The backup is written under this second name and renamed at the end, so nothing of it may
    // remain.
    EXPECT_FALSE(fs::exists(folder_bazy / "bazamoxo.abk.nowa"));
    EXPECT_EQ(Bila(), "N");
    EXPECT_EQ(Etykieta(*okno), "NIE");
    EXPECT_EQ(Kolor_Etykiety(*okno), QColor(Qt::black));

    // The copy restores to the same rows.
    const fs::path odtworzona = fresh_folder("odtw") / "x.adb";
    db::Services(db::ServiceParams{}).restore(kopia.string(), odtworzona.string());
    auto b = db::Database::attach(file_params(odtworzona));
    for (const char* t : {"FJ_BAZA", "KOMUN_R", "FJ_ZPLK", "FJ_OBR"})
        EXPECT_EQ(Liczba_Z(*b, std::string("select count(*) from ") + t),
                  Liczba_Z(*druga, std::string("select count(*) from ") + t))
            << t;
    b->detach();
}

TEST_F(Kopia_Wbudowana, AnEarlierCopyIsReplacedOnlyAfterTheQuestion)
{
    Kopiuj();
    const std::string przed = Bajty(kopia);
    const std::string memo_przed = Memo(*okno);
    // The extra row makes the second copy differ from the first: it is missing from the old copy
    // and must count 1 in the new one.
    Dodaj_Komunikat();

    skrypt.Nie();
    EXPECT_FALSE(okno->Kopia().Kopia().Kopiuj());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    const auto& pytanie = skrypt.Pokazane()[0];
    EXPECT_EQ(pytanie.rodzaj, Rodzaj_Komunikatu::Pytanie);
    EXPECT_EQ(pytanie.tytul, "Ważne Pytanie");
    const std::string czas =
        QFileInfo(QString::fromStdString(kopia.string())).lastModified().toString("yyyy-MM-dd HH:mm").toStdString();
    EXPECT_EQ(pytanie.tekst, "Plik kopii " + kopia.string() + " z dnia " + czas +
                                 " zostanie zastąpiony nową kopią.\r\rCzy kontynuować ?");
    // With No as the default, confirming by habit keeps the earlier copy.
    EXPECT_EQ(skrypt.Domyslne_Przyciski().back(), core::Domyslny_Przycisk::Nie);
    EXPECT_EQ(Bajty(kopia), przed);
    EXPECT_EQ(Memo(*okno), memo_przed);
    EXPECT_EQ(Bila(), "N");

    Kopiuj();
    EXPECT_NE(Bajty(kopia), przed);
    const fs::path odtworzona = fresh_folder("odtw") / "x.adb";
    db::Services(db::ServiceParams{}).restore(kopia.string(), odtworzona.string());
    auto b = db::Database::attach(file_params(odtworzona));
    EXPECT_EQ(Komunikaty(*b), 1);
    b->detach();
}

TEST_F(Kopia_Wbudowana, AFailedBackupKeepsTheEarlierCopyAndTheLock)
{
    Kopiuj();
    const std::string przed = Bajty(kopia);
    // A folder under the temporary name stops the service from writing there, so the run fails
    // after the question and before the earlier copy could be replaced.
    fs::create_directory(folder_bazy / "bazamoxo.abk.nowa");

    skrypt.Tak().Ok();
    EXPECT_FALSE(okno->Kopia().Kopia().Kopiuj());
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].rodzaj, Rodzaj_Komunikatu::Blad_Bazy);
    const std::string& blad = skrypt.Pokazane()[1].tekst;
    EXPECT_NE(blad.find("\r\r" + std::string(admin_tool::Tekst_Blokady_Pozostaje)), std::string::npos) << blad;
    EXPECT_EQ(Bajty(kopia), przed);
    EXPECT_TRUE(fs::is_directory(folder_bazy / "bazamoxo.abk.nowa")) << "what was in the way is the administrator's";
    // After a failure the lock stays set, in the row and in the window, and the message says so.
    // The next successful backup clears it, although it found BILA already at 'T'.
    EXPECT_EQ(Bila(), "T");
    EXPECT_EQ(Etykieta(*okno), "TAK");
    EXPECT_EQ(Kolor_Etykiety(*okno), QColor(Qt::red));

    fs::remove(folder_bazy / "bazamoxo.abk.nowa");
    skrypt.Wyczysc_Pokazane();
    Kopiuj();
    EXPECT_EQ(Bila(), "N");
    EXPECT_EQ(Etykieta(*okno), "NIE");
}

// ---- Restore -------------------------------------------------------------------------------------

TEST_F(Kopia_Wbudowana, WithoutABackupOrWithNoNothingIsRestored)
{
    okno->RestoreBtnClick();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u) << "no question";
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Brak pliku kopii " + kopia.string() + " ... !!!");
    EXPECT_EQ(Bila(), "N");

    Kopiuj();
    Dodaj_Komunikat();
    skrypt.Nie();
    EXPECT_FALSE(okno->Kopia().Kopia().Odtworz());
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    const std::string czas =
        QFileInfo(QString::fromStdString(kopia.string())).lastModified().toString("yyyy-MM-dd HH:mm").toStdString();
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Odtworzenie zastąpi bazę danych " + plik_bazy.string() + " danymi z kopii " +
                                              kopia.string() + " z dnia " + czas + ".\r\rCzy napewno odtworzyć bazę ?");
    EXPECT_EQ(skrypt.Domyslne_Przyciski().back(), core::Domyslny_Przycisk::Nie);
    EXPECT_EQ(Bila(), "N");
    EXPECT_EQ(Komunikaty(*druga), 1);
    EXPECT_EQ(koniec, 0);
}

TEST_F(Kopia_Wbudowana, AnotherProgramAttachedRefusesTheRestore)
{
    Kopiuj();
    Dodaj_Komunikat();
    // The test's own attachment would also count as another user. With it gone, the list below
    // holds just two entries: the tool and the peer.
    Odlacz_Druga();
    const ino_t wezel = Wezel(plik_bazy);
    {
        Drugi_Program peer(plik_bazy);
        std::vector<admin_tool::Polaczenie_Bazy> lista;
        okno->Operacje().Wykonaj([&](db::Transaction& tr, admin_tool::Postep_Operacji&) {
            lista = admin_tool::Polaczenia_Bazy::Czytaj(tr);
        });
        ASSERT_EQ(lista.size(), 2u);
        EXPECT_EQ(std::count_if(lista.begin(), lista.end(), [](const auto& p) { return p.wlasne; }), 1);
        // Both attachments come as SYSDBA, so the user name cannot tell them apart; only wlasne
        // can.
        for (const auto& p : lista)
            EXPECT_EQ(p.uzytkownik, "SYSDBA");

        skrypt.Tak();
        EXPECT_FALSE(okno->Kopia().Kopia().Odtworz());
    }
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].tekst, core::Komunikat_Blokady);
    EXPECT_EQ(Wezel(plik_bazy), wezel);
    EXPECT_FALSE(fs::exists(plik_bazy.string() + ".odtw"));
    Podlacz_Druga();
    EXPECT_EQ(Komunikaty(*druga), 1) << "the live database stays";
    EXPECT_EQ(Bila(), "N");
    EXPECT_EQ(koniec, 0);

    // The same when the other program comes only after the restore service ended.
    Odlacz_Druga();
    skrypt.Wyczysc_Pokazane();
    std::unique_ptr<Drugi_Program> spozniony;
    // The hook runs after the service has finished and before the swap. A peer that attaches in
    // this gap must still be found, so one check at the beginning would not do.
    okno->Kopia().Kopia().po_usludze_odtwarzania = [&] { spozniony = std::make_unique<Drugi_Program>(plik_bazy); };
    skrypt.Tak();
    EXPECT_FALSE(okno->Kopia().Kopia().Odtworz());
    spozniony.reset();
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    EXPECT_EQ(skrypt.Pokazane()[1].tekst, core::Komunikat_Blokady);
    EXPECT_FALSE(fs::exists(plik_bazy.string() + ".odtw"));
    EXPECT_EQ(Wezel(plik_bazy), wezel);
    Podlacz_Druga();
    EXPECT_EQ(Komunikaty(*druga), 1);
    EXPECT_EQ(Bila(), "N");
    EXPECT_TRUE(dm->Polaczona());
}

TEST_F(Kopia_Wbudowana, ARestoreSwapsTheDatabaseKeepsAnArchiveAndEndsTheProgram)
{
    Kopiuj();
    const std::string bajty_kopii = Bajty(kopia);
    const auto liczba = [&](const char* t) { return Liczba_Z(*druga, std::string("select count(*) from ") + t); };
    const auto zplk = liczba("FJ_ZPLK");
    Dodaj_Komunikat();
    Odlacz_Druga();

    skrypt.Tak().Ok().Ok();
    EXPECT_TRUE(okno->Kopia().Kopia().Odtworz());
    EXPECT_TRUE(skrypt.Bledy().empty());
    ASSERT_EQ(skrypt.Pokazane().size(), 3u);
    EXPECT_EQ(skrypt.Pokazane()[1].tekst, "Odtwarzanie Bazy zakończono pomyślnie ...");
    EXPECT_EQ(skrypt.Pokazane()[2], (core::Pokazany_Komunikat{Rodzaj_Komunikatu::Informacja, "Sturno",
                                                               "Powstał dodatkowy plik kopii o nazwie 25020107.arj\r\r" + Uwaga}));
    EXPECT_EQ(koniec, 1);
    EXPECT_FALSE(fs::exists(plik_bazy.string() + ".odtw"));
    EXPECT_NE(Memo(*okno).find("FJ_BAZA"), std::string::npos);
    EXPECT_EQ(core::Plik_Ini::Czytaj(folder / "setup.ini").Wartosc("Ogolne", "sciezka", "?"), folder_bazy.string())
        << "the window closed and wrote its settings";

    Podlacz_Druga();
    EXPECT_EQ(Komunikaty(*druga), 0) << "the row added after the backup is gone";
    EXPECT_EQ(liczba("FJ_ZPLK"), zplk);
    // The backup was made while BILA was 'T', so the restored rows bring the lock with them;
    // reading 'N' here shows that the restore clears it.
    EXPECT_EQ(Bila(), "N");

    // The archive holds the backup that was restored.
    ASSERT_TRUE(fs::is_regular_file(folder_bazy / "25020107.arj"));
    const fs::path gdzie = fresh_folder("rozpakowane");
    const auto wynik = platform::os::run_program("/usr/bin/arj", {"e", "-y", "-i", (folder_bazy / "25020107.arj").string()}, gdzie);
    ASSERT_TRUE(wynik);
    EXPECT_EQ(wynik->exit_code, 0);
    EXPECT_EQ(Bajty(gdzie / "bazamoxo.abk"), bajty_kopii);

    // A second restore within the hour keeps the first archive and makes its own.
    const std::string pierwsze = Bajty(folder_bazy / "25020107.arj");
    Odlacz_Druga();
    // The first module's own attachment must go too, since a restore is refused while another one
    // exists.
    dm->zamknij();
    auto dm2 = Uruchom();
    TMainForm okno2(*dm2);
    okno2.FormActivate();
    okno2.Ustaw_Koniec_Programu([&] { ++koniec; });
    // 07:55 lies in the same hour as 07:05, so the stamp is again 25020107. That name is taken,
    // and the archive becomes 25020107_2.arj.
    okno2.Kopia().Kopia().zegar = [] { return QDateTime(QDate(2025, 2, 1), QTime(7, 55)); };
    skrypt.Wyczysc_Pokazane();
    skrypt.Tak().Ok().Ok();
    EXPECT_TRUE(okno2.Kopia().Kopia().Odtworz());
    ASSERT_EQ(skrypt.Pokazane().size(), 3u);
    EXPECT_EQ(skrypt.Pokazane()[2].tekst, "Powstał dodatkowy plik kopii o nazwie 25020107_2.arj\r\r" + Uwaga);
    EXPECT_TRUE(fs::is_regular_file(folder_bazy / "25020107_2.arj"));
    EXPECT_EQ(Bajty(folder_bazy / "25020107.arj"), pierwsze);
    EXPECT_EQ(koniec, 2);
    Podlacz_Druga();
}

TEST_F(Kopia_Wbudowana, ADamagedBackupLeavesTheLiveDatabaseAndTheLock)
{
    Kopiuj();
    Dodaj_Komunikat();
    // Half a backup still exists as a file, so the run gets past the question and the lock, and
    // fails in the service.
    fs::resize_file(kopia, fs::file_size(kopia) / 2);
    Odlacz_Druga();
    const ino_t wezel = Wezel(plik_bazy);

    skrypt.Tak().Ok();
    EXPECT_FALSE(okno->Kopia().Kopia().Odtworz());
    ASSERT_EQ(skrypt.Pokazane().size(), 2u);
    const std::string& blad = skrypt.Pokazane()[1].tekst;
    EXPECT_NE(blad.find("\r\r" + std::string(admin_tool::Tekst_Blokady_Pozostaje)), std::string::npos) << blad;
    EXPECT_EQ(Wezel(plik_bazy), wezel);
    EXPECT_FALSE(fs::exists(plik_bazy.string() + ".odtw"));
    // The archive is made only after a successful swap, so a failed restore leaves none.
    EXPECT_TRUE(Pliki(folder_bazy).count("25020107.arj") == 0);
    EXPECT_EQ(koniec, 0);
    EXPECT_TRUE(dm->Polaczona());
    EXPECT_EQ(Etykieta(*okno), "TAK");
    Podlacz_Druga();
    EXPECT_EQ(Komunikaty(*druga), 1);
    EXPECT_EQ(Bila(), "T");
}

TEST_F(Kopia_Wbudowana, TheArchiversFailureIsToldAndOnlyAnAbsoluteProgramStarts)
{
    Kopiuj();
    Dodaj_Komunikat();
    const fs::path skrypt_arj = folder / "zly_arj.sh";
    // The stream closes with the statement, so the script is complete on disk before it is made
    // executable and run. Its exit code 3 returns as "kod 3" in the message.
    std::ofstream(skrypt_arj) << "#!/bin/sh\nexit 3\n";
    fs::permissions(skrypt_arj, fs::perms::owner_all);
    Ustaw_Archiwizator(skrypt_arj.string());
    Odlacz_Druga();

    skrypt.Tak().Ok().Ok();
    // The archiver runs after the swap, so its failure costs the archive alone: the result is
    // still true and the program still ends.
    EXPECT_TRUE(okno->Kopia().Kopia().Odtworz());
    ASSERT_EQ(skrypt.Pokazane().size(), 3u);
    EXPECT_EQ(skrypt.Pokazane()[2], (core::Pokazany_Komunikat{Rodzaj_Komunikatu::Blad, "Sturno",
                                                               "Nie utworzono dodatkowego pliku kopii 25020107.arj (ARJ: kod 3) ... !!!\r\r" + Uwaga}));
    EXPECT_EQ(koniec, 1);
    Podlacz_Druga();
    EXPECT_EQ(Komunikaty(*druga), 0) << "restored all the same";

    // A name to be looked for, or a missing program: nothing starts, not even an "arj" of the
    // working folder.
    const fs::path slad = folder / "uruchomiono";
    // If this script were ever started it would create slad. It sits in the database folder under
    // the bare name "arj", where a lookup by name in the working folder would find it.
    std::ofstream(folder_bazy / "arj") << "#!/bin/sh\ntouch " + slad.string() + "\n";
    fs::permissions(folder_bazy / "arj", fs::perms::owner_all);
    dm->zamknij();
    // First a bare name, then an absolute path with no file behind it. Both must be refused before
    // a process starts, and both restores still succeed, so koniec goes from 1 to 3.
    for (const std::string& wartosc : {std::string("arj"), (folder / "nie ma arj").string()}) {
        SCOPED_TRACE(wartosc);
        Ustaw_Archiwizator(wartosc);
        Odlacz_Druga();
        auto dm2 = Uruchom();
        TMainForm okno2(*dm2);
        okno2.FormActivate();
        okno2.Ustaw_Koniec_Programu([&] { ++koniec; });
        skrypt.Wyczysc_Pokazane();
        skrypt.Tak().Ok().Ok().Ok();
        EXPECT_TRUE(okno2.Kopia().Kopia().Odtworz());
        ASSERT_EQ(skrypt.Pokazane().size(), 4u);
        EXPECT_EQ(skrypt.Pokazane()[2].tekst, admin_tool::Komunikat_Brak_Archiwizatora);
        EXPECT_EQ(skrypt.Pokazane()[3].tekst, Uwaga);
        EXPECT_FALSE(fs::exists(slad));
        Podlacz_Druga();
    }
    EXPECT_EQ(koniec, 3);
}

// ---- Unpack --------------------------------------------------------------------------------------

TEST_F(Kopia_Wbudowana, AnUnpackLandsOnlyTheBackupFile)
{
    auto* edit9 = okno->findChild<QLineEdit*>("Edit9");
    // Blanks alone count as no choice.
    edit9->setText("   ");
    okno->Button13Click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0], (core::Pokazany_Komunikat{
                                        Rodzaj_Komunikatu::Ostrzezenie, "Sturno",
                                        "Brak wybranego pliku do rozpakowania ...skorzystaj z przycisku   [Wybór pliku]"}));
    EXPECT_EQ(Memo(*okno), "");

    const std::string baza_przed = Bajty(plik_bazy);
    for (const std::string& nazwa : {std::string("stare.arj"), std::string("ar chiwum 'x'.arj")}) {
        SCOPED_TRACE(nazwa);
        // Without an earlier copy no question comes, so one OK is enough. The listing is taken
        // after this removal, and bazamoxo.abk is later erased from the new one, so that both can
        // be compared directly.
        fs::remove(kopia);
        const auto przed = Pliki(folder_bazy);
        // The archive also carries a Bazamoxo.adb. Unpacking it straight into the folder would
        // overwrite the live database, so its bytes are compared below.
        const fs::path archiwum = Zrob_Archiwum(nazwa, {{"bazamoxo.abk", "kopia " + nazwa}, {"Bazamoxo.adb", "obca baza"}});
        edit9->setText(QString::fromStdString(archiwum.string()));
        skrypt.Wyczysc_Pokazane();
        skrypt.Ok();
        okno->Button13Click();
        EXPECT_EQ(Bajty(kopia), "kopia " + nazwa);
        EXPECT_EQ(Bajty(plik_bazy), baza_przed);
        auto po = Pliki(folder_bazy);
        po.erase("bazamoxo.abk");
        EXPECT_EQ(po, przed) << "no other file and no temporary folder";
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Informacja);
    }

    // With a backup in the folder: the question names the archive; No keeps the backup.
    const fs::path nowsze = Zrob_Archiwum("nowsze.arj", {{"BAZAMOXO.ABK", "nowsza kopia"}});
    edit9->setText(QString::fromStdString(nowsze.string()));
    skrypt.Wyczysc_Pokazane();
    skrypt.Nie();
    okno->Button13Click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Pytanie);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find(nowsze.string()), std::string::npos);
    EXPECT_NE(skrypt.Pokazane()[0].tekst.find("Plik kopii " + kopia.string()), std::string::npos);
    EXPECT_EQ(skrypt.Domyslne_Przyciski().back(), core::Domyslny_Przycisk::Nie);
    EXPECT_EQ(Bajty(kopia), "kopia ar chiwum 'x'.arj");
    skrypt.Tak().Ok();
    okno->Button13Click();
    EXPECT_EQ(Bajty(kopia), "nowsza kopia");
    EXPECT_EQ(Pliki(folder_bazy).count("BAZAMOXO.ABK"), 0u);
}

TEST_F(Kopia_Wbudowana, AnArchiveWithoutTheBackupOrNoArchiveAtAllChangesNothing)
{
    std::ofstream(kopia) << "obecna";
    const auto przed = Pliki(folder_bazy);
    auto* edit9 = okno->findChild<QLineEdit*>("Edit9");

    const fs::path opis = Zrob_Archiwum("opis.arj", {{"opis.txt", "tekst"}});
    edit9->setText(QString::fromStdString(opis.string()));
    // Only OK is queued although a copy exists: the archive is examined before the question about
    // replacing the copy, so an unsuitable archive ends without it.
    skrypt.Ok();
    okno->Button13Click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, "Archiwum " + opis.string() + " nie zawiera pliku bazamoxo.abk ... !!!");

    const fs::path zly = fresh_folder("zly") / "zly.arj";
    std::string losowe(100, '\0');
    // A fixed formula gives the same bytes in each run: 11, 84, 157, 230, then 303 % 251 = 52.
    // Values stay below 251 and fit a byte.
    for (std::size_t i = 0; i < losowe.size(); ++i)
        losowe[i] = char((i * 73 + 11) % 251);
    std::ofstream(zly, std::ios::binary) << losowe;
    edit9->setText(QString::fromStdString(zly.string()));
    skrypt.Wyczysc_Pokazane();
    skrypt.Ok();
    okno->Button13Click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Blad);
    // Only the beginning is compared, up to "kod ", because the number is the archiver's own exit
    // code.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst.rfind("Nie można rozpakować archiwum " + zly.string() + " (ARJ: kod ", 0), 0u)
        << skrypt.Pokazane()[0].tekst;
    EXPECT_EQ(Bajty(kopia), "obecna");
    EXPECT_EQ(Pliki(folder_bazy), przed);
}

TEST_F(Kopia_Wbudowana, TheChooserOpensInTheDatabaseFolderAndACancelKeepsThePath)
{
    auto* edit9 = okno->findChild<QLineEdit*>("Edit9");
    skrypt.Anuluj_Wybor_Pliku();
    okno->Button14Click();
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Wybor_Pliku_Otwarcia);
    // A file chooser is recorded like a box, with the folder it opens in as its text.
    EXPECT_EQ(skrypt.Pokazane()[0].tekst, folder_bazy.string());
    EXPECT_EQ(edit9->text(), "");

    const std::string wybrany = (folder_bazy / "25020107.arj").string();
    std::ofstream(wybrany) << "archiwum";
    skrypt.Wybierz_Plik(wybrany);
    okno->Button14Click();
    EXPECT_EQ(edit9->text().toStdString(), wybrany);
    // Cancelling is tried twice, on an empty field and here on a filled one, because a cancel that
    // returned an empty path would only be noticed now.
    skrypt.Anuluj_Wybor_Pliku();
    okno->Button14Click();
    EXPECT_EQ(edit9->text().toStdString(), wybrany);
}

// ---- The tab -------------------------------------------------------------------------------------

TEST_F(Kopia_Wbudowana, TheTabShowsItsNamedControlsAndTheLocksTwoColours)
{
    const struct {
        const char* nazwa;
        const char* tekst;
        const char* podpowiedz;
    } przyciski[] = {
        {"BackupBtn", "Kopiowanie Bazy", "Tworzenie kopii danych programu MOXO na wypadek awarii"},
        {"RestoreBtn", "Odtwarzanie Bazy", "Odtwarzanie danych księgowych z kopii w wypadku awarii"},
        {"Button14", "&Wybór pliku Archiwum", "Wybór pliku archiwalnego dla potrzeb odzyskiwania danych"},
        {"Button13", "S&tart Dearchiwizacja", "Rozpoczęcie odtworzania danych płacowych z Archiwum"},
    };
    QWidget* strona = okno->Strona("BackupTab");
    for (const auto& p : przyciski) {
        auto* b = strona->findChild<QPushButton*>(p.nazwa);
        ASSERT_TRUE(b) << p.nazwa;
        EXPECT_EQ(b->text(), QString::fromUtf8(p.tekst));
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(p.podpowiedz));
    }
    auto* memo = strona->findChild<QPlainTextEdit*>("BuMemo");
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto* grupa = strona->findChild<QGroupBox*>("GroupBox2");
    ASSERT_TRUE(grupa);
    EXPECT_EQ(grupa->title(), QString::fromUtf8("Dearchiwizacja Danych"));
    EXPECT_TRUE(grupa->findChild<QLineEdit*>("Edit9"));
    bool etykieta = false;
    for (auto* l : grupa->findChildren<QLabel*>())
        etykieta = etykieta || l->text() == "Nazwa pliku\nArchiwum";
    EXPECT_TRUE(etykieta);
    okno->show();
    // Called directly, with no change to the lock row. Setting the lock and then clearing it shows
    // that the red does not stick.
    okno->Pokaz_Blokade(true);
    EXPECT_EQ(Etykieta(*okno), "TAK");
    EXPECT_EQ(Kolor_Etykiety(*okno), QColor(Qt::red));
    okno->Pokaz_Blokade(false);
    EXPECT_EQ(Etykieta(*okno), "NIE");
    EXPECT_EQ(Kolor_Etykiety(*okno), QColor(Qt::black));
}

}  // namespace
}  // namespace tests
