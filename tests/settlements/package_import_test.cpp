// The package import TForm83 on a real embedded database with the two package files in the
// program folder's `paczki`: a line of each file written by hand as bytes, the others by the
// exchange-file codec. The ranges replace packages whole (orphan transfers included), refusals
// leave the packages, the transfers and both staging tables as they were, an update conflict with
// another operator runs the import again, the preview writes nothing, and the window is reached
// from the package list.
#include "core/exchange_records.h"
#include "core/modal_dialog.h"
#include "layout_guard.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "settlement_fixture.h"
#include "settlements/package_import.h"
#include "settlements/tform79.h"
#include "settlements/tform83.h"
#include "test_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <thread>

namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
namespace text = platform::text;
using core::Rodzaj_Komunikatu;
using platform::Money;
using registration::Wynik_Importu;
using settlements_tests::Wykonaj;

// "<n>" stands for n blanks; the text is then Windows-1250.
std::string Wzorzec(std::string_view s)
{
    // Blanks are counted in characters before the text is encoded. Windows-1250 gives every
    // character one byte, so the widths also hold as byte widths, even with Polish letters. "3<4>"
    // gives "3" and four blanks, a field of 5 bytes.
    std::string w;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            // A "<" without its ">" or without a number between them is not handled, so patterns
            // must be well formed. After the jump to k, the loop's own increment steps over the
            // ">".
            const std::size_t k = s.find('>', i);
            w.append(std::size_t(std::stoi(std::string(s.substr(i + 1, k - i - 1)))), ' ');
            i = k;
        } else {
            w += s[i];
        }
    }
    return text::encode(w, text::CodePage::Windows1250);
}

// Package 3 and its transfer 1, as the administration tool writes them.
const std::string Linia_Paczki_3 =
    Wzorzec("3<4>Wypłaty marzec<26>Wynagrodzenia<37><50>1<14>Jan Nowak<21>2024-03-012024-03-15N") + "\r\n";
// The amount is written as "1500.5" and three blanks, so it fills its 9 bytes with a single
// decimal. Reading it back as 1500.50 in Linie_Zapisane_Recznie shows that the second decimal is
// not needed in the file. The fields before it add up to 408 bytes, the offset that the refusal
// cases use as Kwota.
const std::string Linia_Przelewu_3_1 =
    Wzorzec("3<4>1<2>GMINA TESTOWA<47>ul. Długa 1<19>20-950 Lublin<17><40>11102030405060708090101112<14>"
            "201/00001 ALFA SP. Z O.O.<35>ul. Polna 5<19>20-001 Lublin<17>Bank Beta S.A.<26>"
            "22114020040000310276543210<14>1500.5<3>FV/12/2024 zapłata<82>2024-03-15") +
    "\r\n";

// Fields not set here keep whatever a new record of the layout holds. As the codec itself writes
// these lines, a mistake in its layout could go unnoticed in them; the hand-written package 3 and
// its transfer 1 are the check on the bytes.
std::string Linia_Paczki(int kod, const char* nazwa)
{
    core::Rekord r(core::Uklad_Pliku(core::Uklad::PACZ));
    r.Ustaw("KOD", kod).Ustaw("NAZWA", nazwa).Ustaw("numer", "1").Ustaw("autor", "Anna Kowal");
    r.Ustaw("dataP", QDate(2024, 2, 1)).Ustaw("termin", QDate(2024, 2, 10)).Ustaw("zmiana", "T");
    return core::Koduj_Rekord(r);
}

// The pair (kodp, kodpp) is the key of the transfer. The function does not look at whether package
// kodp exists, which lets the tests write transfers without a package line, such as (5,2) and
// (9,1).
std::string Linia_Przelewu(int kodp, int kodpp, const char* kwota)
{
    core::Rekord r(core::Uklad_Pliku(core::Uklad::PACZP));
    r.Ustaw("KODP", kodp).Ustaw("KODPP", kodpp).Ustaw("NAZWA2", "BETA").Ustaw("KWOTA", Money::from_text(kwota));
    r.Ustaw("OPIS", "Import").Ustaw("dataPP", QDate(2024, 2, 10));
    return core::Koduj_Rekord(r);
}

fs::path Folder_Paczek()
{
    return platform::os::program_folder() / "paczki";
}

// The files of the main case, line by line; a test changes a line before writing them.
struct Pliki {
    std::vector<std::string> paczki = {Linia_Paczki(1, "Nowa 1"), Linia_Paczki(2, "Nowa 2"), Linia_Paczki_3,
                                       Linia_Paczki(4, "Nowa 4"), Linia_Paczki(6, "Nowa 6")};
    // Package 2 has no transfer here, and (9,1) belongs to a package that neither the package file
    // nor the database has. Adding, removing or reordering lines shifts the line numbers expected
    // in the refusals and the count of 8 expected in the staging table.
    std::vector<std::string> przelewy = {Linia_Przelewu(1, 1, "100.00"), Linia_Przelewu_3_1,
                                         Linia_Przelewu(4, 1, "400.00"), Linia_Przelewu(4, 2, "401.00"),
                                         Linia_Przelewu(4, 3, "402.00"), Linia_Przelewu(5, 2, "502.00"),
                                         Linia_Przelewu(6, 1, "600.00"), Linia_Przelewu(9, 1, "900.00")};
    // False leaves the file out altogether. An empty list with the flag still true writes a file
    // of zero bytes, which the import treats differently: a missing file is refused, an empty one
    // is accepted.
    bool z_paczkami = true, z_przelewami = true;
    std::string nazwa_paczek = "PACZKA.TXT", nazwa_przelewow = "PACZKAP.TXT";

