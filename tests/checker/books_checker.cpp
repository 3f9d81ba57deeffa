/*
 * Checks the ledger tables against each other and takes a digest of the whole database, using
 * select queries only. The turnover check rebuilds the expected sums per account and column from
 * opening balances and monthly entries, then compares them with the stored turnover rows; the
 * document check compares headers with entries month by month. Both return readable messages, so
 * an empty list means agreement. Amounts are held as whole hundredths throughout, and blank-padded
 * keys are trimmed before they are compared. The last functions supply a seed for random tests and
 * print it in a form that can be fed back.
 */
#include "books_checker.h"

#include <QCryptographicHash>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

namespace checker {

namespace db = platform::db;
using platform::Money;

namespace {

// Blanks at both ends off, ASCII only: the stored keys are blank-padded CHAR columns.
std::string Obetnij(std::string_view s)
{
    const auto b = s.find_first_not_of(' ');
    // Empty or all-blank text must leave here: substr with npos as its start would throw.
    if (b == std::string_view::npos)
        return {};
    const auto e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

// A null amount counts as zero, so a turnover column left null agrees with an expected sum of 0.
std::int64_t Grosze(const db::Field& f)
{
    return f.is_null() ? 0 : f.money().hundredths();
}

std::string Kwota(std::int64_t grosze)
{
    return Money::from_hundredths(grosze).two_decimals();
}

// The synthetic part of an account as the chart knows it: before "-" (at most 10 characters)
// for a structured account, otherwise before "/".
std::string Syntetyczne(const std::string& konto)
{
    // The dash is looked for first, so "401-01/02" gives "401" and "401/02" gives "401" too. With
    // neither sign, find returns npos and substr keeps the whole account.
    const auto kreska = konto.find('-');
    if (kreska != std::string::npos)
        return Obetnij(konto.substr(0, std::min<std::size_t>(kreska, 10)));
    return Obetnij(konto.substr(0, konto.find('/')));
}

// The account as a layout position: its synthetic part, "/" and the two characters after the
// first "/" (blanks at the end dropped).
std::string Z_Kodem(const std::string& konto)
{
    // "131-1/02/5" becomes "131/02". An account without "/" still gets the slash, as "131/", so it
    // cannot equal a position that carries a code.
    const auto ukosnik = konto.find('/');
    std::string kod = ukosnik == std::string::npos ? std::string() : konto.substr(ukosnik + 1, 2);
    while (!kod.empty() && kod.back() == ' ')
        kod.pop_back();
    return Syntetyczne(konto) + "/" + kod;
}

// The part of a document header that decides how its entries count towards turnover. When walutowy
// is true and kurs is empty, the rate could not be read, and the entries cannot be converted.
struct Naglowek {
    bool f = false;
    std::string kontow;
    bool walutowy = false;
    std::optional<Kurs_Dziesietny> kurs;
};

}  // namespace

// A document is in foreign currency when the 100th character of its description is "$". The text
// is decoded to code points first, because a Polish letter takes two bytes in UTF-8 and would
// shift a byte index.
bool Jest_Walutowy(std::string_view opis2)
{
    const std::u32string o = QString::fromUtf8(opis2.data(), qsizetype(opis2.size())).toStdU32String();
    return o.size() >= 100 && o[99] == U'$';
}

// Reads the rate from the first seven characters of the description, as an integer and a count of
// decimal places: "4,2537" gives cyfry 42537 and miejsca 4. Nothing passes through floating point,
// and seven characters keep the integer small. Returns nullopt for a document not in foreign
// currency as well as for an unreadable rate, so callers tell the two apart with Jest_Walutowy.
std::optional<Kurs_Dziesietny> Kurs_Z_Opisu(std::string_view opis2)
{
    if (!Jest_Walutowy(opis2))
        return std::nullopt;
    const std::u32string o = QString::fromUtf8(opis2.data(), qsizetype(opis2.size())).toStdU32String();
    std::u32string t = o.substr(0, 7);
    while (!t.empty() && t.back() == U' ')
        t.pop_back();
    while (!t.empty() && t.front() == U' ')
        t.erase(t.begin());
    Kurs_Dziesietny k;
    bool separator = false;
    int cyfry = 0;
    for (char32_t c : t) {
        if (c >= U'0' && c <= U'9') {
            ++cyfry;
            k.cyfry = k.cyfry * 10 + (c - U'0');
            if (separator)
                ++k.miejsca;
        } else if ((c == U',' || c == U'.') && !separator) {
            // Comma and point are both accepted, but once only: "4,25,1" ends in the branch below,
            // as does a blank between digits.
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    // Rejects a blank field, a lone separator and a zero rate such as "0,000".
    if (cyfry == 0 || k.cyfry <= 0)
        return std::nullopt;
    return k;
}

// Worked example: 1000 at 4,2537 gives (1000 x 42537 x 100000 + 10000 x 50001) / (10000 x 100000)
// = 4254, that is 42.54. The 0.50001 also lifts fractions just under a half: 1 at 0,49999 gives 1.
// The 128-bit type leaves room for the scaled product.
std::int64_t Przelicz_Grosze(std::int64_t grosze, const Kurs_Dziesietny& kurs)
{
    // |grosze x cyfry| / 10^miejsca, then + 0.50001 and cut: all scaled by 10^5 to stay whole.
    __int128 mianownik = 1;
    for (int i = 0; i < kurs.miejsca; ++i)
        mianownik *= 10;
    // The sign is taken off before rounding and put back after, so a reversal converts to exactly
    // the opposite of the original amount.
    const bool ujemna = grosze < 0;
    const __int128 licznik = (__int128(ujemna ? -grosze : grosze) * kurs.cyfry) * 100000 + mianownik * 50001;
    const __int128 wynik = licznik / (mianownik * 100000);
    return std::int64_t(ujemna ? -wynik : wynik);
}

// Expected sums are gathered first, then compared from both sides: stored rows against the sums,
// and sums against missing rows.
std::vector<std::string> Niezgodnosci_Obrotow(db::Database& baza)
{
    std::map<std::pair<std::string, std::string>, std::int64_t> oczekiwane;  // (account, column)
    std::map<std::string, std::map<std::string, std::int64_t>> obroty;
    std::vector<std::string> r;
    db::Transaction tr(baza);
    std::map<std::string, bool> kasowe;  // synthetic account -> cash or bank
    {
        auto c = tr.query("select KONTO, REJFIN from FJ_ZPLK");
        while (c.next()) {
            const std::string konto = Obetnij(c[0].text_or_empty());
            const std::string rejfin = Obetnij(c[1].text_or_empty());
            // Cash or bank means an account starting with "1" whose REJFIN starts with "Z" or "A".
            kasowe[konto] = konto.starts_with('1') && !rejfin.empty() && (rejfin[0] == 'Z' || rejfin[0] == 'A');
        }
    }
    auto kasowe_konto = [&](const std::string& konto) {
        const auto it = kasowe.find(Syntetyczne(konto));
        return it != kasowe.end() && it->second;
    };
    {
        auto c = tr.query("select KONTO, KWOWN, KWOMA from FJ_BIL");
        while (c.next()) {
            const std::string konto = Obetnij(c[0].text_or_empty());
            // Opening balances go to month "0" of the column names, side 1 for KWOWN and 2 for
            // KWOMA. Monthly columns follow the same pattern without padding: month 1 side W is
            // SUMOB11, month 12 side M is SUMOB122, so names do not collide.
            oczekiwane[{konto, "SUMOB01"}] += Grosze(c[1]);
            oczekiwane[{konto, "SUMOB02"}] += Grosze(c[2]);
        }
    }
    for (int m = 1; m <= 12; ++m) {
        const std::string ms = std::to_string(m);
        std::map<std::int64_t, Naglowek> naglowki;
        {
            auto c = tr.query("select NUMEWI, TYPREJ, KONTOW, OPIS2 from FJ_DOK" + ms);
            while (c.next()) {
                Naglowek n;
                n.f = Obetnij(c[1].text_or_empty()) == "F";
                n.kontow = Obetnij(c[2].text_or_empty());
                const std::string opis2 = c[3].text_or_empty();
                n.walutowy = Jest_Walutowy(opis2);
                if (n.walutowy)
                    n.kurs = Kurs_Z_Opisu(opis2);
                // If a NUMEWI repeats within the month, the header read last is used here; the
                // document check reports the repetition.
                naglowki[c[0].integer()] = n;
            }
        }
        auto c = tr.query("select NUMEWI, STRONA, KONTO, KWOTA, NUMPOZ from FJ_ZAP" + ms);
        while (c.next()) {
            const std::string strona = Obetnij(c[1].text_or_empty());
            const std::string konto = Obetnij(c[2].text_or_empty());
            if ((strona != "W" && strona != "M") || konto.empty())
                continue;
            const auto h = naglowki.find(c[0].integer());
            if (h == naglowki.end())
                continue;  // reported by the document check
            const Naglowek& n = h->second;
            // In a document of type F, an entry on a cash or bank account counts only when the
            // account is the header's own KONTOW. The comparison takes the header's form: with
            // KONTOW "131/02" the entry's account is reduced to synthetic part and code, with
            // "131" to the synthetic part alone.
            if (n.f && konto.starts_with('1') && kasowe_konto(konto)) {
                const std::string wlasne = n.kontow.find('/') != std::string::npos ? Z_Kodem(konto) : Syntetyczne(konto);
                if (wlasne != n.kontow)
                    continue;
            }
            std::int64_t kwota = Grosze(c[3]);
            if (n.walutowy) {
                if (!n.kurs) {
                    // The entry is reported and left out of the expected sum, so its account may
                    // also show up below as a turnover difference.
                    r.push_back("miesiąc " + ms + " NUMEWI " + std::to_string(c[0].integer()) + " kurs nieczytelny");
                    continue;
                }
                kwota = Przelicz_Grosze(kwota, *n.kurs);
            }
            oczekiwane[{konto, "SUMOB" + ms + (strona == "W" ? "1" : "2")}] += kwota;
        }
    }
    {
        auto c = tr.query("select * from FJ_OBR");
        while (c.next()) {
            auto& w = obroty[Obetnij(c["KONTO"].text_or_empty())];
            // Every column but KONTO is read as an amount. One that no entry or opening balance
            // feeds is expected to hold 0.
            for (int i = 0; i < c.column_count(); ++i)
                if (c.column_name(i) != "KONTO")
                    w[c.column_name(i)] = Grosze(c[i]);
        }
    }
    tr.commit();

    for (const auto& [konto, kolumny] : obroty)
        for (const auto& [kolumna, kwota] : kolumny) {
            const auto it = oczekiwane.find({konto, kolumna});
            const std::int64_t powinno = it == oczekiwane.end() ? 0 : it->second;
            if (kwota != powinno)
                r.push_back(konto + " " + kolumna + " jest " + Kwota(kwota) + " powinno " + Kwota(powinno));
        }
    // Accounts with entries but no turnover row. A sum of zero is let through, since a missing row
    // then loses nothing.
    for (const auto& [klucz, kwota] : oczekiwane)
        if (kwota != 0 && !obroty.contains(klucz.first))
            r.push_back(klucz.first + " " + klucz.second + " brak wiersza, powinno " + Kwota(kwota));
    std::sort(r.begin(), r.end());
    return r;
}

// Each month stands alone: NUMEWI and document numbers must be unique within a month's table, not
// across the year.
std::vector<std::string> Niezgodnosci_Dokumentow(db::Database& baza)
{
    std::vector<std::string> r;
    db::Transaction tr(baza);
    for (int m = 1; m <= 12; ++m) {
        const std::string ms = std::to_string(m);
        const std::string w = "miesiąc " + ms + ": ";
        std::set<std::int64_t> naglowki;
        std::set<std::int64_t> podwojne_numewi;
        // How many headers share the same TYPREJ, KONTOW, NUMDOK and NUMPOZ; more than one is a
        // repeated document number.
        std::map<std::tuple<std::string, std::string, std::int64_t, std::int64_t>, int> numery;
        {
            auto c = tr.query("select NUMEWI, TYPREJ, KONTOW, NUMDOK, NUMPOZ from FJ_DOK" + ms);
            while (c.next()) {
                const std::int64_t numewi = c[0].integer();
                if (!naglowki.insert(numewi).second)
                    podwojne_numewi.insert(numewi);
                ++numery[{Obetnij(c[1].text_or_empty()), Obetnij(c[2].text_or_empty()), c[3].integer(), c[4].integer()}];
            }
        }
        for (std::int64_t n : podwojne_numewi)
            r.push_back(w + "NUMEWI " + std::to_string(n) + " dwa razy");
        for (const auto& [k, ile] : numery)
            if (ile > 1)
                r.push_back(w + "dokument " + std::get<0>(k) + " " + std::get<1>(k) + " " + std::to_string(std::get<2>(k)) +
                            "/" + std::to_string(std::get<3>(k)) + " " + std::to_string(ile) + " razy");
        std::map<std::int64_t, std::set<std::int64_t>> pozycje;  // NUMEWI -> entry positions
        {
            auto c = tr.query("select NUMEWI, NUMPOZ from FJ_ZAP" + ms);
            while (c.next())
                pozycje[c[0].integer()].insert(c[1].integer());
        }
        for (const auto& [numewi, lp] : pozycje) {
            if (!naglowki.contains(numewi))
                r.push_back(w + "zapisy NUMEWI " + std::to_string(numewi) + " bez nagłówka");
            // An entry's position is its decree line; a line left without an amount stores
            // nothing, so positions may skip, but never fall outside the decree's lines.
            if (*lp.begin() < 1 || *lp.rbegin() > Najwiecej_Linii)
                r.push_back(w + "NUMEWI " + std::to_string(numewi) + " pozycja poza dekretem " +
                            std::to_string(*lp.begin() < 1 ? *lp.begin() : *lp.rbegin()));
        }
        for (std::int64_t numewi : naglowki)
            if (!pozycje.contains(numewi))
                r.push_back(w + "nagłówek NUMEWI " + std::to_string(numewi) + " bez zapisów");
    }
    tr.commit();
    return r;
}

// Turnover messages come first, then document messages; each check runs in its own transaction.
std::vector<std::string> Sprawdz_Ksiegi(db::Database& baza)
{
    std::vector<std::string> r = Niezgodnosci_Obrotow(baza);
    for (std::string& s : Niezgodnosci_Dokumentow(baza))
        r.push_back(std::move(s));
    return r;
}

// One line per user table, with its row count and SHA-256, and one per generator, with its value.
// Two lists can be compared line by line to see which table or generator differs. Views and system
// objects are left out, and both catalogue queries are ordered so that the lines come in a stable
// order.
std::vector<std::string> Odcisk_Bazy(db::Database& baza)
{
    std::vector<std::string> r;
    db::Transaction tr(baza);
    std::vector<std::string> tabele, generatory;
    {
        auto c = tr.query("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                          "and RDB$VIEW_BLR is null order by 1");
        while (c.next())
            tabele.push_back(c[0].text());
        auto g = tr.query("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                          "order by 1");
        while (g.next())
            generatory.push_back(g[0].text());
    }
    // The names come from the catalogue, quoted as identifiers.
    const auto nazwa = [](const std::string& n) {
        // A quote inside a name is doubled: a"b becomes "a""b". Quoting also keeps the exact
        // letter case stored in the catalogue.
        std::string q = "\"";
        for (char ch : n)
            q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        return q + "\"";
    };
    for (const std::string& t : tabele) {
        // Each row as its fields, a null told apart from an empty text; rows sorted here, as
        // blob columns cannot be ordered by the engine.
        std::vector<std::string> wiersze;
        auto c = tr.query("select * from " + nazwa(t));
        while (c.next()) {
            std::string w;
            for (int i = 0; i < c.column_count(); ++i) {
                const db::Field f = c[i];
                if (f.is_null()) {
                    w += "N;";
                    continue;
                }
                std::string v;
                try {
                    v = f.text();
                } catch (const std::exception&) {
                    v = "?" + std::to_string(f.integer_or(0));  // a type without a text form (boolean)
                }
                // The length prefix keeps field boundaries unambiguous whatever the text contains:
                // "ab" is written V2:ab; and an empty text V0:; while a null is N;.
                w += "V" + std::to_string(v.size()) + ":" + v + ";";
            }
            wiersze.push_back(std::move(w));
        }
        // Without sorting, the same rows returned in another order would give a different digest.
        std::sort(wiersze.begin(), wiersze.end());
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const std::string& w : wiersze) {
            h.addData(QByteArrayView(w.data(), qsizetype(w.size())));
            h.addData(QByteArrayView("\n", 1));
        }
        r.push_back("TABELA " + t + " " + std::to_string(wiersze.size()) + " " + h.result().toHex().toStdString());
    }
    for (const std::string& g : generatory) {
        // A step of 0 reads the generator without advancing it, so taking the digest does not
        // change what it measures. RDB$DATABASE has a single row, hence one next.
        auto c = tr.query("select gen_id(" + nazwa(g) + ", 0) from RDB$DATABASE");
        c.next();
        r.push_back("GENERATOR " + g + " " + std::to_string(c[0].integer()));
    }
    tr.commit();
    return r;
}

// An unset or empty variable means a fresh random seed. A set one must be a number to its last
// character: "42" gives 42, while "42x" throws instead of quietly running with another seed.
std::uint64_t Ziarno_Testu()
{
    if (const char* z = std::getenv("MOXU_TEST_SEED"); z && *z) {
        char* koniec = nullptr;
        const unsigned long long v = std::strtoull(z, &koniec, 10);
        if (koniec && *koniec == '\0')
            return v;
        throw std::runtime_error("MOXU_TEST_SEED is not a decimal number: " + std::string(z));
    }
    std::random_device rd;
    const auto czas = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    // The shift binds tighter than ^, so one 32-bit draw fills the upper half and another the
    // lower. The clock is mixed in because random_device may be deterministic on some platforms.
    return (std::uint64_t(rd()) << 32 ^ rd()) ^ czas;
}

// Gives the seed as the same assignment Ziarno_Testu reads, so a run can be repeated by setting
// the printed text in the environment.
std::string Opis_Ziarna(std::uint64_t ziarno)
{
    return "MOXU_TEST_SEED=" + std::to_string(ziarno);
}

}  // namespace checker
