/*
 * Builds the database a registration test works on and loads the shared state from its FJ_BAZA
 * row. The constructor creates the schema file, attaches to it, runs the scripts, copies the row
 * into `stan` and opens the account check, in that order, and throws when the row is absent or the
 * check does not open. After that the query helpers work on `baza`, each in a transaction of its
 * own, and `Zrzut` turns the month's tables into text that can be compared before and after an
 * action.
 */
#include "books_fixture.h"

#include "test_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace db = platform::db;
namespace fs = std::filesystem;
using platform::Money;

namespace tests {
namespace {

// Throws with the full path when the script cannot be opened, so a misspelt name stops the test at
// once instead of running an empty script.
std::string Skrypt_Ksiag(const std::string& nazwa = "fixture_books.sql")
{
    const fs::path p = source_dir() / "tests" / "registration" / nazwa;
    std::ifstream we(p);
    if (!we)
        throw std::runtime_error("missing " + p.string());
    std::ostringstream s;
    s << we.rdbuf();
    return s.str();
}

db::ConnectParams Parametry(Polaczenie polaczenie, const fs::path& plik)
{
    db::ConnectParams p;
    if (polaczenie == Polaczenie::Serwer) {
        const TestServer& s = test_server();
        p.name = s.database_name(plik);
        p.password = s.sysdba_password;
    } else {
        p.name = plik.string();
    }
    return p;
}

// `plik` is set before the attach because the connection name is derived from it. The common
// script runs first, so an additional one finds its rows already there.
std::unique_ptr<db::Database> Utworz(Polaczenie polaczenie, fs::path* plik, const std::string& dodatkowy = {})
{
    *plik = schema_database_file();
    auto baza = db::Database::attach(Parametry(polaczenie, *plik));
    db::run_script(*baza, Skrypt_Ksiag());
    if (!dodatkowy.empty())
        db::run_script(*baza, Skrypt_Ksiag(dodatkowy));
    return baza;
}

}  // namespace

std::string Nazwa_Polaczenia(Polaczenie p)
{
    return p == Polaczenie::Serwer ? "Serwer" : "Wbudowane";
}

Money Zl(const char* tekst)
{
    return Money::from_text(tekst);
}

Ksiegi::Ksiegi(Polaczenie p) : Ksiegi(p, std::string()) {}

Ksiegi::Ksiegi(const std::string& dodatkowy_skrypt) : Ksiegi(Polaczenie::Wbudowane, dodatkowy_skrypt) {}

// Members are built in the order the header declares them: `plik` must exist before `Utworz`
// writes to it, and `baza` must be attached before `kontekst` binds a reference to `*baza`.
// Reordering those fields breaks the construction.
Ksiegi::Ksiegi(Polaczenie p, const std::string& dodatkowy) : polaczenie(p), baza(Utworz(p, &plik, dodatkowy))
{
    db::Transaction tr(*baza);
    auto w = tr.query("select * from FJ_BAZA where LP = 1");
    if (!w.next())
        throw std::runtime_error("no FJ_BAZA row");
    auto t = [&](const char* k) { return w[k].is_null() ? std::string() : w[k].text(); };
    stan.nzwskr = t("NZWSKR");
    stan.Rok_Ksiegowy = int(w["ROK"].integer());
    stan.Miesiac_Ksiegowy = int(w["MIE"].integer());
    stan.Miesiac_Roboczy = stan.Miesiac_Ksiegowy;
    stan.ill = int(w["ILL"].integer());
    stan.z4i5 = t("Z4I5");
    stan.RFin = t("RFIN");
    stan.RSpr = t("RSPR");
    stan.RHan = t("RHAN");
    stan.RZak = t("RZAK");
    stan.RUsl = t("RUSL");
    stan.RRoz = t("RROZ");
    stan.RPoz = t("RPOZ");
    stan.RDet = t("RDET");
    stan.Stat = t("STAT");
    stan.Doku = t("DOKU");
    stan.Obro = t("OBRO");
    stan.kwy = t("KWY");
    stan.ile = int(w["ILE"].integer_or(0));
    w.close();
    tr.commit();
    stan.Miesiac_Otwarty = true;
    stan.Tryb_Podgladu = "N";
    stan.Nazwa_Operatora = "Jan Testowy";
    stan.Setup.import = "N";
    stan.Setup.twp = "N";
    if (!sprawdzanie.Otworz_Zapytania(*baza))
        throw std::runtime_error("account check dictionaries did not open");
}

Ksiegi::~Ksiegi() = default;

std::unique_ptr<db::Database> Ksiegi::Polacz() const
{
    return db::Database::attach(Parametry(polaczenie, plik));
}

std::string Ksiegi::Nazwa_Bazy() const
{
    return Parametry(polaczenie, plik).name;
}

std::string Ksiegi::Haslo() const
{
    return Parametry(polaczenie, plik).password;
}

void Ksiegi::Wykonaj(const std::string& sql, const db::Params& p)
{
    db::Transaction tr(*baza);
    tr.execute(sql, p);
    tr.commit();
}

// No row and a null first column both give 0, so the result alone cannot tell them apart.
std::int64_t Ksiegi::Liczba(const std::string& sql, const db::Params& p)
{
    db::Transaction tr(*baza);
    auto c = tr.query(sql, p);
    const std::int64_t n = c.next() ? c[0].integer_or(0) : 0;
    c.close();
    tr.commit();
    return n;
}

std::string Ksiegi::Tekst(const std::string& sql, const db::Params& p)
{
    db::Transaction tr(*baza);
    auto c = tr.query(sql, p);
    std::string s;
    if (c.next() && !c[0].is_null())
        s = c[0].text();
    c.close();
    tr.commit();
    // Blanks that pad a fixed-width column are cut, so a test can compare with a short literal
    // such as "N".
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

Money Ksiegi::Kwota(const std::string& sql, const db::Params& p)
{
    db::Transaction tr(*baza);
    auto c = tr.query(sql, p);
    Money m;
    if (c.next() && !c[0].is_null())
        m = c[0].money();
    c.close();
    tr.commit();
    return m;
}

Money Ksiegi::Obrot(const std::string& konto, const std::string& kolumna)
{
    // SQL binds values, not column names, so `kolumna` is joined into the statement while the
    // account goes as a parameter.
    return Kwota("select " + kolumna + " from FJ_OBR where KONTO = ?", {konto});
}

bool Ksiegi::Ma_Wiersz_Obrotow(const std::string& konto)
{
    return Liczba("select count(*) from FJ_OBR where KONTO = ?", {konto}) == 1;
}

std::string Ksiegi::Zrzut(int miesiac)
{
    std::string wynik;
    db::Transaction tr(*baza);
    const std::string m = std::to_string(miesiac);
    // Each query has a fixed order; without it two dumps of unchanged tables could differ. The
    // last two texts are wrapped in std::string because all elements of the braced list must have
    // one type.
    for (const std::string& sql : {"select * from FJ_DOK" + m + " order by NUMEWI",
                                  "select * from FJ_ZAP" + m + " order by NUMEWI, NUMPOZ, STRONA",
                                  std::string("select * from FJ_OBR order by KONTO"),
                                  std::string("select OZNDO, WZORRV7 from FJ_TYPD order by OZNDO")}) {
        auto c = tr.query(sql);
        while (c.next()) {
            // Nulls are written as <null>, which keeps a change from null to empty text visible.
            for (int i = 0; i < c.column_count(); ++i)
                wynik += (c[i].is_null() ? std::string("<null>") : c[i].text()) + "|";
            wynik += "\n";
        }
        wynik += "--\n";
    }
    tr.commit();
    return wynik;
}

}  // namespace tests