    void Zapisz() const
    {
        // The folder is emptied first, so a file from an earlier case cannot stay beside the new
        // ones. Without this, a case with a missing file or with lower-case names would still find
        // the old PACZKA.TXT that SetUp wrote.
        fs::remove_all(Folder_Paczek());
        fs::create_directories(Folder_Paczek());
        auto zapisz = [](const std::string& nazwa, const std::vector<std::string>& linie) {
            // Binary mode keeps the bytes as they are, with no change of line ends on Windows.
            // Nothing is added between the lines either, so each string has to bring its own line
            // end.
            std::ofstream f(Folder_Paczek() / nazwa, std::ios::binary);
            for (const auto& l : linie)
                f << l;
        };
        if (z_paczkami)
            zapisz(nazwa_paczek, paczki);
        if (z_przelewami)
            zapisz(nazwa_przelewow, przelewy);
    }
};

void Esc(QWidget* okno)
{
    // The event goes straight to the window and is handled before sendEvent returns, so a caller
    // can check the visibility on the next line without running an event loop.
    QKeyEvent nacisk(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(okno, &nacisk);
}

class Import_Paczek : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The schema file is made anew on each call of SetUp. Tests with many cases call TearDown
        // and SetUp themselves to give each case the same starting rows.
        plik = tests::schema_database_file();
        baza = db::Database::attach(tests::file_params(plik));
        // "N" leaves the sounds on, and "T" turns them off, as the end of
        // Kroki_Dzwiek_I_Podglad_Po_Imporcie checks.
        stan.Obro = "N";
        stan.Nazwa_Operatora = "Jan Nowak";
        for (int kod : {1, 2, 3, 5, 6})
            Wykonaj(*baza, "insert into PACZKA (KOD, NAZWA) values (?, ?)", {kod, "Stara " + std::to_string(kod)});
        // The transfers of 4 and 7 have no package. Those of 4 have the keys (4,1) and (4,2),
        // which the file also brings, so an import that deleted only the transfers of existing
        // packages would hit a duplicate key. The amounts follow the keys, 32.00 for (3,2), so an
        // old row is easy to tell in a dump.
        const std::tuple<int, int, const char*> przelewy[] = {
            {1, 1, "10.00"}, {2, 1, "20.00"}, {3, 1, "31.00"}, {3, 2, "32.00"}, {3, 3, "33.00"},
            {4, 1, "41.00"}, {4, 2, "42.00"}, {5, 1, "51.00"}, {6, 1, "61.00"}, {7, 1, "71.00"}};
        for (auto [kodp, kodpp, kwota] : przelewy)
            Wykonaj(*baza, "insert into PRZELEWY (KODP, KODPP, NAZWA2, KWOTA) values (?, ?, 'STARY', ?)",
                    {kodp, kodpp, Money::from_text(kwota)});
        pliki.Zapisz();
    }
    void TearDown() override
    {
        // The window was built on *baza, so it has to go before the database does. The declaration
        // order of the members gives the same order when the fixture itself is destroyed.
        okno.reset();
        baza.reset();
        fs::remove_all(Folder_Paczek());
    }

    void Otworz()
    {
        // Showing the window for the first time runs the preview, which reads both files and may
        // open a message box. A test that expects such a box must have a Skrypt with an answer
        // ready before this call.
        okno = std::make_unique<settlements::TForm83>(*baza, stan);
        okno->show();
    }
    template <typename T = QWidget>
    T* K(const char* nazwa) const
    {
        // The result is null when no child has this name and type, and the helpers below use it
        // unchecked.
        return okno->findChild<T*>(QString::fromUtf8(nazwa));
    }
    std::string Tekst(const char* etykieta) const { return K<QLabel>(etykieta)->text().toStdString(); }
    registration::Rezultat_Importu Importuj(const char* od, const char* do_)
    {
        // The range goes in as text through the two edit fields, so empty and zero values pass
        // through the window's own checks as if typed. The import is then called directly instead
        // of through the button, which gives the test the result object.
        K<QLineEdit>("MaskEdit5")->setText(od);
        K<QLineEdit>("MaskEdit1")->setText(do_);
        return okno->Importuj_Paczki();
    }

    // Every row of the query, its columns joined by "|" (texts trimmed, amounts with two decimals).
    std::string Zrzut(const std::string& sql) const
    {
        // Each dump runs in a transaction of its own on the fixture's connection, so it shows only
        // committed data from other transactions. A null becomes "<null>" and a blank text becomes
        // nothing, so the two can be told apart in the expected strings.
        db::Transaction tr(*baza);
        auto c = tr.query(sql);
        std::string w;
        while (c.next()) {
            if (!w.empty())
                w += "; ";
            for (int i = 0; i < c.column_count(); ++i) {
                const db::Field f = c[i];
                if (i)
                    w += "|";
                if (f.is_null()) {
                    w += "<null>";
                    continue;
                }
                // Only texts are trimmed. A column whose trailing blanks matter has to be wrapped
                // in the query itself, as with '[' || OPIS2 || ']' in the first test.
                switch (c.column_info(i).kind) {
                case db::ColumnKind::Integer: w += std::to_string(f.integer()); break;
                case db::ColumnKind::Money: w += f.money().two_decimals(); break;
                case db::ColumnKind::Date: w += f.date().toString(Qt::ISODate).toStdString(); break;
                default: w += text::trim_right(f.text()); break;
                }
            }
        }
        c.close();
        tr.commit();
        return w;
    }
    std::string Paczki() const { return Zrzut("select KOD, NAZWA from PACZKA order by KOD"); }
    std::string Przelewy() const { return Zrzut("select KODP, KODPP, KWOTA from PRZELEWY order by KODP, KODPP"); }
    std::string Wszystko() const
    {
        // The dump takes all columns of the two live tables and the two staging tables in key
        // order, so comparing two such strings finds a change in any row or column of the four.
        return Zrzut("select * from PACZKA order by KOD") + "\n" + Zrzut("select * from PRZELEWY order by KODP, KODPP") +
               "\n" + Zrzut("select * from IMPORT_PA order by KOD") + "\n" +
               Zrzut("select * from IMPORT_PP order by KODP, KODPP");
    }

    fs::path plik;
    std::unique_ptr<db::Database> baza;
    core::Stan_Wspolny stan;
    Pliki pliki;
    std::unique_ptr<settlements::TForm83> okno;
};

