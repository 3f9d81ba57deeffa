/*
 * Computes the revenue statement in one in-memory table and turns it into grid text, prints and an
 * Excel export. Licz normalises the parameters and fills the table inside one transaction: Plan
 * first, then either Obroty or Parametry, with amounts of the same key merged into one row.
 * Uzupelnij then derives the cumulative amounts and balances, attaches the names Plan collected
 * and appends the total, after which subtotals may follow. The outputs combine the table with
 * etykiety_ and suma_kontrolna_, so a run of Licz has to come before them.
 */
#include "budget_revenues/revenue_statement.h"

#include "budget_expenditures/account_structure.h"
#include "budget_expenditures/plan_column.h"
#include "budget_expenditures/rb_header.h"
#include "budget_expenditures/statement_subtotals.h"
#include "core/grid_export.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/read_error.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "ledger/turnover_rows.h"
#include "platform/text/text.h"

#include <algorithm>
#include <map>

namespace budget_revenues {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
namespace be = budget_expenditures;
using platform::Money;

namespace {

// The amount columns in table order. Uzupelnij pairs this list by index with its sums, and the
// total row writes those sums to columns 1 to 8, so the order here and in Kolumny must agree.
const char* const Kwoty[] = {"bilwn", "bilma", "miewn", "miema", "narwn", "narma", "salwn", "salma"};

// The order is a contract: Nowy_Wiersz and the total row fill a row by position, as key, eight
// amounts, six texts and one integer, 16 values in all. A column inserted here shifts the
// positions used there.
std::vector<mt::Column> Kolumny()
{
    auto kwota = [](const char* nazwa, const char* tytul) {
        return mt::Column::money(nazwa, tytul, mt::Format::AmountEmptyWhenZero);
    };
    auto ukryta = [](mt::Column c) {
        c.visible = false;
        return c;
    };
    return {mt::Column::text("konto", 25, "Konto"),
            kwota("bilwn", "BO [WN]"),
            kwota("bilma", "BO [MA]"),
            kwota("miewn", "Mie [WN]"),
            kwota("miema", "Mie [MA]"),
            kwota("narwn", "Nar [WN]"),
            kwota("narma", "Nar [MA]"),
            kwota("salwn", "Sal [WN]"),
            kwota("salma", "Sal [MA]"),
            mt::Column::text("nazwa", 60, "Nazwa Pozycji"),
            mt::Column::text("nazw2", 60, "Nazwa paragrafu"),
            ukryta(mt::Column::text("nazwd", 5, "nazwd")),
            ukryta(mt::Column::text("dzialb", 3, "dzialb")),
            ukryta(mt::Column::text("paragb", 4, "paragb")),
            ukryta(mt::Column::text("kontrola", 10, "kontrola")),
            // 1 on the total row only: it sorts last whatever the keys hold.
            ukryta(mt::Column::integer("ostatni", "ostatni"))};
}

// A null amount reads as 0, so Plan can add and compare without testing for null.
Money Kwota(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

// A cell that does not hold Money, a null for instance, reads as 0 instead of throwing.
Money Kwota(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    const auto* m = std::get_if<Money>(&t.value(wiersz, kolumna));
    return m ? *m : Money();
}

std::string Tekst(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    const auto* s = std::get_if<std::string>(&t.value(wiersz, kolumna));
    return s ? *s : std::string();
}

// The classification key parts as a statement key holds them: fixed widths, so that a key read
// from an account and one read from the classification compare equal as the database's CHAR
// comparison would.
std::string Czesc(std::string_view s, int n)
{
    return text::fit(text::trim_right(s), std::size_t(n));
}

std::string Wynik_Tekst(const std::string& s)
{
    return text::trim(s);
}

}  // namespace

// Parts are cut by position, not by separator: "130 ;1;01;0830" gives "130", "1", "01" and "0830".
// A three-character account therefore needs the blank before its semicolon, or the later parts
// shift.
std::vector<Wykluczenie> Czytaj_Wykluczenia(std::string_view lista)
{
    std::vector<Wykluczenie> wynik;
    std::size_t poczatek = 0;
    // Because of <=, an empty list or a final line break still yields an entry with four empty
    // parts. It matches only an account whose four parts are all blank.
    while (poczatek <= lista.size()) {
        std::size_t koniec = lista.find('\n', poczatek);
        if (koniec == std::string_view::npos)
            koniec = lista.size();
        std::string linia(lista.substr(poczatek, koniec - poczatek));
        if (!linia.empty() && linia.back() == '\r')
            linia.pop_back();
        // Characters 5, 7 and 10 separate the parts and are not read.
        wynik.push_back({text::trim(be::Czesc_Konta(linia, 1, 4)), text::trim(be::Czesc_Konta(linia, 6, 1)),
                         text::trim(be::Czesc_Konta(linia, 8, 2)), text::trim(be::Czesc_Konta(linia, 11, 4))});
        if (koniec == lista.size())
            break;
        poczatek = koniec + 1;
    }
    return wynik;
}

std::vector<std::string> Konta_Bankowe_Dochodow(db::Database& baza)
{
    std::vector<std::string> konta;
    db::Transaction tr(baza);
    auto c = tr.query("select KONTO, TYPS from FJ_STRU order by KONTO");
    // The limit counts accepted accounts, not rows read, so accounts of other kinds do not use up
    // places.
    while (c.next() && int(konta.size()) < Stron_Kont) {
        const std::string konto = c[0].text_or_empty();
        // Searching from position 0 tests the beginning only: "130" passes and "213" does not.
        if (konto.rfind("13", 0) == 0 && text::upper(text::trim(c[1].text_or_empty())) == "D")
            konta.push_back(text::trim_right(konto));
    }
    tr.commit();
    return konta;
}

// The format is compared exactly. The first format and any unknown text both end at DocZest.
std::string Uklad_Zestawienia(std::string_view format)
{
    if (format == Formaty_Wydruku[1])
        return "DocZest1";
    if (format == Formaty_Wydruku[2])
        return "DocZest2";
    return "DocZest";
}

// The classification rows read by one "&Start": the names of a statement row come from here, so
// that the completion needs no query per row.
struct Zestawienie_Dochodow::Klasyfikacja {
    // konto is the KONTO text of the classification row, kept as read; Uzupelnij cuts nazwd and
    // dzialb from it.
    struct Nazwy {
        std::string nazwa1, nazwa2, konto;
    };
    std::map<std::string, Nazwy> pozycje;    // chapter + paragraph + position
    std::map<std::string, Nazwy> paragrafy;  // chapter + paragraph: its first position
};

// The columns come first because the index and the sort name them. Dodaj_Plan and Dodaj_Obroty
// find their row through the KONTO index, and sorting by ostatni before konto keeps the total,
// with 1, below the rows with 0.
Zestawienie_Dochodow::Zestawienie_Dochodow(db::Database& baza, core::Stan_Wspolny& stan)
    : baza_(baza), stan_(stan)
{
    for (mt::Column& c : Kolumny())
        tabela_.add_column(std::move(c));
    tabela_.add_index("KONTO", {"konto"}, true);
    tabela_.sort({{"ostatni"}, {"konto"}});
}

int Zestawienie_Dochodow::Krok()
{
    const int pozycja = pasek_.step();
    if (Postep)
        Postep(pozycja);
    return pozycja;
}

// The order of steps matters: Uzupelnij needs the names gathered by Plan, and subtotals are added
// after the total so that they are not summed into it.
Zestawienie_Dochodow::Wynik Zestawienie_Dochodow::Licz(const Parametry_Zestawienia_Dochodow& wejscie)
{
    Parametry_Zestawienia_Dochodow p = wejscie;
    // Anything but "S" counts as "A", and the options that belong to "S" are switched off here.
    // The later steps can then test a flag without looking at the mode again.
    p.tryb = p.tryb == "S" ? "S" : "A";
    if (p.tryb == "A")
        p.miedzysumy = p.wybor_parametrow = p.wykluczenia = false;
    if (!p.wybor_parametrow)
        p.wykluczenia = false;
    // One range for every test: the edits trimmed once.
    const std::string od = text::trim(p.rozdzial_od) + text::trim(p.paragraf_od);
    const std::string koniec = text::trim(p.rozdzial_do) + text::trim(p.paragraf_do);
    // The keys compare as text: "01" and "0830" make "010830", which lies below "010920". Leaving
    // here keeps the rows, labels and control sum of the previous run, because none has been
    // touched yet.
    if (od > koniec)
        return Wynik::Pominieta;
    od_ = od;
    do_ = koniec;
    // The normalised copy is kept, so the outputs see the mode that was really used. It is stored
    // before reading and stays in place when the run fails.
    etykiety_ = p;
    suma_kontrolna_ = 0;
    pasek_.reset();

    tabela_.begin_update();
    tabela_.clear();
    try {
        // Month and group become part of column names in Plan, so both are checked before a query
        // is built.
        if (p.miesiac < 1 || p.miesiac > 12)
            throw core::Blad("Błędny miesiąc " + std::to_string(p.miesiac) + " ... !!!");
        if (p.grupa < 0 || p.grupa > 9)
            throw core::Blad("Błędna grupa " + std::to_string(p.grupa) + " ... !!!");
        db::Transaction tr(baza_);
        Klasyfikacja k;
        // Runs even with the parameter selection, since Uzupelnij still needs the names it puts
        // into k.
        Plan(tr, p, k);
        if (p.wybor_parametrow)
            Parametry(tr, p);
        else
            Obroty(tr, p);
        tr.commit();
        // The rows came in the order they were read; the completion walks them in key order.
        const std::vector<mt::SortKey> klucze = tabela_.sort_keys();
        tabela_.sort(klucze);
        Uzupelnij(p, k);
        // The value returned with the subtotals replaces the control sum that Uzupelnij has just
        // stored.
        if (p.miedzysumy)
            suma_kontrolna_ = be::Dodaj_Miedzysumy(tabela_, {"miewn", "bilma", "narwn"});
    } catch (const std::exception& e) {
        // A statement missing some of its rows is never printed or reported.
        tabela_.clear();
        tabela_.end_update();
        suma_kontrolna_ = 0;
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.end_update();
    tabela_.first();
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzona;
}

// One pass over the classification serves two purposes: it collects names for all positions and
// adds plan rows for keys inside the range. In mode "S" the positions of a paragraph are summed
// before a row is written.
void Zestawienie_Dochodow::Plan(db::Transaction& tr, const Parametry_Zestawienia_Dochodow& p, Klasyfikacja& k)
{
    using be::Kolumna_Planu;
    const int m = p.miesiac;
    const std::string plan = p.wg_grupy ? Kolumna_Planu::Grupa(m, p.grupa) : Kolumna_Planu::Plan(m);
    const std::string wykonanie = Kolumna_Planu::Wykonanie(m);
    auto c = tr.query("select ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2, KONTO, " + plan + ", " + wykonanie +
                      " from FJ_BDOC order by ROZDZ, PARAG, ANAL");
    // The parameter selection makes no plan rows; the names are read all the same.
    const bool plany = !p.wybor_parametrow;
    std::string grupa_klucz;
    Money grupa_plan, grupa_wykonanie;
    bool grupa_otwarta = false;
    // Writes the paragraph gathered so far and starts again from 0. Plans of 100 and 50 under
    // "010830" become one row of 150; a paragraph whose two sums are both 0 gets no row.
    auto zamknij_grupe = [&] {
        if (grupa_otwarta && (!grupa_plan.is_zero() || !grupa_wykonanie.is_zero()))
            Dodaj_Plan(grupa_klucz, grupa_wykonanie, grupa_plan);
        grupa_otwarta = false;
        grupa_plan = grupa_wykonanie = Money();
    };
    while (c.next()) {
        const std::string rp = Czesc(c[0].text_or_empty(), 2) + Czesc(c[1].text_or_empty(), 4);
        const std::string klucz = rp + Czesc(c[2].text_or_empty(), 2);
        const Klasyfikacja::Nazwy nazwy{Wynik_Tekst(c[3].text_or_empty()), Wynik_Tekst(c[4].text_or_empty()),
                                        c[5].text_or_empty()};
        // Filled before the range test, so the names do not depend on the range. emplace keeps the
        // first entry for a key, and with the query's order that makes paragrafy hold the
        // paragraph's first position.
        k.pozycje.emplace(klucz, nazwy);
        k.paragrafy.emplace(rp, nazwy);
        if (!plany || rp < od_ || rp > do_)
            continue;
        const Money plan_m = Kwota(c[6]);
        // By group the execution counts as 0, although its column is still read. Only the plan
        // then decides whether a row appears.
        const Money wykonanie_m = p.wg_grupy ? Money() : Kwota(c[7]);
        if (p.tryb == "A") {
            if (plan_m.is_zero() && wykonanie_m.is_zero())
                continue;
            Dodaj_Plan(klucz, wykonanie_m, plan_m);
        } else {
            // A change of key closes the paragraph. This works because the query orders by chapter
            // and paragraph, so positions of one paragraph arrive together; without that order a
            // paragraph would be closed several times.
            if (grupa_otwarta && rp != grupa_klucz)
                zamknij_grupe();
            grupa_klucz = rp;
            grupa_otwarta = true;
            grupa_plan += plan_m;
            grupa_wykonanie += wykonanie_m;
        }
    }
    // No further key follows the last paragraph, so it is closed here. If no row fell in the
    // range, no group is open and nothing is added.
    if (p.tryb == "S")
        zamknij_grupe();
}

// A new statement row: every amount 0, the texts empty, not the total row.
static std::vector<mt::Value> Nowy_Wiersz(const std::string& klucz)
{
    std::vector<mt::Value> w = {klucz};
    // The counts follow Kolumny: eight amounts from bilwn to salma, then six texts from nazwa to
    // kontrola.
    for (int i = 0; i < 8; ++i)
        w.emplace_back(Money());
    for (int i = 0; i < 6; ++i)
        w.emplace_back(std::string());
    w.emplace_back(std::int64_t(0));
    return w;
}

// Creates the row for the key or adds to the existing one, so a repeated key never makes a second
// row.
void Zestawienie_Dochodow::Dodaj_Plan(const std::string& klucz, Money wykonanie, Money plan)
{
    const int w = tabela_.find("KONTO", {klucz});
    if (w < 0) {
        std::vector<mt::Value> nowy = Nowy_Wiersz(klucz);
        // Positions 1 and 2 are bilwn and bilma: execution on the debit side, plan on the credit
        // side.
        nowy[1] = wykonanie;
        nowy[2] = plan;
        tabela_.append_row(std::move(nowy));
        return;
    }
    tabela_.move_to(w);
    tabela_.edit();
    tabela_.set("bilwn", Kwota(tabela_, w, "bilwn") + wykonanie);
    tabela_.set("bilma", Kwota(tabela_, w, "bilma") + plan);
    tabela_.post();
}

// Merges like Dodaj_Plan, but into miewn and narwn. Sub-accounts that share a key add up: 100 and
// then 50 for "010830" leave 150, beside the plan already in the row.
void Zestawienie_Dochodow::Dodaj_Obroty(const std::string& klucz, Money miesiac, Money narastajaco)
{
    const int w = tabela_.find("KONTO", {klucz});
    if (w < 0) {
        std::vector<mt::Value> nowy = Nowy_Wiersz(klucz);
        // Positions 3 and 5 are miewn and narwn; the credit columns between and after them stay 0.
        nowy[3] = miesiac;
        nowy[5] = narastajaco;
        tabela_.append_row(std::move(nowy));
        return;
    }
    tabela_.move_to(w);
    tabela_.edit();
    tabela_.set("miewn", Kwota(tabela_, w, "miewn") + miesiac);
    tabela_.set("narwn", Kwota(tabela_, w, "narwn") + narastajaco);
    tabela_.post();
}

namespace {

struct Kwoty_Wiersza {
    Money miesiac, narastajaco;
};

// Side 2 is subtracted from side 1. With m = 3 and net amounts of 90, 50 and 15 for the months,
// narastajaco is 155 and miesiac is 15. A month with more on side 2 counts as negative.
Kwoty_Wiersza Kwoty_Obrotow(const ledger::Wiersz_Obrotow& w, int m)
{
    Kwoty_Wiersza k;
    for (int i = 1; i <= m; ++i)
        k.narastajaco += w.Suma(i, 1) - w.Suma(i, 2);
    k.miesiac = w.Suma(m, 1) - w.Suma(m, 2);
    return k;
}

// The tests every turnover row of the statement passes: the range, the analytic code and
// "Bez Przekazania".
bool Przechodzi(const std::string& konto, const be::Struktura_Budzetu& s, const std::string& rp,
                const std::string& od, const std::string& do_, const Parametry_Zestawienia_Dochodow& p)
{
    // Both ends of the range are included.
    if (rp < od || rp > do_)
        return false;
    const std::string analityka = text::trim(p.analityka);
    // The code is the two characters after position po_kre. It is tested only when the structure
    // has such a position, and "99" accepts any code.
    if (s.po_kre != 0 && analityka != "99" && be::Czesc_Konta(konto, s.po_kre + 1, 2) != text::fit(analityka, 2))
        return false;
    // Three characters decide: a paragraph "0000" is dropped, while "0830" gives "083" and stays.
    if (p.bez_przekazania && be::Czesc_Konta(konto, s.po_par, 3) == "000")
        return false;
    return true;
}

}  // namespace

// Reads the turnover of the one budget account and cuts chapter, paragraph and position out of
// each sub-account by the positions in that account's structure. Those that pass the filters are
// merged into the rows Plan has made, or start new ones when the key had no plan.
void Zestawienie_Dochodow::Obroty(db::Transaction& tr, const Parametry_Zestawienia_Dochodow& p)
{
    const std::string konto = text::trim(p.konto);
    const be::Struktura_Budzetu s = be::Struktura_Konta(tr, konto);
    const std::string grupa = std::to_string(p.grupa);
    ledger::Obroty_Z_Bazy zrodlo(tr, konto);
    ledger::Wiersz_Obrotow w;
    while (zrodlo.Nastepny(w)) {
        // Stepped before the filters, so the bar also moves over accounts that are then skipped.
        Krok();
        const std::string rp = be::Czesc_Konta(w.konto, s.po_roz, 2) + be::Czesc_Konta(w.konto, s.po_par, 4);
        if (!Przechodzi(w.konto, s, rp, od_, do_, p))
            continue;
        if (p.wg_grupy && be::Znak_Konta(w.konto, stan_.grupa) != grupa)
            continue;
        const Kwoty_Wiersza k = Kwoty_Obrotow(w, p.miesiac);
        // Skipped only when both amounts are 0. An account without turnover this month but with
        // earlier revenue keeps its row.
        if (k.miesiac.is_zero() && k.narastajaco.is_zero())
            continue;
        // Mode "A" keys have eight characters, such as "01083001"; mode "S" stops at "010830", so
        // the positions of a paragraph fall together.
        const std::string klucz = p.tryb == "A" ? rp + be::Czesc_Konta(w.konto, s.po_poz, 2) : rp;
        Dodaj_Obroty(klucz, k.miesiac, k.narastajaco);
    }
}

// Sums the turnover of several accounts instead of one. The key is always chapter and paragraph,
// since Licz allows this path in mode "S" only, and equal keys from different pages meet in one
// row.
void Zestawienie_Dochodow::Parametry(db::Transaction& tr, const Parametry_Zestawienia_Dochodow& p)
{
    const std::vector<Wykluczenie> wykluczenia =
        p.wykluczenia ? Czytaj_Wykluczenia(p.lista_wykluczen) : std::vector<Wykluczenie>();
    for (const be::Wybor_Konta_Budzetowego& strona : p.strony) {
        const std::string konto = text::trim(strona.konto);
        // Read anew for each page, because chapter and paragraph may stand at different positions
        // in each account.
        const be::Struktura_Budzetu s = be::Struktura_Konta(tr, konto);
        ledger::Obroty_Z_Bazy zrodlo(tr, konto);
        ledger::Wiersz_Obrotow w;
        while (zrodlo.Nastepny(w)) {
            Krok();
            const std::string c = be::Czesc_Konta(w.konto, s.po_roz, 2);
            const std::string par = be::Czesc_Konta(w.konto, s.po_par, 4);
            const std::string rp = c + par;
            if (!Przechodzi(w.konto, s, rp, od_, do_, p))
                continue;
            // Trimmed like the entries of the exclusion list, so that blanks used as padding do
            // not prevent a match.
            const std::string a_konto = text::trim(be::Czesc_Konta(w.konto, 1, 4));
            const std::string a_grupa = text::trim(be::Znak_Konta(w.konto, stan_.grupa));
            const std::string a_rozdzial = text::trim(c);
            const std::string a_paragraf = text::trim(par);
            bool wykluczony = false;
            // All four parts must be equal for an account to be left out. An empty part is no
            // wildcard: it matches only an account where that part is blank too.
            for (const Wykluczenie& x : wykluczenia)
                if (x.konto == a_konto && x.grupa == a_grupa && x.rozdzial == a_rozdzial && x.paragraf == a_paragraf) {
                    wykluczony = true;
                    break;
                }
            if (wykluczony || !be::Grupa_Wybrana(strona, w.konto, stan_.grupa))
                continue;
            const Kwoty_Wiersza k = Kwoty_Obrotow(w, p.miesiac);
            if (k.miesiac.is_zero() && k.narastajaco.is_zero())
                continue;
            Dodaj_Obroty(rp, k.miesiac, k.narastajaco);
        }
    }
}

// Turns the raw sums into the final row values and appends the total. It may run only once per
// filling of the table, because it adds bilwn and bilma into narwn and narma and a second pass
// would add them again.
void Zestawienie_Dochodow::Uzupelnij(const Parametry_Zestawienia_Dochodow& p, const Klasyfikacja& k)
{
    Money sumy[8];
    // The total is appended after the loop, so this count covers key rows only. The edits change
    // neither ostatni nor konto, the sort keys.
    for (int w = 0; w < tabela_.count(); ++w) {
        const std::string klucz = Tekst(tabela_, w, "konto");
        tabela_.move_to(w);
        tabela_.edit();
        const Money bilwn = Kwota(tabela_, w, "bilwn");
        const Money bilma = Kwota(tabela_, w, "bilma");
        // With bilwn 20, bilma 500 and 130 of revenue so far, narwn becomes 150, narma 500 and
        // salma 350. A negative salma stays in that column, as salwn is always 0.
        const Money narwn = Kwota(tabela_, w, "narwn") + bilwn;
        const Money narma = Kwota(tabela_, w, "narma") + bilma;
        tabela_.set("narwn", narwn);
        tabela_.set("narma", narma);
        tabela_.set("salma", narma - narwn);
        tabela_.set("salwn", Money());
        const Klasyfikacja::Nazwy* nazwy = nullptr;
        // Mode "A" needs the exact position in the classification; mode "S" takes the paragraph's
        // first position. A key found in neither case keeps its amounts and gets empty names.
        if (p.tryb == "A") {
            const auto it = k.pozycje.find(klucz);
            nazwy = it == k.pozycje.end() ? nullptr : &it->second;
        } else {
            const auto it = k.paragrafy.find(klucz.substr(0, std::min<std::size_t>(klucz.size(), 6)));
            nazwy = it == k.paragrafy.end() ? nullptr : &it->second;
        }
        const std::string nazwd = nazwy ? text::trim(text::cut(nazwy->konto, 5)) : std::string();
        tabela_.set("nazwa", nazwy && p.tryb == "A" ? nazwy->nazwa2 : std::string());
        tabela_.set("nazw2", nazwy ? nazwy->nazwa1 : std::string());
        tabela_.set("nazwd", nazwd);
        tabela_.set("dzialb", text::cut(nazwd, 3));
        // Cut from the key rather than the classification, so it is filled even when no names were
        // found: "010830" gives "0830".
        tabela_.set("paragb", be::Czesc_Konta(klucz, 3, 4));
        tabela_.post();
        // Read back after the post, so the totals include the cumulative amounts and balances just
        // derived.
        for (int i = 0; i < 8; ++i)
            sumy[i] += Kwota(tabela_, w, Kwoty[i]);
        Krok();
    }
    // Taken before the total row exists, so the amounts are not counted a second time through it.
    suma_kontrolna_ = be::Licz_Sume_Kontrolna(tabela_);
    std::vector<mt::Value> razem = {std::string(be::Klucz_Razem)};
    for (const Money& s : sumy)
        razem.emplace_back(s);
    // The six texts follow the column order, which puts "RAZEM" into nazwd.
    for (const char* t : {"", "", "RAZEM", "", "", ""})
        razem.emplace_back(std::string(t));
    razem.emplace_back(std::int64_t(1));
    tabela_.append_row(std::move(razem));
}

// ---- Display and outputs -------------------------------------------------------------------------

std::string Zestawienie_Dochodow::Klucz_Wyswietlany(int wiersz) const
{
    const std::string klucz = Tekst(tabela_, wiersz, "konto");
    if (klucz == be::Klucz_Razem)
        return klucz;
    std::string s = be::Czesc_Konta(klucz, 1, 2) + "-" + be::Czesc_Konta(klucz, 3, 4);
    // The position is shown only in mode "A" and not on subtotals. The mode comes from etykiety_,
    // so the labels have to match the rows in the table.
    if (etykiety_.tryb == "A" && !be::Jest_Wiersz_Miedzysumy(klucz))
        s += "-" + be::Czesc_Konta(klucz, 7, 2);
    return s;
}

std::string Zestawienie_Dochodow::Tekst_Komorki(int wiersz, int kolumna) const
{
    if (tabela_.column(kolumna).name == "konto")
        return Klucz_Wyswietlany(wiersz);
    return tabela_.display_text(wiersz, kolumna);
}

std::string Zestawienie_Dochodow::Od() const
{
    // The accounting year is written with two digits after a fixed "20": 24 gives "2024".
    return core::Nazwa_Miesiaca(etykiety_.miesiac) + " 20" + core::Dwie_Cyfry(stan_.Rok_Ksiegowy);
}

std::string Zestawienie_Dochodow::Kto() const
{
    if (etykiety_.analityka_widoczna)
        return "Konto Budżetowe : [" + etykiety_.konto + "/" + text::trim(etykiety_.analityka) + "]";
    return "Konto Budżetowe : [" + text::trim(etykiety_.konto) + "]";
}

std::string Zestawienie_Dochodow::Tytul_Eksportu() const
{
    return text::cut("Zestawienie Obrotów i Sald dla Dochodów dla konta [" + text::trim(etykiety_.konto) + "] za " +
                         core::Nazwa_Miesiaca(etykiety_.miesiac) + " 20" + core::Dwie_Cyfry(stan_.Rok_Ksiegowy),
                     100);
}

// Copies the statement into the form the print layouts read. Both Drukuj and Drukuj_RB27 use it,
// and the table itself is not changed.
void Zestawienie_Dochodow::Dane_Wydruku(mt::Table& dane) const
{
    // Columns are added only to a table without any, so the same one can be filled again; its old
    // rows are cleared below.
    if (dane.column_count() == 0) {
        dane.add_column(mt::Column::text("konto", 0, "Konto"));
        for (const char* k : Kwoty)
            dane.add_column(
                mt::Column::money(k, tabela_.column(tabela_.require_column(k)).caption, mt::Format::AmountEmptyWhenZero));
        for (const char* k : {"nazwa", "nazw2", "nazwd", "dzialb", "paragb"})
            dane.add_column(mt::Column::text(k, 0, k));
    }
    dane.begin_update();
    dane.clear();
    const bool analitycznie = etykiety_.tryb == "A";
    for (int w = 0; w < tabela_.count(); ++w) {
        std::vector<mt::Value> wiersz = {Klucz_Wyswietlany(w)};
        for (const char* k : Kwoty) {
            const Money m = Kwota(tabela_, w, k);
            if (m.is_zero())
                wiersz.emplace_back();  // an amount of 0 goes to the print as null
            else
                wiersz.emplace_back(m);
        }
        const std::string nazw2 = Tekst(tabela_, w, "nazw2");
        // In mode "A" the printed name joins position and paragraph, while mode "S" has the
        // paragraph alone. The values must stay in the order in which the columns were added
        // above.
        wiersz.emplace_back(analitycznie ? Tekst(tabela_, w, "nazwa") + "-" + nazw2 : nazw2);
        wiersz.emplace_back(nazw2);
        // Subtotals reuse the last three columns: nazwd is empty, dzialb reads "razem" and paragb
        // carries the kontrola text.
        if (be::Jest_Wiersz_Miedzysumy(Tekst(tabela_, w, "konto"))) {
            wiersz.emplace_back(std::string());
            wiersz.emplace_back(std::string("razem"));
            wiersz.emplace_back(Tekst(tabela_, w, "kontrola"));
        } else {
            wiersz.emplace_back(Tekst(tabela_, w, "nazwd"));
            wiersz.emplace_back(Tekst(tabela_, w, "dzialb"));
            wiersz.emplace_back(Tekst(tabela_, w, "paragb"));
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

// Adds the control sum of the last run to the common header, so the statement has to be calculated
// first. It may throw, which Drukuj_RB27 catches.
platform::report::Parameters Zestawienie_Dochodow::Parametry_RB27() const
{
    platform::report::Parameters p = be::Naglowek_RB(stan_);
    p["kontrol"] = std::to_string(suma_kontrolna_);
    p["dataMax"] = be::Data_Max(stan_);
    return p;
}

bool Zestawienie_Dochodow::Drukuj(std::string_view format, QWidget* rodzic) const
{
    mt::Table dane;
    Dane_Wydruku(dane);
    return core::Drukuj_Raport(stan_, Uklad_Zestawienia(format), dane, {{"od", Od()}, {"kto", Kto()}}, rodzic);
}

bool Zestawienie_Dochodow::Drukuj_RB27(bool samorzadowe, QWidget* rodzic) const
{
    platform::report::Parameters parametry;
    // The header is prepared before the rows, so a failure there is shown and nothing is printed.
    try {
        parametry = Parametry_RB27();
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return false;
    }
    mt::Table dane;
    Dane_Wydruku(dane);
    return core::Drukuj_Raport(stan_, samorzadowe ? "DocRB2" : "DocRB", dane, parametry, rodzic);
}

std::optional<std::filesystem::path> Zestawienie_Dochodow::Eksportuj() const
{
    // The title goes into the shared state, so it must be set before Eksport_Excel is called with
    // that state.
    stan_.Tytul_Eksportu = Tytul_Eksportu();
    // The grid as shown: the key as displayed, the amounts, the names ("Nazwa Pozycji" in mode
    // "A" only).
    mt::Table dane;
    dane.add_column(mt::Column::text("konto", 0, "Konto"));
    for (const char* k : Kwoty)
        dane.add_column(mt::Column::money(k, tabela_.column(tabela_.require_column(k)).caption, mt::Format::Amount));
    const bool analitycznie = etykiety_.tryb == "A";
    // The name column exists in mode "A" only, and the row loop repeats the same test. Both must
    // change together, or values land in the wrong column.
    if (analitycznie)
        dane.add_column(mt::Column::text("nazwa", 0, "Nazwa Pozycji"));
    dane.add_column(mt::Column::text("nazw2", 0, "Nazwa paragrafu"));
    dane.begin_update();
    for (int w = 0; w < tabela_.count(); ++w) {
        std::vector<mt::Value> wiersz = {Klucz_Wyswietlany(w)};
        for (const char* k : Kwoty) {
            const Money m = Kwota(tabela_, w, k);
            // A 0 is exported as an empty cell.
            wiersz.emplace_back(m.is_zero() ? mt::Value() : mt::Value(m));
        }
        if (analitycznie)
            wiersz.emplace_back(Tekst(tabela_, w, "nazwa"));
        wiersz.emplace_back(Tekst(tabela_, w, "nazw2"));
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
    core::Siatka_Eksportu siatka;
    // siatka only points at the local dane, which therefore has to live until the export call has
    // returned.
    siatka.tabela = &dane;
    for (int k = 0; k < dane.column_count(); ++k)
        siatka.kolumny.push_back(k);
    return core::Eksport_Excel(stan_, siatka, 1, 1);
}

}  // namespace budget_revenues
