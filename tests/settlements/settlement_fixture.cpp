/*
 * Builds the books the settlement card tests run on and lets the tests read them back. SetUp
 * attaches to a schema database, writes the period, accounts, contractors, opening balance and
 * month documents in small committed transactions, and creates the card last, when its data is in
 * place. Bo and Zap then ask the database what is stored, while Wiersz and Wiersze look at the
 * card's table in memory, so a test can compare the two. TearDown drops the card before it
 * detaches.
 */
#include "settlement_fixture.h"

#include "platform/text/text.h"
#include "test_support.h"

namespace settlements_tests {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

Money K(const char* kwota)
{
    return Money::from_text(kwota);
}

// Each statement has a transaction of its own, committed before the call returns, so a second
// attachment can already see the change. If execute throws, the commit is not reached.
void Wykonaj(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    tr.execute(sql, p);
    tr.commit();
}

Money Kwota(db::Database& baza, const std::string& sql, const db::Params& p)
{
    db::Transaction tr(baza);
    auto w = tr.query(sql, p);
    // Starts as the no-row answer and is replaced once a row is read. Both markers are negative
    // because 0 is an ordinary KWORO, that of a line with nothing settled.
    Money m = Money::from_hundredths(-2);
    if (w.next())
        m = w[0].is_null() ? Money::from_hundredths(-1) : w[0].money();
    // The result is closed before the commit ends the transaction it was read in.
    w.close();
    tr.commit();
    return m;
}

namespace {

// One ledger line of a document: its position, side W or M, account, amount and the part already
// settled, both amounts as texts for K.
struct Linia {
    int numpoz;
    const char* strona;
    const char* konto;
    const char* kwota;
    const char* kworo;
};

// Writes a header and its lines to the tables of month m, which is their suffix: month 2 goes to
// FJ_DOK2 and FJ_ZAP2. Lines are tied to the header by numewi, which may differ from numdok, as in
// months 3 and 5.
void Dokument(db::Database& b, int m, const char* typrej, const char* kontow, int numewi, int numdok, int numpoz,
              int dzien, const char* doktyp, const char* doknum, const char* opis1, const char* k_ad1,
              const char* terdat, const std::string& opis2, const std::vector<Linia>& linie)
{
    // A null terdat becomes an empty parameter, so TERDAT is stored as NULL. DATDOK takes just the
    // day, since the table already gives the month.
    Wykonaj(b,
            "insert into " + std::string("FJ_DOK") + std::to_string(m) +
                " (TYPREJ, KONTOW, NUMDOK, NUMPOZ, DATDOK, DOKTYP, DOKNUM, OPIS1, K_AD1, TERDAT, OPIS2, NUMEWI) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {typrej, kontow, numdok, numpoz, dzien, doktyp, doknum, opis1, k_ad1,
             terdat ? db::Param(QDate::fromString(terdat, Qt::ISODate)) : db::Param(), opis2, numewi});
    for (const auto& l : linie)
        Wykonaj(b,
                "insert into FJ_ZAP" + std::to_string(m) +
                    " (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (?, ?, ?, ?, ?, ?)",
                {numewi, l.numpoz, l.strona, l.konto, K(l.kwota), K(l.kworo)});
}

}  // namespace

