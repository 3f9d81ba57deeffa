/*
 * Prepares transfer packages in a new database and clears the files that the tests leave in the
 * program folder. SetUp removes old files before it fills the tables, and TearDown repeats this
 * after dropping the connection, so no test sees another's output. The remaining methods let a
 * test run statements, read results back as short strings, open a second connection or make a
 * table refuse changes.
 */
#include "package_fixture.h"

#include "core/exchange_records.h"
#include "platform/os/program_folder.h"
#include "test_support.h"

#include <fstream>
#include <iterator>

namespace settlements_tests {

namespace db = platform::db;
namespace fs = std::filesystem;

namespace {

// Cleaning goes by this list alone, so a test that writes under another name must add it here or
// the file will remain.
const char* const Pliki[] = {"20240320.IMP", "20240320.TXT", "ELIKSIR1.TXT", "ELIKSIR2.TXT", "WZOR.TXT",
                             "00000000.IMP", "ELIKSIR.TXT"};

}  // namespace

fs::path Baza_Paczek::W_Programie(const std::string& nazwa)
{
    return platform::os::program_folder() / nazwa;
}

// Binary mode keeps line endings as they are in the file, so tests can compare exact bytes. A
// missing file gives an empty string, the same as an empty one.
std::string Baza_Paczek::Czytaj(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Baza_Paczek::Usun_Pliki()
{
    // remove_all does not object to a missing name and also removes a folder standing there.
    for (const char* n : Pliki)
        fs::remove_all(W_Programie(n));
}

void Baza_Paczek::SetUp()
{
    core::Ustaw_Dzisiaj_Dla_Testow(QDate(2024, 3, 15));
    Usun_Pliki();
    plik = tests::schema_database_file();
    db::ConnectParams p;
    p.name = plik.string();
    baza = db::Database::attach(p);
    stan.Obro = "N";
    stan.nzwskr = "Gmina Testowa";
    stan.nzwpe1 = "Gmina Testowa";
    stan.nzwpe2 = "Urząd Gminy";
    stan.adr1 = "ul. Długa 1";
    stan.adr2 = "20-950 Lublin";
    stan.Nazwa_Operatora = "Jan Nowak";

    // Package 5 has its name, term and flag filled in; 1, 2 and 3 get just a code. No transfers
    // are added to package 3, which covers the empty case.
    Wykonaj("insert into PACZKA (KOD, NAZWA, TERMIN, ZMIANA) values (5, 'Paczka testowa', '2024-03-20', 'N')");
    for (int kod : {1, 2, 3})
        Wykonaj("insert into PACZKA (KOD) values (?)", {kod});
    const std::string wstaw =
        "insert into PRZELEWY (KODP, KODPP, NAZWA1, ADR11, ADR12, BANK11, BANK12, NAZWA2, ADR21, ADR22, BANK21, "
        "BANK22, KWOTA, OPIS, DATAPP) values (?, ?, 'GMINA TESTOWA', 'ul. Długa 1', '20-950 Lublin', '', "
        "'11 1020 3040 5060 7080 9010 1112', '201/00001 ALFA SP. Z O.O.', 'ul. Polna 5', '20-001 Lublin', "
        "'Bank Beta S.A.', '22 1140 2004 0000 3102 7654 3210', ?, 'Faktura FV/12/2024', '2024-03-01')";
    // 5.20, 0.05 and 1500.50: an amount ending in zero, one below a whole unit and one above a
    // thousand. The transfer number less one is the index, so transfer 3 gets 1500.50.
    const platform::Money kwoty[] = {platform::Money::from_hundredths(520), platform::Money::from_hundredths(5),
                                     platform::Money::from_hundredths(150050)};
    for (int kodpp : {1, 2, 3}) {
        Wykonaj(wstaw, {5, kodpp, kwoty[kodpp - 1]});
        Wykonaj(wstaw, {1, kodpp, kwoty[kodpp - 1]});
    }
    // Numbers 1 and 4 leave a gap in package 2. Przelewy then starts as "1,1 1,2 1,3 2,1 2,4 5,1
    // 5,2 5,3".
    for (int kodpp : {1, 4})
        Wykonaj(wstaw, {2, kodpp, kwoty[0]});
}

void Baza_Paczek::TearDown()
{
    baza.reset();
    Usun_Pliki();
    core::Ustaw_Dzisiaj_Dla_Testow(QDate());
}

// A separate connection to the same file, owned by the caller, for seeing or changing data outside
// the main connection's transactions.
std::unique_ptr<db::Database> Baza_Paczek::Drugie_Polaczenie()
{
    db::ConnectParams p;
    p.name = plik.string();
    return db::Database::attach(p);
}

void Baza_Paczek::Wykonaj(const std::string& sql, const db::Params& p)
{
    // The qualified name is needed because this method hides the free function of the same name.
    settlements_tests::Wykonaj(*baza, sql, p);
}

// Returns the first column of the first row. No row gives "<brak>" and a null gives "<null>", so
// neither is confused with an empty text. Trailing spaces are cut because fixed-width columns come
// back padded.
std::string Baza_Paczek::Pole(const std::string& sql, const db::Params& p)
{
    db::Transaction tr(*baza);
    auto c = tr.query(sql, p);
    std::string w = "<brak>";
    if (c.next()) {
        w = c[0].is_null() ? "<null>" : c[0].text();
        while (!w.empty() && w.back() == ' ')
            w.pop_back();
    }
    c.close();
    tr.commit();
    return w;
}

std::string Baza_Paczek::Przelewy()
{
    db::Transaction tr(*baza);
    auto c = tr.query("select KODP, KODPP from PRZELEWY order by KODP, KODPP");
    std::string w;
    while (c.next())
        w += (w.empty() ? "" : " ") + std::to_string(c[0].integer()) + "," + std::to_string(c[1].integer());
    c.close();
    tr.commit();
    return w;
}

// Creates a trigger that raises an exception before the given operation, so a test can see how the
// code behaves when a statement fails midway. The word in kiedy is an operation such as insert.
// The terminator is switched to ^ because the trigger body contains a semicolon. Both names are
// fixed, so a second call on the same database would clash with the first.
void Baza_Paczek::Awaria(const std::string& tabela, const char* kiedy)
{
    db::run_script(*baza, "create exception E_AWARIA 'Awaria testowa';\n"
                          "set term ^ ;\n"
                          "create trigger T_AWARIA for " +
                              tabela + " active before " + kiedy +
                              " as begin exception E_AWARIA; end^\n"
                              "set term ; ^\n");
}

}  // namespace settlements_tests
