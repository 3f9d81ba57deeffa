/*
 * Fills an in-memory table with the journals an operator can choose from and works out the opening
 * balance of the leading accounts. Both loaders clear the table, read in one transaction, append
 * rows between begin_update and end_update, commit, and put the cursor on the first row. On an
 * exception they empty the table and pass the error on. The balance function reads through the
 * caller's transaction, so a list's accounts and their balances come from the same one.
 */
#include "registration/journal_list.h"

#include "core/routines.h"
#include "platform/text/text.h"

namespace registration {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

std::string pole(const db::Field& f)
{
    return f.is_null() ? std::string() : f.text();
}

// NULL counts as zero, so a turnover row with unfilled columns still adds up.
Money kwota(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

// A turnover row belongs to the leading account when it continues it with "-" or "/" (or, for a
// whole account, is the account itself). Prefix queries can return longer numbers ("1300" for
// "130"); this is where they are left out.
bool Kontynuuje(const std::string& konto_obrotu, const std::string& baza)
{
    // The size test must come first, as it keeps the index inside the string and makes an account
    // equal to `baza` fail. That the number begins with `baza` is not tested here; the "starting
    // with" query ensures it.
    return konto_obrotu.size() > baza.size() && (konto_obrotu[baza.size()] == '-' || konto_obrotu[baza.size()] == '/');
}

}  // namespace

Lista_Dziennikow::Lista_Dziennikow()
    : tabela_({mt::Column::text("konto", 25, "Konto wiodące"), mt::Column::text("nazwa", 40, "Nazwa"),
               mt::Column::text("typkf", 1, "Typ"), mt::Column::money("saldo", "Saldo")})
{
    tabela_.add_index("konto", {"konto"}, true);
    tabela_.sort({{"konto"}});
}

void Lista_Dziennikow::Ustaw_Format_Salda(std::string_view w64)
{
    tabela_.set_format(tabela_.require_column("saldo"), w64 == "T" ? mt::Format::Plain : mt::Format::Amount);
}

void Lista_Dziennikow::Wyczysc()
{
    tabela_.clear();
}

void Lista_Dziennikow::Dodaj(std::string_view konto, std::string_view nazwa, std::string_view typkf, Money saldo)
{
    tabela_.append_row({text::fit(konto, 25), std::string(nazwa), std::string(typkf), saldo});
}

std::string Lista_Dziennikow::Konto() const
{
    // A negative position means there is no current row, so no column may be read.
    return tabela_.position() < 0 ? std::string() : tabela_.text("konto");
}

std::string Lista_Dziennikow::Nazwa() const
{
    return tabela_.position() < 0 ? std::string() : tabela_.text("nazwa");
}

std::string Lista_Dziennikow::Typ() const
{
    return tabela_.position() < 0 ? std::string() : tabela_.text("typkf");
}

Money Lista_Dziennikow::Saldo() const
{
    return tabela_.position() < 0 ? Money() : tabela_.money("saldo");
}

void Lista_Dziennikow::Lista_Kont_Wiodacych(db::Database& baza, int miesiac_roboczy)
{
    Wyczysc();
    try {
        db::Transaction tr(baza);
        struct Konto_Planu {
            std::string konto, nazwa, rejfin;
            std::int64_t numukl;
        };
        // The accounts are gathered and the cursor closed before the layout and turnover queries
        // run in the same transaction.
        std::vector<Konto_Planu> konta;
        auto plan = tr.query("select KONTO, NAZWA, REJFIN, NUMUKL from FJ_ZPLK where KONTO starting with ? order by KONTO",
                             {"1"});
        // REJFIN is reduced to its first letter in upper case, so " z" counts as "Z". NULL or
        // another letter gives the account no row in the list.
        while (plan.next())
            konta.push_back({plan["KONTO"].text(), pole(plan["NAZWA"]),
                             text::upper(text::cut(text::trim(pole(plan["REJFIN"])), 1)),
                             plan["NUMUKL"].integer_or(0)});
        plan.close();

        tabela_.begin_update();
        // The destructor ends the update on an exception too. It runs before the catch block, so
        // Wyczysc there works on a table no longer in update mode.
        struct Koniec_Zmian {
            mt::Table& t;
            ~Koniec_Zmian() { t.end_update(); }
        } koniec{tabela_};
        for (const Konto_Planu& k : konta) {
            if (k.rejfin == "Z") {
                Dodaj(k.konto, k.nazwa, "Z", Saldo_Na_Poczatek_Miesiaca(tr, k.konto, 'Z', miesiac_roboczy));
            } else if (k.rejfin == "A") {
                auto uklad = tr.query("select POZYC, NAZWA from FJ_ZPUK where NUMER = ? order by NUMER, POZYC",
                                      {k.numukl});
                while (uklad.next()) {
                    // Account "135" with POZYC 2 gives "135/02", the form that
                    // Saldo_Na_Poczatek_Miesiaca takes apart again for kind 'A'.
                    const std::string wiodace =
                        text::cut(text::trim(k.konto) + "/" + core::Dwie_Cyfry(int(uklad["POZYC"].integer())), 25);
                    Dodaj(wiodace, text::trim(k.nazwa) + " " + text::trim(pole(uklad["NAZWA"])), "A",
                          Saldo_Na_Poczatek_Miesiaca(tr, wiodace, 'A', miesiac_roboczy));
                }
            }
        }
        tr.commit();
    } catch (...) {
        // A partial list would offer a wrong choice of journals: nothing is kept.
        Wyczysc();
        throw;
    }
    tabela_.first();
}

void Lista_Dziennikow::Lista_Dziennikow_Innych(db::Database& baza)
{
    Wyczysc();
    try {
        db::Transaction tr(baza);
        auto wiersze = tr.query("select KONR, NAZW from FJ_DKSI where TYPR = ? order by KONR", {"I"});
        tabela_.begin_update();
        struct Koniec_Zmian {
            mt::Table& t;
            ~Koniec_Zmian() { t.end_update(); }
        } koniec{tabela_};
        while (wiersze.next())
            Dodaj(wiersze["KONR"].text(), pole(wiersze["NAZW"]), "X", Money());
        wiersze.close();
        tr.commit();
    } catch (...) {
        Wyczysc();
        throw;
    }
    tabela_.first();
}

Money Saldo_Na_Poczatek_Miesiaca(db::Transaction& tr, std::string_view konto, char rodzaj, int miesiac)
{
    // The month decides which column names are built below, so a value outside 1..12 is refused
    // before the query.
    if (miesiac < 1 || miesiac > 12)
        throw core::Blad("Błędny miesiąc roboczy " + std::to_string(miesiac) + " ... !!!");
    const std::string wiodace = text::trim(konto);
    std::string baza = wiodace;
    std::string pozycja;
    if (rodzaj == 'A') {
        // "135/02" splits into `baza` "135" and `pozycja` "02". Without a slash the whole text
        // becomes `baza` and the position stays empty.
        const std::size_t ukosnik = wiodace.find('/');
        baza = wiodace.substr(0, ukosnik);
        pozycja = ukosnik == std::string::npos ? std::string() : wiodace.substr(ukosnik + 1, 2);
    }
    // An empty prefix would match every turnover row, so a blank account gets a zero balance
    // instead.
    if (baza.empty())
        return Money();

    Money saldo;
    auto wiersze = tr.query("select * from FJ_OBR where KONTO starting with ?", {baza});
    while (wiersze.next()) {
        const std::string k = text::trim(wiersze["KONTO"].text());
        bool nalezy;
        if (rodzaj == 'A') {
            const std::size_t ukosnik = k.find('/');
            // The npos test has to precede substr: npos + 1 wraps to 0 and would compare the
            // account's first two characters. "135-05/02" belongs to position "02", while "135-05"
            // has no slash and is left out.
            nalezy = Kontynuuje(k, baza) && ukosnik != std::string::npos && k.substr(ukosnik + 1, 2) == pozycja;
        } else {
            nalezy = k == baza || Kontynuuje(k, baza);
        }
        if (!nalezy)
            continue;
        saldo += kwota(wiersze["SUMOB01"]) - kwota(wiersze["SUMOB02"]);
        // For month 3 this adds SUMOB11 - SUMOB12 and SUMOB21 - SUMOB22 to the opening balance.
        // For month 1 the loop does not run, and the working month's own turnovers are never
        // included.
        for (int m = 1; m < miesiac; ++m) {
            const std::string kolumna = "SUMOB" + std::to_string(m);
            saldo += kwota(wiersze[kolumna + "1"]) - kwota(wiersze[kolumna + "2"]);
        }
    }
    return saldo;
}

}  // namespace registration