void Baza_Rozliczen::SetUp()
{
    plik = tests::schema_database_file();
    db::ConnectParams p;
    // The server is given a database name derived from plik and a password; otherwise the path
    // itself is the name.
    if (serwer) {
        const auto& s = tests::test_server();
        p.name = s.database_name(plik);
        p.password = s.sysdba_password;
    } else {
        p.name = plik.string();
    }
    baza = db::Database::attach(p);
    db::Database& b = *baza;
    // This is an update, so the schema must already bring the row LP = 1. Year 24 and month 3 are
    // repeated in stan below and have to change together with it.
    Wykonaj(b, "update FJ_BAZA set ROK = 24, MIE = 3, ILE = 1, OBRO = 'T' where LP = 1");
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.Obro = "T";

    for (auto [konto, nazwa, rodzaj] : {std::tuple{"130", "Rachunek bieżący", "B"},
                                        std::tuple{"201", "Rozrachunki z odbiorcami", "R"},
                                        std::tuple{"202", "Rozliczenia inne", "B"},
                                        std::tuple{"202-AB", "Rozliczenia AB", "B"},
                                        std::tuple{"221", "Należności budżetowe", "R"}})
        Wykonaj(b, "insert into FJ_ZPLK (KONTO, NAZWA, POZIOM, RODZAJ, NUMUKL, REJFIN) values (?, ?, '1', ?, 0, 'N')",
                {konto, nazwa, rodzaj});
    for (auto [konto, nazwa] : {std::pair{"201/00012", "Firma Alfa"}, std::pair{"201/00013", "Firma Beta"},
                                std::pair{"201/00014", "Firma Delta"}, std::pair{"201/00015", "Firma Euro"},
                                std::pair{"221/00007", "Urząd Gamma"}})
        Wykonaj(b, "insert into FJ_ROZR (KONTO, NAZWA, ADR_1, ADR_2, BANK_1, BANK_2) values (?, ?, ?, ?, ?, ?)",
                {konto, nazwa, std::string("Adres 1 ") + nazwa, std::string("Adres 2 ") + nazwa,
                 std::string("Bank ") + nazwa, std::string("12 3456 ") + konto});

    struct Bo {
        int numzap;
        const char *konto, *wn, *ma, *ro, *opis, *terdat;
    };
    // The settled part varies: all of 100 in entry 1, 40 of 100 in entry 2, and 80 against 50 in
    // entry 4. Entry 3 has amounts on both sides. Account 202-01 has no row of its own in FJ_ZPLK,
    // unlike 202-AB.
    for (const Bo& z : {Bo{1, "201/00012", "100.00", "0", "100.00", "BO zapłacone", nullptr},
                        Bo{2, "201/00012", "100.00", "0", "40.00", "BO częściowo", "2023-12-20"},
                        Bo{3, "201/00012", "70.00", "30.00", "0", "BO obie kwoty", nullptr},
                        Bo{4, "201/00012", "0", "50.00", "80.00", "BO nadpłata", nullptr},
                        Bo{5, "201/00013", "0", "200.00", "10.00", "BO Beta", nullptr},
                        Bo{6, "202-01", "10.00", "0", "0", "BO 202", nullptr},
                        Bo{7, "202-AB", "5.00", "0", "0", "BO 202-AB", nullptr}})
        Wykonaj(b, "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, KWORO, OPIS, TERDAT) values (?, ?, ?, ?, ?, ?, ?)",
                {z.numzap, z.konto, K(z.wn), K(z.ma), K(z.ro), z.opis,
                 z.terdat ? db::Param(QDate::fromString(z.terdat, Qt::ISODate)) : db::Param()});

    Dokument(b, 1, "S", ".", 1, 1, 0, 5, "FV", "FV/1/24", "Sprzedaż usług", "ul. Polna 5", "2024-01-19", "",
             {{1, "W", "201/00012", "100.00", "0"},
              {2, "M", "201/00013", "300.00", "20.00"},
              {3, "W", "201/00014", "100.00", "0"},
              {4, "W", "221/00007", "100.00", "0"}});
    Dokument(b, 2, "Z", ".", 1, 1, 0, 10, "WB", "WB/2", "Wpłata", "", nullptr, "",
             {{1, "M", "201-01/00012", "150.00", "0"},
              {2, "M", "201/00014", "100.00", "0"},
              {3, "W", "221/00007", "50.00", "0"}});
    // No header in FJ_DOK2 has NUMEWI 9, so this is a ledger line without a document.
    Wykonaj(b, "insert into FJ_ZAP2 (NUMEWI, NUMPOZ, STRONA, KONTO, KWOTA, KWORO) values (9, 1, 'W', '201/00012', 25, 0)");
    // OPIS2 carries the rate 4,25: 100.00 at that rate is 425.00, the amount month 3 posts on the
    // other side of 201/00015.
    Dokument(b, 2, "S", ".", 2, 2, 0, 12, "FV", "FV/2/24", "Sprzedaż EUR", "", nullptr,
             text::fit("4,25", 95) + "0EUR$", {{1, "W", "201/00015", "100.00", "0"}});
    Dokument(b, 3, "F", "130", 1, 2, 3, 7, "WB", "WB/3", "Wyciąg", "", nullptr, "",
             {{1, "W", "201/00012", "60.00", "60.00"},
              {2, "M", "201/00012", "30.00", "10.00"},
              {3, "M", "201/00014", "40.00", "0"},
              {4, "M", "221/00007", "150.00", "0"},
              {5, "M", "201/00015", "425.00", "0"}});
    // Months 4 and 5 lie after the month 3 set in stan.
    Dokument(b, 4, "S", ".", 1, 1, 0, 2, "FV", "FV/4/24", "", "", nullptr, "", {{1, "W", "201/00012", "40.00", "15.00"}});
    Dokument(b, 5, "S", ".", 1, 2, 0, 3, "FV", "FV/5/24", "", "", nullptr, "", {{1, "W", "201/00012", "11.00", "0"}});

    karta = std::make_unique<settlements::Karta_Rozliczen>(b, stan);
    karta->przerwa = std::chrono::milliseconds(5);
}

