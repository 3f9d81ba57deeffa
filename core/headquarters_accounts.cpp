/*
 * Builds the account table of the headquarters delivery by running over the same turnover rows
 * once per level, each time with a shorter or longer prefix of the account number. Everything
 * needed is first read into memory in one transaction, then each row is cut to its prefix,
 * filtered, described by the account check and added to the row of that prefix and level. The
 * account check hands back its answers through one shared results object, so each answer has to be
 * copied before the next call.
 */
#include "core/headquarters_accounts.h"

#include "core/routines.h"
#include "platform/text/text.h"

#include <QString>

#include <array>
#include <map>
#include <tuple>

namespace core {

namespace {

using platform::Money;
namespace txt = platform::text;

// Accounts and prefixes are all padded to this width, so that they compare and serve as map keys
// on equal terms.
constexpr std::size_t Szerokosc_Konta = 25;

struct Obroty {
    std::string konto;  // as stored (CHAR 25), padded
    // The first pair is the opening one; month m has its wn amount at 2 * m and its ma amount at 2
    // * m + 1, so month 3 is at 6 and 7.
    std::array<Money, 26> kwoty;  // SUMOB01, SUMOB02, SUMOB11, SUMOB12, ... SUMOB121, SUMOB122
};

std::string wypelnij(std::string_view s)
{
    return txt::fit(s, Szerokosc_Konta);
}

// Characters `od` (0-based) to od + ile - 1 of an UTF-8 text, fewer at its end.
std::string znaki(std::string_view s, std::size_t od, std::size_t ile)
{
    // Goes through QString so that a Polish letter, two bytes in UTF-8, counts as one character.
    return QString::fromUtf8(s.data(), qsizetype(s.size())).mid(qsizetype(od), qsizetype(ile)).toStdString();
}

std::string upper_trim(std::string_view s)
{
    return txt::upper(txt::trim(s));
}

// (ROZDZ, PARAG, ANAL) -> KONTO, and (ROZDZ, PARAG) -> the KONTO of its first row in
// (ROZDZ, PARAG, ANAL) order; keys upper case and trimmed.
struct Klasyfikacje {
    std::map<std::tuple<std::string, std::string, std::string>, std::string> pelne;
    std::map<std::pair<std::string, std::string>, std::string> bez_analityki;

