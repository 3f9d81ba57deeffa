/*
 * Compares and saves edited values under one rule: the comparison and the parameter both pass
 * through Jak_Widac, so two values that count as equal would also be written alike. The changed
 * columns are then joined into a single update, whose row count tells whether the row still
 * exists.
 */
#include "settlements/changed_columns.h"

#include "platform/text/text.h"

#include <charconv>

namespace settlements {

namespace db = platform::db;
namespace mt = platform::memtable;

namespace {

// Only trailing blanks are dropped; a leading blank still counts as a difference.
mt::Value Jak_Widac(const mt::Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v)) {
        std::string t = platform::text::trim_right(*s);
        if (t.empty())
            return {};
        return t;
    }
    return v;
}

}  // namespace

db::Param Parametr_Wartosci(const mt::Value& v)
{
    const mt::Value w = Jak_Widac(v);
    // A bool is stored as the text "T" or "N". The 64-bit number is cast because std::int64_t and
    // long long are different types on some platforms.
    return std::visit(
        [](const auto& x) -> db::Param {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return db::Param();
            else if constexpr (std::is_same_v<T, bool>)
                return db::Param(x ? "T" : "N");
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return db::Param(static_cast<long long>(x));
            else
                return db::Param(x);
        },
        w);
}

std::optional<long long> Liczba_Calkowita(std::string_view wpisana)
{
    const std::string t = platform::text::trim(wpisana);
    long long n = 0;
    const char* koniec = t.data() + t.size();
    const char* p = t.data();
    if (p != koniec && *p == '+')
        ++p;
    // from_chars doesn't accept a leading "+", hence the step over it above. It must also reach
    // the end: "12a" stops at "a" and gives none, as does a number too large for long long.
    const auto [gdzie, blad] = std::from_chars(p, koniec, n);
    if (t.empty() || blad != std::errc() || gdzie != koniec)
        return std::nullopt;
    return n;
}

bool Rowne_Wartosci(const mt::Value& a, const mt::Value& b)
{
    return Jak_Widac(a) == Jak_Widac(b);
}

bool Zapisz_Zmienione_Kolumny(db::Transaction& tr, std::string_view tabela, const std::vector<Zmieniona_Kolumna>& zmiany,
                              std::string_view warunek, const db::Params& klucz)
{
    if (zmiany.empty()) {
        // An update needs at least one column to set, so the row's existence is checked by a query
        // instead.
        auto c = tr.query("select 1 from " + std::string(tabela) + " where " + std::string(warunek), klucz);
        return c.next();
    }
    std::string ustaw;
    db::Params p;
    for (const Zmieniona_Kolumna& z : zmiany) {
        ustaw += (ustaw.empty() ? "" : ", ") + z.kolumna + " = ?";
        p.push_back(z.wartosc);
    }
    // The markers are filled in order, so the key's values must follow those of the set list.
    p.insert(p.end(), klucz.begin(), klucz.end());
    return tr.execute("update " + std::string(tabela) + " set " + ustaw + " where " + std::string(warunek), p) > 0;
}

}  // namespace settlements