void Baza_Rozliczen::TearDown()
{
    // The card was built on this database, so it goes before the detach. baza is still empty when
    // attaching failed in SetUp.
    karta.reset();
    if (baza)
        baza->detach();
}

// Reusing the parameters of the first attachment makes this work in both modes; SetUp must have
// run. The caller owns the result.
std::unique_ptr<db::Database> Baza_Rozliczen::Drugie_Polaczenie()
{
    return db::Database::attach(baza->params());
}

Money Baza_Rozliczen::Bo(int numzap)
{
    return Kwota(*baza, "select KWORO from FJ_BIL where NUMZAP = ?", {numzap});
}

Money Baza_Rozliczen::Zap(int miesiac, int numewi, int numpoz, const char* strona)
{
    return Kwota(*baza,
                 "select KWORO from FJ_ZAP" + std::to_string(miesiac) + " where NUMEWI = ? and NUMPOZ = ? and STRONA = ?",
                 {numewi, numpoz, strona});
}

// The trigger name is fixed, so it stands on one table at a time. Inserts and deletes still pass.
// The terminator is switched to ^ so that the semicolons inside the trigger body do not end the
// statement.
void Baza_Rozliczen::Awaria(const std::string& tabela)
{
    db::run_script(*baza, "create exception E_AWARIA 'Awaria testowa';\n"
                          "set term ^ ;\n"
                          "create trigger T_AWARIA for " +
                              tabela +
                              " active before update as begin exception E_AWARIA; end^\n"
                              "set term ; ^\n");
}

void Baza_Rozliczen::Bez_Awarii(const std::string&)
{
    db::run_script(*baza, "drop trigger T_AWARIA;\n");
}

// Returns the first match in row order; without strona either side matches, so pass it where an
// entry may have a row on both.
int Baza_Rozliczen::Wiersz(int miesiac, int numer, int numpoz, const char* strona) const
{
    const auto& t = karta->Tabela();
    for (int i = 0; i < t.count(); ++i) {
        if (std::get<std::int64_t>(t.value(i, "mies")) == miesiac && std::get<std::int64_t>(t.value(i, "newi")) == numer &&
            std::get<std::int64_t>(t.value(i, "npoz")) == numpoz && (!strona || t.row(i).text("s_do") == strona))
            return i;
    }
    return -1;
}

std::vector<std::string> Baza_Rozliczen::Wiersze() const
{
    const auto& t = karta->Tabela();
    std::vector<std::string> w;
    // Takes the text as displayed, so a change of formatting shows up in the expected lines too.
    auto pokaz = [&](int i, const char* kolumna) { return t.display_text(i, t.require_column(kolumna)); };
    for (int i = 0; i < t.count(); ++i)
        w.push_back(std::to_string(std::get<std::int64_t>(t.value(i, "mies"))) + ":" +
                    std::to_string(std::get<std::int64_t>(t.value(i, "newi"))) + "/" +
                    std::to_string(std::get<std::int64_t>(t.value(i, "npoz"))) + " " + pokaz(i, "roznica") + "|" +
                    pokaz(i, "roznic2") + "|" + pokaz(i, "f1") + "|" + pokaz(i, "f2"));
    return w;
}

}  // namespace settlements_tests
