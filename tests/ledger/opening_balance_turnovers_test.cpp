// The opening-balance columns of the turnovers from the opening balance (Przelicz_BO): one table of
// accounts with and without turnover rows, and a seeded random balance against a literal
// entry-by-entry run.
#include "ledger/turnover_rebuild.h"

#include "ledger_fixture.h"
#include "platform/text/text.h"

#include <optional>
#include <random>

namespace ledger_tests {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Money;

class Przeliczenie_BO : public Baza_Ksiegi {
public:
    void Przelicz()
    {
        ledger::Kontrola_Obrotow k(*kontekst);
        db::Transaction tr(*baza);
        k.Przelicz_BO(tr);
        tr.commit();
    }

    // FJ_BIL as (NUMZAP, KONTO, KWOWN, KWOMA) texts, for "unchanged".
    std::vector<std::string> Wiersze_BO()
    {
        std::vector<std::string> w;
        db::Transaction tr(*baza);
        auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA from FJ_BIL order by NUMZAP");
        while (c.next())
            w.push_back(std::to_string(c[0].integer()) + "|" + (c[1].is_null() ? "null" : c[1].text()) + "|" +
                        (c[2].is_null() ? "null" : c[2].money().shortest()) + "|" +
                        (c[3].is_null() ? "null" : c[3].money().shortest()));
        c.close();
        tr.commit();
        return w;
    }
};

std::array<Money, 26> Sumy(std::initializer_list<std::pair<int, const char*>> kolumny)
{
    std::array<Money, 26> s{};
    for (const auto& [i, kwota] : kolumny)
        s[std::size_t(i)] = K(kwota);
    return s;
}

TEST_F(Przeliczenie_BO, EachAccountGetsTheExactSumsOfItsEntries)
{
    Obrot("401", {{{0, 1}, "999.00"}, {{3, 1}, "12.00"}});
    Obrot("700", {{{0, 1}, "5.00"}, {{0, 2}, "6.00"}, {{5, 2}, "3.00"}});
    Obrot("130", {});
    Obrot("E01", {});
    Bilans("401", "100.00", "0");
    Bilans("130", "0", "30.00");
    Bilans("401", "50.00", "0");
    Bilans("201/00001", "20.00", "5.00");
    Bilans("e01", "1.00", "0");
    Bilans("402", "0", "0");
    const auto bo_przed = Wiersze_BO();

    Przelicz();

    // Index 0/1: the opening balance; 2m/2m+1: month m.
    const Obroty oczekiwane = {
        {"130", Sumy({{1, "30.00"}})},
        {"201/00001", Sumy({{0, "20.00"}, {1, "5.00"}})},
        {"401", Sumy({{0, "150.00"}, {6, "12.00"}})},
        {"402", Sumy({})},
        {"700", Sumy({{11, "3.00"}})},
        {"E01", Sumy({{0, "1.00"}})},
    };
    EXPECT_EQ(Czytaj_Obroty(), oczekiwane);
    EXPECT_EQ(Liczba(*baza, "select count(*) from FJ_OBR where KONTO = 'e01'"), 0);
    EXPECT_EQ(Wiersze_BO(), bo_przed);
}

TEST_F(Przeliczenie_BO, AgreesWithALiteralEntryByEntryRun)
{
    const unsigned ziarno = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(ziarno));
    std::mt19937 los(ziarno);
    auto z = [&los](int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(los); };
    auto kwota = [&]() -> std::optional<Money> {
        if (z(0, 9) == 0)
            return std::nullopt;
        return Money::from_hundredths(z(-50000, 500000));
    };
    const std::vector<std::string> konta = {"130", "201/00001", "201/00002", "401", "401/12", "700",
                                            "e01", "E01", "k-7", "K-7", "", "999"};

    // Turnover rows of some accounts (stored upper case, as every writer keys them), with random
    // month columns.
    std::map<std::string, std::array<Money, 26>> literalne;  // key: the row's KONTO as stored
    for (const std::string konto : {"130", "401", "700", "E01", "K-7", "888"}) {
        std::array<Money, 26> s{};
        std::map<std::pair<int, int>, std::string> sumy;
        for (int i = 0; i < 26; ++i)
            if (z(0, 2) == 0) {
                s[std::size_t(i)] = Money::from_hundredths(z(-10000, 100000));
                sumy[{i / 2, i % 2 + 1}] = s[std::size_t(i)].shortest();
            }
        std::map<std::pair<int, int>, const char*> wskazniki;
        for (const auto& [k, v] : sumy)
            wskazniki[k] = v.c_str();
        Obrot(konto, wskazniki);
        literalne[text::fit(konto, 25)] = s;
    }

    // The entries, in the order the database numbers them.
    struct Wpis {
        std::optional<std::string> konto;
        std::optional<Money> wn, ma;
    };
    std::vector<Wpis> wpisy;
    const int ile = z(200, 400);
    for (int i = 0; i < ile; ++i) {
        Wpis w;
        if (z(0, 29) != 0)
            w.konto = konta[std::size_t(z(0, int(konta.size()) - 1))];
        w.wn = kwota();
        w.ma = kwota();
        wpisy.push_back(w);
        auto p = [](const auto& o) -> db::Param { return o ? db::Param(*o) : db::Param(db::Null{}); };
        Wykonaj(*baza, "insert into FJ_BIL (NUMZAP, KONTO, KWOWN, KWOMA, KWORO) values (0, ?, ?, ?, 0)",
                {p(w.konto), p(w.wn), p(w.ma)});
    }

    // Steps 2 and 3a-3d as written: zero both columns everywhere, then for every entry look its
    // account up without regard to case (inserting a row of zeros when missing) and add its
    // amounts to what is there.
    for (auto& [konto, s] : literalne)
        s[0] = s[1] = Money();
    for (const Wpis& w : wpisy) {
        const std::string szukane = text::upper(text::fit(w.konto.value_or(""), 25));
        auto it = literalne.begin();
        for (; it != literalne.end(); ++it)
            if (text::upper(it->first) == szukane)
                break;
        if (it == literalne.end())
            it = literalne.emplace(szukane, std::array<Money, 26>{}).first;
        it->second[0] = it->second[0] + w.wn.value_or(Money());
        it->second[1] = it->second[1] + w.ma.value_or(Money());
    }
    Obroty oczekiwane;
    for (const auto& [konto, s] : literalne)
        oczekiwane[text::trim(konto)] = s;

    Przelicz();
    EXPECT_EQ(Czytaj_Obroty(), oczekiwane);
}

}  // namespace
}  // namespace ledger_tests