// These two strings repeat the rows that SetUp inserts and must change together with them.
const char* const Przed_Paczki = "1|Stara 1; 2|Stara 2; 3|Stara 3; 5|Stara 5; 6|Stara 6";
const char* const Przed_Przelewy = "1|1|10.00; 2|1|20.00; 3|1|31.00; 3|2|32.00; 3|3|33.00; 4|1|41.00; 4|2|42.00; "
                                   "5|1|51.00; 6|1|61.00; 7|1|71.00";

// ---- The bytes of a hand-written line --------------------------------------------------------

TEST_F(Import_Paczek, Linie_Zapisane_Recznie)
{
    // The sizes count the line end: 211 + 2 bytes for a package and 527 + 2 for a transfer.
    // Stopping here on a wrong pattern keeps a typing error in the test from looking like a fault
    // of the import.
    ASSERT_EQ(Linia_Paczki_3.size(), 213u);
    ASSERT_EQ(Linia_Przelewu_3_1.size(), 529u);
    ASSERT_EQ(Linia_Paczki_3[8], '\xb3');  // "ł" in Windows-1250
    settlements_tests::Skrypt skrypt;
    Otworz();
    skrypt.Ok();
    ASSERT_EQ(Importuj("3", "3").wynik, Wynik_Importu::Zaimportowany);
    EXPECT_EQ(Zrzut("select KOD, NAZWA, OPIS1, '[' || OPIS2 || ']', NUMER, AUTOR, DATAP, TERMIN, ZMIANA from PACZKA "
                    "where KOD = 3"),
              "3|Wypłaty marzec|Wynagrodzenia|[" + std::string(50, ' ') + "]|1|Jan Nowak|2024-03-01|2024-03-15|N");
    // The empty place after "20-950 Lublin" shows that a blank field of the file is stored as
    // blank text and not as null, which the dump would print as "<null>".
    EXPECT_EQ(Zrzut("select * from PRZELEWY where KODP = 3"),
              "3|1|GMINA TESTOWA|ul. Długa 1|20-950 Lublin||11102030405060708090101112|201/00001 ALFA SP. Z O.O.|"
              "ul. Polna 5|20-001 Lublin|Bank Beta S.A.|22114020040000310276543210|1500.50|FV/12/2024 zapłata|"
              "2024-03-15");
}

// ---- Ranges -------------------------------------------------------------------------------------

