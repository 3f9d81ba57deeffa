/*
 * Loads the yearly card into an in-memory table and writes hand-typed changes back column by
 * column. Czytaj fills the table and, through Zapamietaj, a second copy of a row's 52 amounts
 * keyed by (ROCZ, MIES). Zapisz_Zmiany compares the two and updates just the columns that differ.
 * Odswiez_Wiersz renews both from the database, and Zeruj_Wiersz ends with it, so the next
 * comparison starts from what is stored.
 */
#include "vat/vat7_card.h"

#include "platform/text/text.h"

namespace vat {

namespace mt = platform::memtable;
namespace txt = platform::text;
namespace db = platform::db;

namespace {

std::string Dane(int n)
{
    return "DANE" + std::to_string(n);
}

// The list begins with a comma because it follows "ROCZ, MIES" in the select; DANE19 therefore
// lands at result index 2, which c[2 + n - 19] relies on.
std::string Kolumny_Dane()
{
    std::string s;
    for (int n = 19; n <= 70; ++n)
        s += ", " + Dane(n);
    return s;
}

// NULL stays apart from 0, so typing 0 over an empty amount counts as a change in Zapisz_Zmiany.
mt::Value Kwota(const db::Field& f)
{
    return f.is_null() ? mt::Value() : mt::Value(f.money());
}

}  // namespace

Kartoteka_VAT7::Kartoteka_VAT7(db::Database& baza) : baza_(baza)
{
    std::vector<mt::Column> kolumny;
    kolumny.push_back(mt::Column::text("ROCZ", 1));
    kolumny.push_back(mt::Column::integer("MIES"));
    kolumny.push_back(mt::Column::calculated(
        "MC", mt::Type::Integer,
        [](const mt::RowRef& r) -> mt::Value {
            const auto* m = std::get_if<std::int64_t>(&r.value("MIES"));
            if (!m)
                return {};
            // An "A" row with MIES 8 shows 1 and one with MIES 12 shows 5; other rows show MIES as
            // it is.
            return txt::equal_ignoring_case(txt::trim(r.text("ROCZ")), "A") ? *m - 7 : *m;
        },
        "M-c", mt::Format::Plain));
    for (int n = 19; n <= 70; ++n)
        kolumny.push_back(mt::Column::money(Dane(n), Dane(n), mt::Format::Amount));
    kolumny[0].visible = false;
    kolumny[1].visible = false;
    tabela_ = std::make_unique<mt::Table>(std::move(kolumny));
}

void Kartoteka_VAT7::Czytaj()
{
    tabela_->clear();
    odczytane_.clear();
    db::Transaction tr(baza_);
    auto c = tr.query("select ROCZ, MIES" + Kolumny_Dane() + " from FJ_VAT7 order by ROCZ, MIES");
    tabela_->begin_update();
    try {
        while (c.next()) {
            // The null third value holds the place of the calculated MC, so that the amounts start
            // in the fourth column.
            std::vector<mt::Value> w = {c["ROCZ"].text_or_empty(), c["MIES"].integer(), mt::Value()};
            for (int n = 19; n <= 70; ++n)
                w.push_back(Kwota(c[2 + n - 19]));
            Zapamietaj(tabela_->append_row(std::move(w)));
        }
    } catch (...) {
        // Rows read before the failure are dropped, and end_update must still close begin_update
        // before the error passes on.
        tabela_->clear();
        tabela_->end_update();
        throw;
    }
    tabela_->end_update();
    tr.commit();
    tabela_->first();
}

void Kartoteka_VAT7::Ustaw_Na_Miesiac(int miesiac)
{
    for (int i = 0; i < tabela_->count(); ++i) {
        const mt::RowRef r = tabela_->row(i);
        const auto* m = std::get_if<std::int64_t>(&r.value("MIES"));
        // The amounts of an "A" row never qualify here: both the month and a ROCZ of "B", blanks
        // trimmed, must match.
        if (m && *m == miesiac && txt::equal_ignoring_case(txt::trim(r.text("ROCZ")), "B")) {
            tabela_->move_to(i);
            return;
        }
    }
    tabela_->first();
}

Kartoteka_VAT7::Klucz Kartoteka_VAT7::Klucz_Wiersza(int wiersz) const
{
    const mt::RowRef r = tabela_->row(wiersz);
    // ROCZ is kept exactly as read, untrimmed, because it also goes into the where clause;
    // std::get throws if MIES is not an integer.
    return {r.text("ROCZ"), std::get<std::int64_t>(r.value("MIES"))};
}

void Kartoteka_VAT7::Zapamietaj(int wiersz)
{
    // The entry is made on first use and refilled later; element n - 19 belongs to DANE n, the
    // index Zapisz_Zmiany uses.
    auto& w = odczytane_[Klucz_Wiersza(wiersz)];
    w.clear();
    for (int n = 19; n <= 70; ++n)
        w.push_back(tabela_->value(wiersz, Dane(n)));
}

void Kartoteka_VAT7::Zapisz_Zmiany(int wiersz)
{
    if (wiersz < 0 || wiersz >= tabela_->count())
        return;
    const Klucz klucz = Klucz_Wiersza(wiersz);
    const auto& stare = odczytane_[klucz];
    std::string set;
    db::Params wartosci;
    for (int n = 19; n <= 70; ++n) {
        const mt::Value& v = tabela_->value(wiersz, Dane(n));
        // A row never remembered has an empty list here, so the size test makes all 52 columns
        // count as changed.
        if (stare.size() == 52 && v == stare[std::size_t(n - 19)])
            continue;
        // The column names are the card's own, never typed text.
        set += (set.empty() ? "" : ", ") + Dane(n) + " = ?";
        if (const auto* m = std::get_if<platform::Money>(&v))
            wartosci.emplace_back(*m);
        else
            wartosci.emplace_back(db::Null{});
    }
    if (set.empty())
        return;
    // The key values go last because their placeholders come after those of the set list.
    wartosci.emplace_back(klucz.first);
    wartosci.emplace_back(klucz.second);
    // The lambda may run more than once, so the statement's parts are built before it and not
    // changed inside.
    db::retry_on_conflict(baza_, 8, [&](db::Transaction& tr) {
        tr.execute("update FJ_VAT7 set " + set + " where ROCZ = ? and MIES = ?", wartosci);
    });
    // Reached only after a successful write; after an error the old copy stays and the same
    // columns are written next time.
    Zapamietaj(wiersz);
}

void Kartoteka_VAT7::Odswiez_Wiersz(int wiersz)
{
    if (wiersz < 0 || wiersz >= tabela_->count())
        return;
    const std::string rocz = tabela_->row(wiersz).text("ROCZ");
    const std::int64_t mies = std::get<std::int64_t>(tabela_->row(wiersz).value("MIES"));
    db::Transaction tr(baza_);
    auto c = tr.query("select ROCZ, MIES" + Kolumny_Dane() + " from FJ_VAT7 where ROCZ = ? and MIES = ?", {rocz, mies});
    // A row no longer in the database leaves the table and the remembered copy as they were.
    if (!c.next())
        return;
    tabela_->move_to(wiersz);
    // An edit still open is dropped first, so the stored values replace what was typed.
    if (tabela_->state() != mt::State::Browse)
        tabela_->cancel();
    tabela_->edit();
    for (int n = 19; n <= 70; ++n)
        tabela_->set(Dane(n), Kwota(c[2 + n - 19]));
    tabela_->post();
    Zapamietaj(tabela_->position());
    c.close();
    tr.commit();
}

void Kartoteka_VAT7::Zeruj_Wiersz(int wiersz)
{
    if (wiersz < 0 || wiersz >= tabela_->count())
        return;
    const std::string rocz = tabela_->row(wiersz).text("ROCZ");
    const std::int64_t mies = std::get<std::int64_t>(tabela_->row(wiersz).value("MIES"));
    std::string set;
    for (int n = 19; n <= 70; ++n)
        set += (n == 19 ? "" : ", ") + Dane(n) + " = 0";
    db::retry_on_conflict(baza_, 8, [&](db::Transaction& tr) {
        tr.execute("update FJ_VAT7 set " + set + " where ROCZ = ? and MIES = ?", {rocz, mies});
    });
    // The table is not zeroed directly: it takes the zeros from the database, which also renews
    // the remembered copy.
    Odswiez_Wiersz(wiersz);
}

}  // namespace vat
