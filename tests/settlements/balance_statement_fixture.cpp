/*
 * Gives each test its own attached database with a matching in-memory state, and turns a computed
 * table into lines of text that can be compared whole. SetUp attaches the database before the
 * first insert, because the SQL helpers open their transactions on it. Turnover rows are built as
 * one insert and pass through the same committing helper, so later transactions see them. The year
 * and month stand both in FJ_BAZA and in the shared state, and the two must agree.
 */
#include "balance_statement_fixture.h"

#include "platform/money/money.h"
#include "platform/text/text.h"
#include "test_support.h"

namespace settlements_tests {

namespace db = platform::db;
namespace text = platform::text;

void Baza_Zestawienia::SetUp()
{
    // Whatever the script reports through this callback becomes a non-fatal failure, so the test
    // goes on but cannot pass.
    skrypt = std::make_unique<core::Skrypt_Komunikatow>([](const std::string& opis) { ADD_FAILURE() << opis; });
    plik = tests::schema_database_file();
    db::ConnectParams p;
    p.name = plik.string();
    baza = db::Database::attach(p);
    Sql("update FJ_BAZA set ROK = 24, MIE = 3, ILE = 1, OBRO = 'N' where LP = 1");
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.Obro = "N";
    stan.nzwskr = "Gmina Testowa";
    stan.nzwpe1 = "Gmina Testowa";
    stan.nzwpe2 = "Urząd Gminy";
    stan.adr1 = "ul. Długa 1";
    stan.adr2 = "20-950 Lublin";
    stan.nip = "123-456-32-18";
    stan.miejsc = "  Lublin";
    stan.Nazwa_Operatora = "Jan Nowak";
    stan.Start_Rozliczenia = "N";

    for (auto [konto, nazwa, rodzaj] : {std::tuple{"201", "Rozrachunki z odbiorcami", "R"},
                                        std::tuple{"202", "Rozliczenia inne", "B"}})
        Sql("insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values (?, ?, '1', ?, 0, 'N')",
            {konto, nazwa, rodzaj});
    struct Kontrahent {
        const char *konto, *nazwa, *adr1, *adr2;
    };
    for (const Kontrahent& k : {Kontrahent{"201/00001", "Alfa Sp. z o.o.", "ul. Polna 5", "20-001 Lublin"},
                                Kontrahent{"201/00002", "Beta S.A.", "", ""}, Kontrahent{"201/00012", "Gamma", "", ""},
                                Kontrahent{"201/A0001", "Delta", "", ""}})
        Sql("insert into FJ_ROZR (KONTO, NAZWA, ADR_1, ADR_2) values (?, ?, ?, ?)", {k.konto, k.nazwa, k.adr1, k.adr2});

    // A turnover on the bare account, with no contractor part. Its 999.00 is large enough to be
    // noticed if it ever reached a row or the total.
    Obroty("201", {"999.00"});
    Obroty("201/00001", {"100.00", "", "50.00", "30.00", "20.00", "200.00"});
    Obroty("201-01/00002", {"", "40.00", "", "", "100.00"});
    Obroty("201-02/00002", {"", "", "10.00", "", "", "50.00"});
    Obroty("201/00012", {"10.00", "10.00"});
    Obroty("201/A0001", {"", "", "", "", "", "", "500.00"});
    Obroty("202/00001", {"77.00"});
    Obroty("2AB/00001", {"5.00"});
}

void Baza_Zestawienia::TearDown()
{
    // The test framework calls TearDown even after a fatal failure in SetUp, when the database may
    // not be attached.
    if (baza)
        baza->detach();
    skrypt.reset();
}

void Baza_Zestawienia::Sql(const std::string& sql, const db::Params& p)
{
    db::Transaction tr(*baza);
    tr.execute(sql, p);
    tr.commit();
}

std::int64_t Baza_Zestawienia::Liczba(const std::string& sql)
{
    db::Transaction tr(*baza);
    auto w = tr.query(sql);
    // A query without rows gives -1, which no count can return, so an empty result is not taken
    // for zero.
    const std::int64_t n = w.next() ? w[0].integer() : -1;
    w.close();
    tr.commit();
    return n;
}

void Baza_Zestawienia::Obroty(const char* konto, const std::vector<const char*>& kwoty)
{
    static const char* const kolumny[] = {"SUMOB01", "SUMOB02", "SUMOB11", "SUMOB22", "SUMOB31", "SUMOB32", "SUMOB41"};
    // Columns left out read 0 (the table's defaults); the amounts go in as literals of the test's own.
    std::string sql = "insert into FJ_OBR (KONTO";
    std::string wartosci = "?";
    for (std::size_t i = 0; i < kwoty.size(); ++i) {
        // Amounts are matched to columns by position, seven at most, and "" skips one. For {"",
        // "40.00"} the statement becomes insert into FJ_OBR (KONTO, SUMOB02) values (?, 40.00).
        if (!*kwoty[i])
            continue;
        sql += std::string(", ") + kolumny[i];
        wartosci += ", " + platform::Money::from_text(kwoty[i]).two_decimals();
    }
    Sql(sql + ") values (" + wartosci + ")", {std::string(konto)});
}

std::vector<std::string> Baza_Zestawienia::Wiersze(const platform::memtable::Table& t)
{
    std::vector<std::string> w;
    auto kwota = [&](int r, const char* k) {
        const std::string s = t.display_text(r, t.require_column(k));
        return s.empty() ? std::string("–") : s;
    };
    for (int r = 0; r < t.count(); ++r) {
        std::string s = text::trim(t.row(r).text("konto"));
        const std::string nazwa = text::trim(t.row(r).text("nazwa"));
        if (!nazwa.empty())
            s += " " + nazwa;
        s += ":";
        const char* const pary[][2] = {{"bilwn", "bilma"}, {"miewn", "miema"}, {"narwn", "narma"}, {"salwn", "salma"}};
        for (std::size_t i = 0; i < 4; ++i)
            s += std::string(i ? ", " : " ") + kwota(r, pary[i][0]) + "/" + kwota(r, pary[i][1]);
        w.push_back(s);
    }
    return w;
}

}  // namespace settlements_tests