TEST_F(Import_Paczek, Zakresy)
{
    const std::string nowa_3 = "3|Wypłaty marzec";
    // Only packages that have a line in the file and lie in the range are replaced. For 3 to 5
    // these are 3 and 4, so package 5 stays as it was and (5,2) from the file is not taken.
    const std::string po_3_5_paczki = "1|Stara 1; 2|Stara 2; " + nowa_3 + "; 4|Nowa 4; 5|Stara 5; 6|Stara 6";
    // The two orphans of 4 are gone (no key error), 5 keeps its own transfer, 9 has no package.
    const std::string po_3_5_przelewy = "1|1|10.00; 2|1|20.00; 3|1|1500.50; 4|1|400.00; 4|2|401.00; 4|3|402.00; "
                                        "5|1|51.00; 6|1|61.00; 7|1|71.00";
    struct Przypadek {
        std::vector<std::pair<const char*, const char*>> zakresy;
        std::string paczki, przelewy;
        bool komunikat;
    };
    // Running 3 to 5 twice must give the same rows as running it once; the staging tables keep
    // their rows after an import, so the second run has to empty them before loading. The range 7
    // to 9 matches no package of the file and still ends as a success that changes nothing. The
    // ranges of the last case, with a zero, a reversed order or an empty field, are passed over
    // without a box or a sound.
    const Przypadek przypadki[] = {
        {{{"3", "5"}}, po_3_5_paczki, po_3_5_przelewy, true},
        {{{"3", "5"}, {"3", "5"}}, po_3_5_paczki, po_3_5_przelewy, true},
        // Package 2 of the file has no transfers, so its old one goes.
        {{{"1", "6"}},
         "1|Nowa 1; 2|Nowa 2; " + nowa_3 + "; 4|Nowa 4; 5|Stara 5; 6|Nowa 6",
         "1|1|100.00; 3|1|1500.50; 4|1|400.00; 4|2|401.00; 4|3|402.00; 5|1|51.00; 6|1|600.00; 7|1|71.00",
         true},
        {{{"7", "9"}}, Przed_Paczki, Przed_Przelewy, true},
        {{{"0", "5"}, {"5", "3"}, {"", "5"}, {"3", ""}}, Przed_Paczki, Przed_Przelewy, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.zakresy.front().first + std::string("..") + p.zakresy.front().second);
        // The test already starts after one SetUp, so the old state is taken down first and then
        // built again for the case.
        TearDown();
        SetUp();
        settlements_tests::Skrypt skrypt;
        Otworz();
        EXPECT_EQ(Tekst("Label5"), "1");
        EXPECT_EQ(Tekst("Label6"), "6");
        for (auto [od, do_] : p.zakresy) {
            // One answer is scripted for each import that should show its success box. The refused
            // ranges get none, since they must not open a box at all.
            if (p.komunikat)
                skrypt.Ok();
            const auto r = Importuj(od, do_);
            EXPECT_EQ(r.wynik, p.komunikat ? Wynik_Importu::Zaimportowany : Wynik_Importu::Pominiety) << r.komunikat;
        }
        EXPECT_EQ(Paczki(), p.paczki);
        EXPECT_EQ(Przelewy(), p.przelewy);
        if (p.komunikat) {
            EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>(p.zakresy.size(), "Import danych o Paczkach Przelewów "
                                                                                  "zakończony pomyślnie ..."));
        } else {
            EXPECT_TRUE(skrypt.Teksty().empty());
            EXPECT_TRUE(skrypt.Dzwieki().empty());
        }
    }
}

TEST_F(Import_Paczek, Kroki_Dzwiek_I_Podglad_Po_Imporcie)
{
    settlements_tests::Skrypt skrypt;
    Otworz();
    std::vector<std::string> statusy;
    std::vector<int> paski;
    QObject::connect(okno.get(), &settlements::TForm83::postep, [&] {
        // The signal may come many times with the same status and bar value, so only changes are
        // recorded. Both lists then hold the sequence of steps, whatever the number of signals.
        const std::string s = Tekst("Label7");
        if (statusy.empty() || statusy.back() != s)
            statusy.push_back(s);
        const int v = K<QProgressBar>("ProgressBar2")->value();
        if (paski.empty() || paski.back() != v)
            paski.push_back(v);
    });
    skrypt.Ok([&] {
        // The success box comes after the commit and with the status already emptied.
        EXPECT_EQ(Paczki(), "1|Stara 1; 2|Stara 2; 3|Wypłaty marzec; 4|Nowa 4; 5|Stara 5; 6|Stara 6");
        EXPECT_TRUE(Tekst("Label7").empty());
        // The sound is already recorded while the box is open, so it does not wait for the
        // operator's answer.
        EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    });
    ASSERT_EQ(Importuj("3", "5").wynik, Wynik_Importu::Zaimportowany);
    EXPECT_EQ(statusy, (std::vector<std::string>{"wczytanie do IMPORT_PA", "wczytanie do IMPORT_PP",
                                                 "Kasowanie starych Paczek i Przelewów", "wczytanie z IMPORT_PA do PACZKA",
                                                 "wczytanie z IMPORT_PP do PRZELEWY", ""}));
    // Each of the last three steps starts at 0 and ends at 100 (fewer than 100 rows: no wrap).
    EXPECT_EQ(std::count(paski.begin(), paski.end(), 0), 3);
    EXPECT_EQ(std::count(paski.begin(), paski.end(), 100), 3);
    EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Import danych o Paczkach Przelewów zakończony pomyślnie ..."});
    EXPECT_EQ(Tekst("Label5"), "1");
    EXPECT_EQ(Tekst("Label6"), "6");
    EXPECT_TRUE(Tekst("Label7").empty());
    // The staging tables keep what the import loaded.
    EXPECT_EQ(Zrzut("select count(*) from IMPORT_PA"), "5");
    EXPECT_EQ(Zrzut("select count(*) from IMPORT_PP"), "8");

    // Without sounds.
    stan.Obro = "T";
    okno.reset();
    // The first import left "notify.wav" in the record, which would fail the check for silence
    // below.
    skrypt.Wyczysc_Pokazane();
    Otworz();
    skrypt.Ok();
    ASSERT_EQ(Importuj("3", "5").wynik, Wynik_Importu::Zaimportowany);
    EXPECT_TRUE(skrypt.Dzwieki().empty());
}