    void Czytaj(platform::db::Transaction& tr, const char* tabela)
    {
        auto c = tr.query(std::string("select ROZDZ, PARAG, ANAL, KONTO from ") + tabela +
                          " order by ROZDZ, PARAG, ANAL");
        while (c.next()) {
            const std::string r = upper_trim(c[0].text()), p = upper_trim(c[1].text()), a = upper_trim(c[2].text());
            const std::string k = c[3].is_null() ? std::string() : txt::trim(c[3].text());
            // emplace keeps the entry already there. Together with the query's order this makes
            // bez_analityki hold the row with the first ANAL of each pair; changing the order
            // would change the fallback in czesci.
            pelne.emplace(std::make_tuple(r, p, a), k);
            bez_analityki.emplace(std::make_pair(r, p), k);
        }
    }
};

// Restores the lenient mode of the account check on every way out.
class Tryb_Opisu_Na_Czas {
public:
    explicit Tryb_Opisu_Na_Czas(Wyniki_Konta& w) : w_(w), poprzedni_(w.Tryb_Opisu) { w_.Tryb_Opisu = true; }
    ~Tryb_Opisu_Na_Czas() { w_.Tryb_Opisu = poprzedni_; }
    Tryb_Opisu_Na_Czas(const Tryb_Opisu_Na_Czas&) = delete;
    Tryb_Opisu_Na_Czas& operator=(const Tryb_Opisu_Na_Czas&) = delete;

private:
    Wyniki_Konta& w_;
    bool poprzedni_;
};

bool zaczyna(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}

// Cuts the classification parts out of the account by position. In "130-75-4210-00" characters 4-5
// give "75", 7-10 "4210" and 12-13 "00"; in "1300-75-4210-00" everything stands one place further,
// hence przesuniecie. A type other than W or D, or a pair not found, leaves the parts of the row
// empty.
void czesci(Wiersz_YBN& w, const std::string& p, const std::string& typ, const Klasyfikacje& wydatki,
            const Klasyfikacje& dochody)
{
    const Klasyfikacje* k = nullptr;
    int przesuniecie = 0;
    if (typ == "W") {
        k = &wydatki;
        przesuniecie = zaczyna(p, "1300") ? 1 : 0;
    } else if (typ == "D") {
        k = &dochody;
        przesuniecie = zaczyna(p, "1301") ? 1 : 0;
    } else {
        return;
    }
    const std::string rozdz = znaki(p, std::size_t(4 + przesuniecie), 2);
    const std::string parag = znaki(p, std::size_t(7 + przesuniecie), 4);
    const std::string anal = znaki(p, std::size_t(12 + przesuniecie), 2);
    const std::string r = upper_trim(rozdz), pa = upper_trim(parag), a = upper_trim(anal);
    std::string symbol;
    std::string analityka;
    if (auto it = k->pelne.find({r, pa, a}); it != k->pelne.end()) {
        symbol = it->second;
        analityka = anal;
    } else if (auto it2 = k->bez_analityki.find({r, pa}); it2 != k->bez_analityki.end()) {
        symbol = it2->second;
    } else {
        return;
    }
    // The first two parts come from the KONTO found, not from the account: "80101" gives "801" and
    // "80101". The paragraph is taken from the account itself.
    w.dzialbudzet = znaki(symbol, 0, 3);
    w.rozdzialbudzetu = znaki(symbol, 0, 5);
    w.paragraf = parag;
    w.analityka = txt::trim_right(analityka);
}

}  // namespace

std::vector<Wiersz_YBN> Konta_YBN::Oblicz(platform::db::Database& db, Sprawdzanie_Konta& sprawdzanie,
                                         const Parametry_YBN& par, const std::function<void()>& krok)
{
    const int M = par.miesiac;
    if (M < 1 || M > 12)
        throw Blad("Miesiąc " + std::to_string(M) + " poza zakresem 1..12 ... !!!");

    std::vector<Obroty> obroty;
    Klasyfikacje wydatki, dochody;
    {
        platform::db::Transaction tr(db);
        auto c = tr.query("select * from FJ_OBR order by KONTO");
        std::array<std::string, 26> kolumny;
        kolumny[0] = "SUMOB01";
        kolumny[1] = "SUMOB02";
        for (int m = 1; m <= 12; ++m) {
            kolumny[std::size_t(2 * m)] = "SUMOB" + std::to_string(m) + "1";
            kolumny[std::size_t(2 * m + 1)] = "SUMOB" + std::to_string(m) + "2";
        }
        while (c.next()) {
            Obroty o;
            o.konto = wypelnij(c["KONTO"].text());
            // Same order as Obroty::kwoty; a NULL amount counts as zero.
            for (std::size_t i = 0; i < kolumny.size(); ++i) {
                const auto f = c[kolumny[i]];
                o.kwoty[i] = f.is_null() ? Money() : f.money();
            }
            obroty.push_back(std::move(o));
        }
        wydatki.Czytaj(tr, "FJ_BWYD");
        dochody.Czytaj(tr, "FJ_BDOC");
        tr.commit();
    }

    Wyniki_Konta& wyniki = sprawdzanie.Wyniki();
    // Bounds for the padded prefix in byte order: accounts beginning with a digit pass, a blank
    // account falls below "0" and one such as "A1" lies above "A".
    const std::string dolna = wypelnij("0"), gorna = wypelnij("A");
    std::map<std::pair<std::string, std::string>, Wiersz_YBN> tabela;
    const int N = par.poziomy == 5 ? 5 : 4;
    // Prefix lengths of levels 2 to 5; level 1 takes the whole account. "130-75-4210-00" gives
    // "130", "130-75", "130-75-4210" and, only with five levels, all 14 characters. Accounts
    // beginning with 1300 or 1301 take one character more.
    static const std::size_t dlugosci[] = {3, 6, 11, 14};

    for (int L = 1; L <= N; ++L) {
        for (const Obroty& o : obroty) {
            const std::string& A = o.konto;
            sprawdzanie.Konto_OK_Zest(A);
            // Copied at once, because Konto_OK below works on the same results object, and this
            // answer concerns the whole account A, not its prefix.
            const bool proste = wyniki.Konto_Proste;
            std::size_t n = Szerokosc_Konta;
            if (L > 1)
                n = dlugosci[L - 2] + ((zaczyna(A, "1300") || zaczyna(A, "1301")) ? 1 : 0);
            const std::string P = wypelnij(znaki(A, 0, n));
            // Called exactly once on every path through the loop, skipped rows included, so 200
            // rows at 4 levels make 800 steps for a progress display.
            const auto dalej = [&] {
                if (krok)
                    krok();
            };
            if (P < dolna || P > gorna) {
                dalej();
                continue;
            }
            const Money bo_wn = o.kwoty[0], bo_ma = o.kwoty[1];
            Money nar_wn, nar_ma;
            for (int m = 1; m <= M; ++m) {
                nar_wn = nar_wn + o.kwoty[std::size_t(2 * m)];
                nar_ma = nar_ma + o.kwoty[std::size_t(2 * m + 1)];
            }
            const Money mie_wn = o.kwoty[std::size_t(2 * M)], mie_ma = o.kwoty[std::size_t(2 * M + 1)];
            // The month is tested apart from the running total: 100 in month 1 and -100 in month 2
            // add up to zero, yet for M = 2 the row stays because of its own month.
            if (bo_wn.is_zero() && bo_ma.is_zero() && nar_wn.is_zero() && nar_ma.is_zero() && mie_wn.is_zero() &&
                mie_ma.is_zero()) {
                dalej();
                continue;
            }
            // Each side is summed on its own; only persaldo sets them against each other. Opening
            // 100 and turnover 50 on wn against 30 on ma give 150, 30 and 120.
            const Money sal_wn = bo_wn + nar_wn, sal_ma = bo_ma + nar_ma;

            std::string opis, typ;
            {
                Tryb_Opisu_Na_Czas tryb(wyniki);
                // Cleared first, so that a prefix for which the check sets nothing does not
                // inherit the description or type of the row before.
                wyniki.Opis_Konta.clear();
                wyniki.Typ_Struktury.clear();
                sprawdzanie.Konto_OK(P);
                opis = wyniki.Opis_Konta;
                typ = txt::trim(wyniki.Typ_Struktury);
            }

            bool uzyj;
            // A structured account counts at every level if it contains a dash. A simple one is
            // listed only at level 1, and only if its first ten characters name no structure.
            if (!proste) {
                uzyj = A.find('-') != std::string::npos;
            } else {
                uzyj = sprawdzanie.Znajdz_Strukture(txt::trim_right(znaki(P, 0, 10))) == nullptr && L == 1;
            }
            if (!uzyj) {
                dalej();
                continue;
            }

            const std::string flaga = std::to_string(L);
            // The level belongs to the key: "130-75" may be a whole account at level 1 and a
            // prefix at level 3, and the two must not be added together.
            auto it = tabela.find({P, flaga});
            if (it != tabela.end()) {
                // Only amounts are added; name, structure mark and classification parts stay as
                // the first account with this prefix set them.
                Wiersz_YBN& w = it->second;
                w.bilwn = w.bilwn + bo_wn;
                w.bilma = w.bilma + bo_ma;
                w.miewn = w.miewn + mie_wn;
                w.miema = w.miema + mie_ma;
                w.narwn = w.narwn + nar_wn;
                w.narma = w.narma + nar_ma;
                w.salwn = w.salwn + sal_wn;
                w.salma = w.salma + sal_ma;
                w.persaldo = w.persaldo + (sal_wn - sal_ma);
            } else {
                Wiersz_YBN w;
                w.konto = P;
                w.flaga = flaga;
                w.bilwn = bo_wn;
                w.bilma = bo_ma;
                w.miewn = mie_wn;
                w.miema = mie_ma;
                w.narwn = nar_wn;
                w.narma = nar_ma;
                w.salwn = sal_wn;
                w.salma = sal_ma;
                w.persaldo = sal_wn - sal_ma;
                w.nazwa = opis;
                w.rok = 2000 + par.rok_ksiegowy;
                w.okres = M;
                w.struktura = proste ? "N" : "T";
                if (!proste)
                    czesci(w, P, typ, wydatki, dochody);
                tabela.emplace(std::make_pair(P, flaga), std::move(w));
            }
            dalej();
        }
    }
    std::vector<Wiersz_YBN> wynik;
    wynik.reserve(tabela.size());
    // The map's order, konto and then flaga, is the order promised to the caller.
    for (auto& [k, w] : tabela)
        wynik.push_back(std::move(w));
    return wynik;
}

}  // namespace core
