/*
 * Fills a fresh database with a few budget classifications and gives the tests ways to read it
 * back. SetUp starts the base fixture, inserts the rows through the second connection and then
 * sets the period in the program's state. The readers query through that same connection,
 * independently of the lists under test, while the two list helpers work on a window's loaded
 * table. All of them share the key form "rr-pppp-aa".
 */
#include "classification_fixture.h"

#include "platform/text/text.h"

namespace txt = platform::text;

namespace tests {
namespace {

// Trimming removes any column padding, which would otherwise make the comparison with a plain key
// fail.
std::string Klucz_Wiersza(const platform::memtable::RowRef& r)
{
    return txt::trim(r.text("ROZDZ")) + "-" + txt::trim(r.text("PARAG")) + "-" + txt::trim(r.text("ANAL"));
}

}  // namespace

void Klasyfikacje_Baza::SetUp()
{
    const char* wstaw[] = {
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, BIL_WN2, BIL_MA2, GR20, GR21, BIL_WN3, "
        "GR38, BIL_WN4) values ('01', '4210', '01', '75023', 'Zakup materiałów', 'Materiały biurowe', 1000.00, "
        "150.00, 600.00, 400.00, 999.99, 5.00, 77.00)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, BIL_WN2, GR29) values ('01', '4210', '02', "
        "'75023', 'Zakup materiałów', 'Paliwo', 300.00, 300.00)",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2) values ('01', '4300', '01', '75023', "
        "'Zakup usług pozostałych', 'Usługi pocztowe')",
        "insert into FJ_BWYD (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, BIL_WN3) values ('02', '4010', '01', "
        "'75095', 'Wynagrodzenia', 'Etaty', 50.00)",
        "insert into FJ_BDOC (ROZDZ, PARAG, ANAL, KONTO, NAZWA1, NAZWA2, GR28, GR29) values ('01', '0830', '01', "
        "'75618', 'Wpływy z usług', 'Czynsze', 10.00, 20.00)",
    };
    // The base must run first, because the connection and the program state used below come from
    // it.
    Slowniki_Baza::SetUp();
    for (const char* sql : wstaw)
        Wykonaj(*druga, sql);
    auto& stan = dm->Stan();
    stan.Rok_Ksiegowy = 24;
    stan.Miesiac_Ksiegowy = 3;
    stan.Miesiac_Roboczy = 3;
    stan.nzwskr = "Gmina Testowa";
    stan.Setup.d2 = "";
}

void Klasyfikacje_Baza::Wydatki_Do_Dochodow()
{
    // Columns are matched by position, so both tables need the same layout. The revenue row
    // already there stays, which gives five rows.
    Wykonaj(*druga, "insert into FJ_BDOC select * from FJ_BWYD");
}

std::string Klasyfikacje_Baza::Kwota(const std::string& tabela, const std::string& klucz, const std::string& kolumna)
{
    platform::db::Transaction tr(*druga);
    // The key is cut at fixed positions: "01-4210-02" gives "01", "4210" and "02". A shorter or
    // unpadded key would be cut wrongly.
    auto w = tr.query("select " + kolumna + " from " + tabela + " where ROZDZ = ? and PARAG = ? and ANAL = ?",
                      {klucz.substr(0, 2), klucz.substr(3, 4), klucz.substr(8, 2)});
    // A missing row and a NULL amount give different texts, so a failed test shows which one it
    // met.
    if (!w.next())
        return "<no row>";
    return w[0].is_null() ? "NULL" : w[0].money().two_decimals();
}

std::vector<std::string> Klasyfikacje_Baza::Klucze(const std::string& tabela)
{
    platform::db::Transaction tr(*druga);
    auto w = tr.query("select ROZDZ, PARAG, ANAL from " + tabela + " order by ROZDZ, PARAG, ANAL");
    std::vector<std::string> k;
    while (w.next())
        k.push_back(txt::trim(w[0].text()) + "-" + txt::trim(w[1].text()) + "-" + txt::trim(w[2].text()));
    return k;
}

std::vector<std::string> Klasyfikacje_Baza::Zawartosc(const std::string& tabela)
{
    platform::db::Transaction tr(*druga);
    auto w = tr.query("select * from " + tabela + " order by ROZDZ, PARAG, ANAL");
    std::vector<std::string> z;
    while (w.next()) {
        std::string s;
        for (int c = 0; c < w.column_count(); ++c)
            s += (w[c].is_null() ? std::string("NULL") : w[c].text()) + "|";
        z.push_back(s);
    }
    return z;
}

// When no row matches, the list stays where it was and false is returned.
bool Stan_Na(core::Lista_Slownika& l, const std::string& klucz)
{
    auto& t = l.Tabela();
    for (int w = 0; w < t.count(); ++w)
        if (Klucz_Wiersza(t.row(w)) == klucz)
            return t.move_to(w);
    return false;
}

std::string Klucz_Biezacy(const core::Lista_Slownika& l)
{
    const auto& t = l.Tabela();
    // A negative position means there is no current row, and the key is then empty.
    return t.position() < 0 ? std::string() : Klucz_Wiersza(t.row(t.position()));
}

}  // namespace tests