// ---- Refusals -----------------------------------------------------------------------------------

TEST_F(Import_Paczek, Odmowy_Niczego_Nie_Zmieniaja)
{
    // The paths are built in the same form as the messages quote them, since the expected texts
    // are compared with them letter by letter.
    const fs::path pa = Folder_Paczek() / "PACZKA.TXT";
    const fs::path pp = Folder_Paczek() / "PACZKAP.TXT";
    // The new text overwrites as many bytes as it has, so the line keeps its length and the
    // refusal comes from the value. That is why the replacements carry blanks up to the field
    // width, as in "12,50    " for the 9 bytes of the amount.
    auto zmien = [](std::string& linia, std::size_t od, std::string_view tekst) { linia.replace(od, tekst.size(), tekst); };
    // Byte offsets within a line, counted from 0. For the package they are 5 + 40 + 50 + 50 + 15 +
    // 30 = 190, where the first date begins.
    constexpr std::size_t Kwota = 408, DataP = 190;
    struct Przypadek {
        const char* nazwa;
        std::function<void(Pliki&)> zmiana;
        std::function<void(settlements_tests::Skrypt&, const std::string&)> sprawdz;  // the shown box
        // Most cases need no preparation of the database and leave this empty. Calling an empty
        // std::function throws, hence the test before the call in the loop.
        std::function<void(db::Database&)> przygotuj = {};
    };
    // The returned function outlives this call, so it has to hold copies of the kind and the text;
    // capturing by reference would leave it with dead parameters.
    auto dokladnie = [](Rodzaj_Komunikatu rodzaj, std::string tekst) {
        return [=](settlements_tests::Skrypt& s, const std::string&) {
            ASSERT_EQ(s.Pokazane().size(), 1u);
            EXPECT_EQ(s.Pokazane()[0].rodzaj, rodzaj);
            EXPECT_EQ(s.Pokazane()[0].tekst, tekst);
        };
    };
    // Only the start is compared, for messages that go on with a text not spelled out here.
    auto poczatek = [](std::string tekst) {
        return [=](settlements_tests::Skrypt& s, const std::string&) {
            ASSERT_EQ(s.Pokazane().size(), 1u);
            EXPECT_EQ(s.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Blad);
            EXPECT_TRUE(s.Pokazane()[0].tekst.starts_with(tekst)) << s.Pokazane()[0].tekst;
        };
    };
    const Przypadek przypadki[] = {
        {"brak PACZKA.TXT", [](Pliki& p) { p.z_paczkami = false; },
         dokladnie(Rodzaj_Komunikatu::Informacja, "UWAGA ... brak pliku z danymi o Paczce Przelewów :\r\r" +
                                                     (platform::os::program_folder() / "paczki/PACZKA.TXT").string())},
        {"brak PACZKAP.TXT", [](Pliki& p) { p.z_przelewami = false; },
         dokladnie(Rodzaj_Komunikatu::Informacja, "UWAGA ... brak pliku z danymi o Przelewach w Paczce :\r\r" +
                                                     (platform::os::program_folder() / "paczki/PACZKAP.TXT").string())},
        {"data poza zakresem", [&](Pliki& p) { zmien(p.paczki[1], DataP, "2024-02-30"); },
         dokladnie(Rodzaj_Komunikatu::Blad, core::Komunikat_Blednej_Wartosci("dataP", 2, pa, "2024-02-30"))},
        {"kwota z przecinkiem", [&](Pliki& p) { zmien(p.przelewy[2], Kwota, "12,50    "); },
         dokladnie(Rodzaj_Komunikatu::Blad, core::Komunikat_Blednej_Wartosci("KWOTA", 3, pp, "12,50"))},
        {"kwota ponad DECIMAL(9,2)", [&](Pliki& p) { zmien(p.przelewy[2], Kwota, "123456789"); },
         dokladnie(Rodzaj_Komunikatu::Blad, core::Komunikat_Blednej_Wartosci("KWOTA", 3, pp, "123456789"))},
        {"KOD nie liczba", [&](Pliki& p) { zmien(p.paczki[2], 0, "3a   "); },
         dokladnie(Rodzaj_Komunikatu::Blad, core::Komunikat_Blednej_Wartosci("KOD", 3, pa, "3a"))},
        {"wiersz 526 znaków", [](Pliki& p) { p.przelewy[1].erase(100, 1); },
         poczatek("Błędna długość wiersza 2 pliku " + pp.string())},
        {"znak spoza strony kodowej", [](Pliki& p) { p.paczki[0][7] = '\x81'; },
         dokladnie(Rodzaj_Komunikatu::Blad, "Niedozwolony znak w wierszu 1 pliku " + pa.string() + " ... !!!")},
        {"dwa razy paczka 3", [](Pliki& p) { p.paczki.push_back(Linia_Paczki(3, "Druga 3")); },
         poczatek("Nie można dopisać wiersza 6 pliku " + pa.string() + " do tabeli IMPORT_PA: ")},
        {"dwa razy przelew (4,1)", [](Pliki& p) { p.przelewy.push_back(Linia_Przelewu(4, 1, "1.00")); },
         poczatek("Nie można dopisać wiersza 9 pliku " + pp.string() + " do tabeli IMPORT_PP: ")},
        {"awaria zapisu przelewu (4,3)", [](Pliki&) {},
         [](settlements_tests::Skrypt& s, const std::string&) {
             ASSERT_EQ(s.Pokazane().size(), 1u);
             EXPECT_EQ(s.Pokazane()[0].rodzaj, Rodzaj_Komunikatu::Blad_Bazy);
             EXPECT_NE(s.Pokazane()[0].tekst.find("Awaria testowa"), std::string::npos) << s.Pokazane()[0].tekst;
         },
         [](db::Database& b) {
             // The body of the trigger contains semicolons, so the script changes its terminator
             // to "^" around it. Only the transfer (4,3) fails, so the rows before it go through.
             db::run_script(b, "create exception E_AWARIA 'Awaria testowa';\n"
                               "set term ^ ;\n"
                               "create trigger T_AWARIA for PRZELEWY active before insert as begin "
                               "if (new.KODP = 4 and new.KODPP = 3) then exception E_AWARIA; end^\n"
                               "set term ; ^\n");
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TearDown();
        SetUp();
        Pliki zmienione;
        p.zmiana(zmienione);
        zmienione.Zapisz();
        if (p.przygotuj)
            p.przygotuj(*baza);
        // The rows with key 77 stand for an earlier import. A refused run must bring them back
        // too, so emptying the staging tables has to be undone together with the rest.
        Wykonaj(*baza, "insert into IMPORT_PA (KOD, NAZWA) values (77, 'Poprzedni import')");
        Wykonaj(*baza, "insert into IMPORT_PP (KODP, KODPP, KWOTA) values (77, 1, 7.77)");
        // The state is taken after the preparation and before the window opens, so the comparison
        // at the end covers the preview as well as the import.
        const std::string przed = Wszystko();
        {
            // The preview may show the same refusal; only the import's box is looked at.
            settlements_tests::Skrypt podglad;
            podglad.Ok();
            Otworz();
        }
        settlements_tests::Skrypt skrypt;
        skrypt.Ok();
        const auto r = Importuj("3", "5");
        // The exact result is left open because it differs with the kind of refusal; the box is
        // what each case checks in detail.
        EXPECT_NE(r.wynik, Wynik_Importu::Zaimportowany);
        p.sprawdz(skrypt, r.komunikat);
        EXPECT_TRUE(skrypt.Dzwieki().empty());
        EXPECT_TRUE(Tekst("Label7").empty());
        EXPECT_EQ(Wszystko(), przed);
    }
}

// ---- Another operator --------------------------------------------------------------------------

TEST_F(Import_Paczek, Czeka_Na_Cudza_Zmiane_I_Ponawia)
{
    // With 5 attempts the import meets the conflict once and succeeds on the second pass. With 1
    // attempt the same conflict is final and must be reported.
    for (int proby : {5, 1}) {
        SCOPED_TRACE(proby);
        TearDown();
        SetUp();
        auto inny = db::Database::attach(tests::file_params(plik));
        db::Transaction trzyma(*inny);
        // The change stays uncommitted, so this transaction holds the lock on package 3 until the
        // test lets it go.
        trzyma.execute("update PACZKA set NAZWA = 'Zmieniona' where KOD = 3");

        // The import runs on a connection of its own, used by the thread alone from its start to
        // the join. Its number is read beforehand, in a transaction that ends with the lambda, and
        // serves to find its statements in the monitoring tables.
        auto drugie = db::Database::attach(tests::file_params(plik));
        const std::int64_t polaczenie = [&] {
            db::Transaction tr(*drugie);
            auto c = tr.query("select current_connection from rdb$database");
            c.next();
            return c[0].integer();
        }();
        auto p = settlements::Parametry_Importu_Paczek::Z_Stanu(stan);
        p.proby = proby;
        p.przerwa = std::chrono::milliseconds(10);
        settlements_tests::Skrypt skrypt;
        skrypt.Ok();
        registration::Rezultat_Importu r;
        std::thread watek([&] { r = settlements::Import_Paczek(*drugie, p).Importuj_Paczki(3, 5); });
        bool czeka = false;
        for (int i = 0; i < 3000 && !czeka; ++i) {
            // State 1 in MON$STATEMENTS means an active statement. Firebird keeps the monitoring
            // picture unchanged within a transaction, so each look needs a new one, which Zrzut
            // provides. The filter on the connection also keeps this query from finding itself, as
            // its own text contains the words it searches for.
            czeka = Zrzut("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = " + std::to_string(polaczenie) +
                          " and MON$STATE = 1 and MON$SQL_TEXT containing 'delete from PACZKA'") != "0";
            if (!czeka)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // This must not be an ASSERT: leaving the test here would destroy a thread that has not
        // been joined, which ends the whole program. After a failure the test still goes on to
        // release the lock and join.
        EXPECT_TRUE(czeka);
        // An active statement may not have reached the held row yet; the delete of a few rows
        // reaches it in far less than this, and then waits on the other's lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // It has to be a commit. After a rollback the waiting delete could simply go on, and there
        // would be no update conflict to repeat.
        trzyma.commit();
        // The result is written by the thread, so it may be read only after the join.
        watek.join();
        if (proby > 1) {
            ASSERT_EQ(r.wynik, Wynik_Importu::Zaimportowany) << r.komunikat;
            EXPECT_EQ(r.przebiegi, 2);
            EXPECT_EQ(Zrzut("select NAZWA from PACZKA where KOD = 3"), "Wypłaty marzec");
            EXPECT_EQ(skrypt.Dzwieki(), std::vector<std::string>{"notify.wav"});
        } else {
            EXPECT_EQ(r.wynik, Wynik_Importu::Blad);
            ASSERT_EQ(skrypt.Teksty().size(), 1u);
            EXPECT_EQ(skrypt.Teksty()[0], r.komunikat);
            EXPECT_TRUE(skrypt.Dzwieki().empty());
            // The other operator's new name stays and package 4 is missing, so the failed pass
            // left nothing behind, not even the part done before the conflict.
            EXPECT_EQ(Paczki(), "1|Stara 1; 2|Stara 2; 3|Zmieniona; 5|Stara 5; 6|Stara 6");
            EXPECT_EQ(Przelewy(), Przed_Przelewy);
        }
    }
}

// ---- Preview ----------------------------------------------------------------------------------

TEST_F(Import_Paczek, Podglad)
{
    // This row shows whether the preview touches the staging tables; it is checked after the first
    // window is gone.
    Wykonaj(*baza, "insert into IMPORT_PA (KOD, NAZWA) values (77, 'Poprzedni import')");
    {
        SCOPED_TRACE("brak PACZKAP.TXT");
        Pliki p;
        p.z_przelewami = false;
        p.Zapisz();
        settlements_tests::Skrypt skrypt;
        skrypt.Ok();
        Otworz();
        ASSERT_EQ(skrypt.Pokazane().size(), 1u);
        EXPECT_EQ(skrypt.Teksty()[0], "UWAGA ... brak pliku z danymi o Przelewach w Paczce :\r\r" +
                                          (Folder_Paczek() / "PACZKAP.TXT").string());
        EXPECT_TRUE(Tekst("Label5").empty());
        EXPECT_TRUE(Tekst("Label6").empty());
        // Showing the window again (a box closing over it) does not repeat the preview.
        okno->hide();
        okno->show();
        EXPECT_EQ(skrypt.Pokazane().size(), 1u);
        K<QPushButton>("BitBtn12")->click();
        EXPECT_FALSE(okno->isVisible());
        okno.reset();
    }
    EXPECT_EQ(Zrzut("select KOD, NAZWA from IMPORT_PA"), "77|Poprzedni import");
    {
        SCOPED_TRACE("nazwy małymi literami");
        Pliki p;
        // The names differ from the usual ones only in case, and both the preview and the import
        // must find the files, also on a file system that tells cases apart.
        p.nazwa_paczek = "paczka.txt";
        p.nazwa_przelewow = "paczkap.txt";
        p.Zapisz();
        settlements_tests::Skrypt skrypt;
        Otworz();
        EXPECT_EQ(Tekst("Label5"), "1");
        EXPECT_EQ(Tekst("Label6"), "6");
        skrypt.Ok();
        ASSERT_EQ(Importuj("4", "4").wynik, Wynik_Importu::Zaimportowany);
        EXPECT_EQ(Zrzut("select NAZWA from PACZKA where KOD = 4"), "Nowa 4");
        okno.reset();
    }
    {
        SCOPED_TRACE("pusty PACZKA.TXT");
        // The import of package 4 just above changed the database. These four statements bring
        // back the state of SetUp, a missing package 4 with two transfers, so that the later
        // comparison with Przed_Paczki and Przed_Przelewy holds.
        Wykonaj(*baza, "delete from PACZKA where KOD = 4");
        Wykonaj(*baza, "delete from PRZELEWY where KODP = 4");
        Wykonaj(*baza, "insert into PRZELEWY (KODP, KODPP, NAZWA2, KWOTA) values (4, 1, 'STARY', 41.00)");
        Wykonaj(*baza, "insert into PRZELEWY (KODP, KODPP, NAZWA2, KWOTA) values (4, 2, 'STARY', 42.00)");
        Pliki p;
        p.paczki.clear();
        p.Zapisz();
        settlements_tests::Skrypt skrypt;
        Otworz();
        EXPECT_TRUE(skrypt.Pokazane().empty());
        EXPECT_TRUE(Tekst("Label5").empty());
        EXPECT_TRUE(Tekst("Label6").empty());
        skrypt.Ok();
        // The transfer file is still full, but with no package line nothing is chosen. The import
        // therefore deletes nothing, takes no transfer, and still reports success.
        ASSERT_EQ(Importuj("1", "9").wynik, Wynik_Importu::Zaimportowany);
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Import danych o Paczkach Przelewów zakończony pomyślnie ..."});
        EXPECT_EQ(Paczki(), Przed_Paczki);
        EXPECT_EQ(Przelewy(), Przed_Przelewy);
        okno.reset();
    }
    {
        SCOPED_TRACE("zła data w PACZKA.TXT");
        Pliki p;
        p.paczki[3].replace(190, 10, "2024-13-01");
        p.Zapisz();
        settlements_tests::Skrypt skrypt;
        skrypt.Ok();
        Otworz();
        EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{core::Komunikat_Blednej_Wartosci(
                                       "dataP", 4, Folder_Paczek() / "PACZKA.TXT", "2024-13-01")});
        EXPECT_TRUE(Tekst("Label5").empty());
        EXPECT_TRUE(Tekst("Label6").empty());
    }
}

// ---- Smoke ----------------------------------------------------------------------------------------

TEST_F(Import_Paczek, Okno_Z_Listy_Paczek)
{
    // The package list reaches the import through this registered function. It is global to the
    // program, so the guard below clears it on every way out of the test, a failed ASSERT
    // included.
    settlements::Ustaw_Import_Paczek(&settlements::Otworz_TForm83);
    struct Bez_Importu {
        ~Bez_Importu() { settlements::Ustaw_Import_Paczek({}); }
    } bez_importu;
    settlements_tests::Skrypt skrypt;
    settlements::TForm79 lista(*baza, stan);
    lista.show();
    // Package 5 has no line in the file and survives the import, so the list can still stand on it
    // at the end.
    ASSERT_TRUE(lista.Lista().Otworz(5));
    auto* przycisk = lista.findChild<QPushButton*>("Button6");
    ASSERT_TRUE(przycisk->isEnabled());
    int raporty = 0;
    {
        // The handler works on the import window while the click on the list's button is still in
        // progress. It has to start the import, check it and close the window before it returns.
        core::Przechwytywanie_Okien przechwyc([&](QDialog& d) {
            auto* o = dynamic_cast<settlements::TForm83*>(&d);
            if (!o) {
                ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            EXPECT_FALSE(lista.isVisible());
            o->show();
            tests::Sprawdz_Uklad_Okna(o);
            EXPECT_EQ(o->windowTitle(), QString::fromUtf8("Import Paczek Prelewów"));
            const std::pair<const char*, const char*> napisy[] = {
                {"Button6", "Start Importu Danych"}, {"BitBtn12", "Wyjście"}};
            for (auto [n, napis] : napisy)
                EXPECT_EQ(o->findChild<QPushButton*>(n)->text(), QString::fromUtf8(napis)) << n;
            std::vector<QString> etykiety;
            for (auto* l : o->findChildren<QLabel*>())
                etykiety.push_back(l->text());
            // The labels are compared as whole texts, so the inner and trailing blanks count.
            for (const char* e : {"Od Nr", "Do Nr", "Nr początkowy -->", "Nr końcowy      --> "})
                EXPECT_NE(std::find(etykiety.begin(), etykiety.end(), QString::fromUtf8(e)), etykiety.end()) << e;
            auto* od = o->findChild<QLineEdit*>("MaskEdit5");
            auto* do_ = o->findChild<QLineEdit*>("MaskEdit1");
            // ASSERT macros return without a value and cannot be used in a lambda that returns
            // int. The controls are therefore checked by hand before the pointers are used below.
            if (!od || !do_ || !o->findChild<QLabel*>("Label7") || !o->findChild<QProgressBar*>("ProgressBar2")) {
                ADD_FAILURE() << "a named control is missing";
                return int(QDialog::Rejected);
            }
            EXPECT_EQ(od->text(), "0");
            EXPECT_EQ(do_->text(), "0");
            EXPECT_EQ(od->maxLength(), 6);
            EXPECT_EQ(o->focusWidget(), od);
            EXPECT_EQ(o->findChild<QLabel*>("Label5")->text(), "1");
            EXPECT_EQ(o->findChild<QLabel*>("Label6")->text(), "6");
            od->setText("3");
            do_->setText("5");
            // The signal comes in the middle of the import, which makes it the place to check that
            // the window is locked: no button or field can be used, and Esc does not close it.
            QObject::connect(o, &settlements::TForm83::postep, [&] {
                ++raporty;
                EXPECT_TRUE(o->Trwa());
                for (auto* b : o->findChildren<QPushButton*>())
                    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
                EXPECT_FALSE(od->isEnabled());
                EXPECT_FALSE(do_->isEnabled());
                Esc(o);
                EXPECT_TRUE(o->isVisible());
            });
            skrypt.Ok();
            // The click returns only when the import is over and its box answered, so the next
            // lines already see the unlocked window, and the same Esc now closes it.
            o->findChild<QPushButton*>("Button6")->click();
            for (auto* b : o->findChildren<QPushButton*>())
                EXPECT_TRUE(b->isEnabled());
            Esc(o);
            EXPECT_FALSE(o->isVisible());
            return o->result();
        });
        przycisk->click();
        EXPECT_EQ(przechwyc.Liczba_Okien(), 1);
    }
    // The checks during the import sit inside the signal handler and would pass unseen if the
    // signal never came, so at least one report is required.
    EXPECT_GT(raporty, 0);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Import danych o Paczkach Przelewów zakończony pomyślnie ..."});
    EXPECT_TRUE(lista.isVisible());
    EXPECT_EQ(lista.Lista().Kod(), 5);
}

}  // namespace
