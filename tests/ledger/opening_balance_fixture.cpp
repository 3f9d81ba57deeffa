/*
 * Runs a started program beside a second connection, `druga`, which seeds the tables, plays other
 * operators and reads back what was committed. SetUp writes the rows, installs the window
 * interceptor and then starts the program, so the program meets the finished data. A modal window
 * takes the next step from `kroki`; a window without a step fails the test, and so does a step
 * left over at TearDown. Linia_BZBO and Plik produce the file that the import reads.
 */
#include "opening_balance_fixture.h"

#include "core/activity_log.h"
#include "platform/text/text.h"

#include <fstream>

namespace ledger_tests {

namespace db = platform::db;
namespace text = platform::text;

// The widths add up to 256: 4 + 25 + 13 + 13 + 13 + 60 + 8 + 40 and 80 blanks.
std::string Linia_BZBO::Bajty() const
{
    // Padding counts characters and comes before the encoding: "Rachunek bieżący" is 16 characters
    // but 18 bytes in UTF-8. The test for dl >= n also keeps n - dl from wrapping round.
    auto pole = [](const std::string& t, std::size_t n) {
        const std::size_t dl = text::length(t);
        return dl >= n ? t : t + std::string(n - dl, ' ');
    };
    const std::string linia = pole(numzap, 4) + pole(konto, 25) + pole(wn, 13) + pole(ma, 13) + pole(kworo, 13) +
                              pole(opis, 60) + pole(terdat, 8) + pole(nazwa1, 40) + std::string(80, ' ');
    return text::encode(linia, text::CodePage::Windows1250);
}

void Bilans_Baza::SetUp()
{
    Start_Wbudowany::SetUp();
    // Beta is inserted before Alfa, so a list in insertion order can be told from a sorted one.
    const char* wstaw[] = {
        "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('130', 'Rachunek bieżący', '1', 'B', 0, 'Z')",
        "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('201', 'Rozrachunki z odbiorcami', '1', 'R', 0, 'N')",
        "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('401', 'Zużycie materiałów', '1', 'B', 1, 'N')",
        "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values ('402', 'Usługi', '1', 'B', 0, 'N')",
        "insert into FJ_ZPUK (NUMER, POZYC, NAZWA) values (1, 12, 'Usługi obce')",
        "insert into FJ_ROZR (KONTO, NAZWA) values ('201/00002', 'Beta')",
        "insert into FJ_ROZR (KONTO, NAZWA) values ('201/00001', 'Alfa')",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2) values ('01', '4210', '05', 'Administracja', 'Zakup materiałów')",
        "update FJ_BAZA set OBRO = 'N', NZWSKR = 'Urząd Testowy' where LP = 1",
    };
    for (const char* sql : wstaw)
        tests::Wykonaj(*druga, sql);
    kroki.clear();
    przechwyc = std::make_unique<core::Przechwytywanie_Okien>([this](QDialog& okno) {
        if (kroki.empty()) {
            // Rejecting the window lets the test go on instead of waiting for a user.
            ADD_FAILURE() << "unexpected window " << okno.objectName().toStdString();
            return int(QDialog::Rejected);
        }
        // The step leaves the queue before it runs, so a window it opens itself gets the following
        // step.
        auto krok = std::move(kroki.front());
        kroki.pop_front();
        return krok(okno);
    });
    Uruchom_Ponownie();
}

void Bilans_Baza::TearDown()
{
    EXPECT_TRUE(kroki.empty()) << "window steps left unused";
    przechwyc.reset();
    tests::Zakoncz(dm);
    Start_Wbudowany::TearDown();
}

// The old data module and its state are gone afterwards, so windows must be created after this
// call. The state fields and the log with its fixed clock are set again for the new module.
void Bilans_Baza::Uruchom_Ponownie()
{
    tests::Zakoncz(dm);
    dm = Uruchom("JAN");
    auto& stan = dm->Stan();
    stan.Obro = "N";
    stan.nzwskr = "Urząd Testowy";
    stan.Log_Programu = std::make_unique<core::TPlikRejestrowania>(
        folder / "Log.txt", [&stan] { return stan.Nazwa_Operatora; }, "tester",
        [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)); });
    skrypt.Wyczysc_Pokazane();
}

void Bilans_Baza::Wpis(const std::string& konto, const char* wn, const char* ma)
{
    tests::Wykonaj(*druga, "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, KWORO) values (0, ?, ?, ?, 0)",
                   {konto, platform::Money::from_text(wn), platform::Money::from_text(ma)});
}

void Bilans_Baza::Obrot(const std::string& konto, const std::map<std::string, const char*>& kolumny)
{
    // The row is created with its account alone, then one update per column sets the amounts.
    tests::Wykonaj(*druga, "insert into FJ_OBR (KONTO) values (?)", {konto});
    for (const auto& [kolumna, kwota] : kolumny)
        tests::Wykonaj(*druga, "update FJ_OBR set " + kolumna + " = ? where KONTO = ?",
                       {platform::Money::from_text(kwota), konto});
}

void Bilans_Baza::Odmowa(const std::string& tabela, const std::string& operacja, const std::string& konto)
{
    // The counter gives the exception and trigger of each call their own names, so two refusals
    // can stand together.
    static int numer = 0;
    const std::string n = std::to_string(++numer);
    // A deleted row has no "new" values, so update and delete look at the old account.
    const std::string wiersz = operacja == "insert" ? "new" : "old";
    tests::Wykonaj(*druga, "create exception ODMOWA_TESTU" + n + " 'Odmowa testowa " + konto + "'");
    tests::Wykonaj(*druga, "create trigger ODMOWA_TESTU" + n + " for " + tabela + " active before " + operacja +
                               " position 5 as begin if (trim(" + wiersz + ".KONTO) = '" + konto +
                               "') then exception ODMOWA_TESTU" + n + "; end");
    Uruchom_Ponownie();
}

std::vector<std::string> Bilans_Baza::Wiersze(const std::string& sql)
{
    std::vector<std::string> w;
    db::Transaction tr(*druga);
    auto c = tr.query(sql);
    const int kolumny = c.column_count();
    while (c.next()) {
        std::string s;
        // A null reads "null" and an empty text reads as nothing: ("130", null) becomes
        // "130|null|".
        for (int i = 0; i < kolumny; ++i)
            s += (c[i].is_null() ? std::string("null") : text::trim_right(c[i].text())) + "|";
        w.push_back(s);
    }
    c.close();
    tr.commit();
    return w;
}

void Bilans_Baza::Plik(const std::vector<std::string>& linie, const std::string& nazwa, bool koniec)
{
    std::string bajty;
    // With `koniec` false the last line gets no CR LF; three lines then hold two line ends. Binary
    // mode below keeps these bytes as they are.
    for (std::size_t i = 0; i < linie.size(); ++i)
        bajty += linie[i] + (i + 1 < linie.size() || koniec ? "\r\n" : "");
    std::ofstream out(dm->Folder() / nazwa, std::ios::binary | std::ios::trunc);
    out << bajty;
}

}  // namespace ledger_tests
