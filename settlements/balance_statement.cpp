/*
 * Computes the statement into an in-memory table and keeps its total row in step with the rows
 * shown. Start checks the input, clears the old result and lets Licz fill the table; the prefix
 * and the computed flag are set once that has succeeded. Licz works in a fixed order: add up
 * turnovers per contractor code, hide rows by balance, net and name the rest, then append the
 * total. Deleting, opening a card and preparing report data afterwards work on the finished table
 * without reading the database again.
 */
#include "settlements/balance_statement.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "ledger/trial_balance.h"
#include "ledger/turnover_rows.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "settlements/settlements_menu.h"

#include <optional>
#include <unordered_map>

namespace settlements {
namespace {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// Code below uses these names by position: 6 and 7 are the debit and credit balance, and the order
// has to agree with the kwoty array in Licz.
const std::vector<std::string>& Kwoty = ledger::Kolumny_Kwot;

// Which of the table's rows is the total row: a column of its own, so that the total row sorts
// last and is found by what it is, whatever the keys of a prefix (a key above "R A Z E M" too).
constexpr const char* Kolumna_Razem = "razem";

// The order of the columns matters: Licz appends the total row as a plain list of values in this
// sequence, with the razem mark last.
std::vector<mt::Column> Kolumny()
{
    const auto kwota = [](const char* nazwa, const char* tytul) {
        return mt::Column::money(nazwa, tytul, mt::Format::AmountEmptyWhenZero);
    };
    mt::Column razem = mt::Column::integer(Kolumna_Razem);
    razem.visible = false;
    return {mt::Column::text("konto", 25, "Konto"),
            kwota("bilwn", "BO [WN]"),
            kwota("bilma", "BO [MA]"),
            kwota("miewn", "Mie [WN]"),
            kwota("miema", "Mie [MA]"),
            kwota("narwn", "Nar [WN]"),
            kwota("narma", "Nar [MA]"),
            kwota("salwn", "Sal [WN]"),
            kwota("salma", "Sal [MA]"),
            mt::Column::text("nazwa", 60, "Nazwa Konta"),
            mt::Column::text("ADR1", 30, "adres1"),
            mt::Column::text("ADR2", 30, "adres2"),
            std::move(razem)};
}

struct Kontrahent {
    std::string nazwa, adr_1, adr_2;
};

bool Jest_Razem(const mt::Table& t, int wiersz)
{
    // A row whose mark is still null counts as a contractor row.
    const auto* r = std::get_if<std::int64_t>(&t.value(wiersz, Kolumna_Razem));
    return r && *r == 1;
}

Money Kwota(const mt::Table& t, int wiersz, const std::string& kolumna)
{
    // A cell that holds no money value reads as zero, so sums and comparisons need no null check.
    const auto* m = std::get_if<Money>(&t.value(wiersz, kolumna));
    return m ? *m : Money();
}

}  // namespace

std::string Tytul_Zestawienia_Rozrachunkow(const core::Stan_Wspolny& stan)
{
    return text::fit("Zestawienie Obrotów i Sald", 100) + core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" +
           core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

std::string Normuj_Kod_Zakresu(std::string_view tekst)
{
    return text::fit(core::Uzupelnij_Zerami(text::fit(text::upper(tekst), 5)), 5);
}

Zestawienie_Rozrachunkow::Zestawienie_Rozrachunkow(platform::db::Database& baza, core::Stan_Wspolny& stan)
    : baza_(baza), stan_(stan), tabela_(Kolumny())
{
    tabela_.add_index("klucz", {"konto"}, true);
    tabela_.sort({{Kolumna_Razem}, {"konto"}});
}

void Zestawienie_Rozrachunkow::Wyczysc()
{
    // Licz leaves its filter on the table, so it has to go before the next run fills and marks new
    // rows.
    tabela_.clear_filter();
    tabela_.clear();
    prefiks_.clear();
    policzone_ = false;
}

Zestawienie_Rozrachunkow::Wynik Zestawienie_Rozrachunkow::Start(const Parametry_Zestawienia_Rozrachunkow& p,
                                                                int* bledna_granica)
{
    const std::string prefiks = text::cut(text::upper(text::trim(p.konto)), 25);
    if (prefiks.empty())
        return Wynik::Pominiety;
    // Both bounds are read before anything changes: a bound that is not an amount leaves the
    // statement shown as it was.
    const auto od = Money::parse_typed(text::trim(p.od_salda));
    // The upper bound is parsed only after the lower one succeeds, so when both are wrong the
    // lower one is reported.
    const auto do_ = od ? Money::parse_typed(text::trim(p.do_salda)) : std::nullopt;
    if (!od || !do_) {
        if (bledna_granica)
            *bledna_granica = od ? 2 : 1;
        core::Pokaz_Informacje(Komunikat_Blednego_Salda);
        return Wynik::Bledna_Granica;
    }
    Wyczysc();
    tabela_.begin_update();
    try {
        Licz(p, *od, *do_);
    } catch (const std::exception& e) {
        // A statement missing the rows of a failed read would be printed and sent out as complete.
        Wyczysc();
        // The update is closed on this path too, matching begin_update above, before the error is
        // shown.
        tabela_.end_update();
        core::Pokaz_Blad_Bazy(e);
        return Wynik::Blad;
    }
    tabela_.end_update();
    tabela_.first();
    // Set after Licz, because Wyczysc blanks the prefix; a failed run therefore leaves it empty
    // and the statement not computed.
    prefiks_ = prefiks;
    policzone_ = true;
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzony;
}

void Zestawienie_Rozrachunkow::Licz(const Parametry_Zestawienia_Rozrachunkow& p, Money od, Money do_)
{
    const std::string prefiks = text::cut(text::upper(text::trim(p.konto)), 25);
    const std::string od_nr = text::trim(p.od_nr);
    const std::string do_nr = text::trim(p.do_nr);
    const int miesiac = stan_.Miesiac_Ksiegowy;
    // The month is used as an index into the turnover sums, 0 being the opening balance and 12 the
    // last month. Start catches the throw and reports it like a failed read.
    if (miesiac < 0 || miesiac > 12)
        throw core::Blad("Błędny miesiąc księgowy " + std::to_string(miesiac) + " ... !!!");

    platform::db::Transaction tr(baza_);
    // The contractors are looked up by the key without regard to case; the first of two keys that
    // differ only in case wins, as in a read in key order.
    std::unordered_map<std::string, Kontrahent> kontrahenci;
    {
        auto k = tr.query("select KONTO, NAZWA, ADR_1, ADR_2 from FJ_ROZR order by KONTO");
        while (k.next())
            kontrahenci.emplace(text::upper(text::fit(k[0].text_or_empty(), 25)),
                                Kontrahent{k[1].text_or_empty(), k[2].text_or_empty(), k[3].text_or_empty()});
    }

    const int c_nazwa = tabela_.require_column("nazwa");
    const int c_razem = tabela_.require_column(Kolumna_Razem);
    std::vector<int> c_kwot;
    for (const std::string& k : Kwoty)
        c_kwot.push_back(tabela_.require_column(k));

    platform::os::Progress_Counter licznik;
    ledger::Obroty_Z_Bazy obroty(tr, prefiks);
    ledger::Wiersz_Obrotow w;
    while (obroty.Nastepny(w)) {
        const int pozycja = licznik.step();
        if (Postep)
            Postep(pozycja);
        const std::string konto = text::fit(w.konto, 25);
        const auto ukosnik = konto.find('/');
        // An account without a slash has no contractor code and gives no row.
        if (ukosnik == std::string::npos)
            continue;
        // The code is the first five characters after the first slash, padded when shorter:
        // "201/00012" gives "00012".
        const std::string kod = text::fit(text::cut(std::string_view(konto).substr(ukosnik + 1), 5), 5);
        if (p.zakres) {
            const std::string k = text::trim(kod);
            // The comparison is by text, not by number: "00012" lies between "00010" and "00020"
            // but sorts below a bound given as "12". Both bounds are included.
            if (k < od_nr || k > do_nr)
                continue;
        }
        Money wn, ma;
        // Month 0 is part of the running totals, so they start from the opening balance.
        for (int m = 0; m <= miesiac; ++m) {
            wn += w.Suma(m, 1);
            ma += w.Suma(m, 2);
        }
        // The balance is taken for each account before it is added to its row: debit 300 and
        // credit 120 give 180 and 0. Two accounts of one code, one with 180 debit and the other
        // with 50 credit, therefore leave both 180 and 50 on the row.
        const Money kwoty[8] = {w.Suma(0, 1), w.Suma(0, 2),
                                w.Suma(miesiac, 1), w.Suma(miesiac, 2),
                                wn, ma,
                                wn >= ma ? wn - ma : Money(), ma >= wn ? ma - wn : Money()};
        // The key is rebuilt from the prefix and the code, so accounts read under the prefix that
        // share a code fall into one row, whatever stands between the prefix and the slash.
        const std::string klucz = text::fit(prefiks + "/" + kod, 25);
        tabela_.find_or_append("klucz", {klucz});
        tabela_.edit();
        // A null mark means the row has just been appended. It gets 0 to sort ahead of the total,
        // and an empty name for the filter to compare.
        if (mt::is_null(tabela_.get(c_razem))) {
            tabela_.set(c_razem, std::int64_t(0));
            tabela_.set(c_nazwa, std::string());
        }
        for (std::size_t i = 0; i < c_kwot.size(); ++i)
            tabela_.set(c_kwot[i], tabela_.money(Kwoty[i]) + kwoty[i]);
        tabela_.post();
    }

    // The balance filter works on the balances as computed, before any netting.
    const int c_salwn = c_kwot[6], c_salma = c_kwot[7];
    const auto w_granicach = [&](Money m) { return m >= od && m <= do_; };
    // One balance within the bounds is enough to keep a row. With bounds 100 to 500, a row of 300
    // and 0 stays, while one of 50 and 0 is marked. The filter is set after the loop, so rows do
    // not disappear while it counts through them.
    for (int r = 0; r < tabela_.count(); ++r) {
        const Money sw = Kwota(tabela_, r, Kwoty[6]);
        const Money sm = Kwota(tabela_, r, Kwoty[7]);
        if (!w_granicach(sw) && !w_granicach(sm)) {
            tabela_.move_to(r);
            tabela_.edit();
            tabela_.set(c_nazwa, std::string("*"));
            tabela_.post();
        }
    }
    // The filter "nazwa <> '*'".
    tabela_.set_filter([](const mt::RowRef& r) { return r.text("nazwa") != "*"; });

    for (int r = 0; r < tabela_.count(); ++r) {
        tabela_.move_to(r);
        tabela_.edit();
        if (p.per_saldo) {
            const Money sw = tabela_.money(Kwoty[6]);
            const Money sm = tabela_.money(Kwoty[7]);
            // Netting leaves one side: 180 and 50 become 130 debit, 50 and 180 become 130 credit,
            // and equal sides become zero on both.
            if (sw - sm >= Money()) {
                tabela_.set(c_salwn, sw - sm);
                tabela_.set(c_salma, Money());
            } else {
                tabela_.set(c_salma, sm - sw);
                tabela_.set(c_salwn, Money());
            }
        }
        // The key is padded and put in upper case exactly as when the map was filled. A code not
        // found there keeps its empty name.
        const auto k = kontrahenci.find(text::upper(text::fit(tabela_.text("konto"), 25)));
        if (k != kontrahenci.end()) {
            tabela_.set(c_nazwa, k->second.nazwa);
            tabela_.set("ADR1", k->second.adr_1);
            tabela_.set("ADR2", k->second.adr_2);
        }
        tabela_.post();
    }
    tr.commit();

    std::vector<mt::Value> razem{text::fit(ledger::Klucz_Razem, 25)};
    // The sums run after filtering and netting, so they agree with the rows shown. The total is
    // appended even when no contractor row is left.
    for (std::size_t i = 0; i < Kwoty.size(); ++i)
        razem.push_back(tabela_.sum(Kwoty[i]));
    razem.insert(razem.end(), {std::string(), std::string(), std::string(), std::int64_t(1)});
    tabela_.append_row(std::move(razem));
}

int Zestawienie_Rozrachunkow::Wiersz_Razem() const
{
    // The total sorts last, so the search from the end finds it at once; -1 comes back before a
    // run or after the user has deleted it.
    for (int r = tabela_.count() - 1; r >= 0; --r)
        if (Jest_Razem(tabela_, r))
            return r;
    return -1;
}

void Zestawienie_Rozrachunkow::Przelicz_Razem()
{
    const int razem = Wiersz_Razem();
    if (razem < 0)
        return;
    std::vector<Money> sumy(Kwoty.size());
    // The total row is skipped, since adding its old figures would double the result.
    for (int r = 0; r < tabela_.count(); ++r)
        if (!Jest_Razem(tabela_, r))
            for (std::size_t i = 0; i < Kwoty.size(); ++i)
                sumy[i] += Kwota(tabela_, r, Kwoty[i]);
    // Writing the total moves the cursor, so the user's place is remembered and restored.
    const mt::Bookmark tu = tabela_.bookmark();
    tabela_.move_to(razem);
    tabela_.edit();
    for (std::size_t i = 0; i < Kwoty.size(); ++i)
        tabela_.set(Kwoty[i], sumy[i]);
    tabela_.post();
    if (tu.valid())
        tabela_.go_to(tu);
}

bool Zestawienie_Rozrachunkow::Usun_Biezacy()
{
    if (tabela_.empty() || tabela_.position() < 0)
        return false;
    if (!core::Zapytaj("Czy napewno wykasować daną pozycję ?", "Ważne Pytanie"))
        return false;
    // The mark is read before the removal, because afterwards the cursor no longer stands on the
    // deleted row. Without the total row there is nothing to recompute.
    const bool razem = Jest_Razem(tabela_, tabela_.position());
    tabela_.remove();
    if (!razem)
        Przelicz_Razem();
    return true;
}

bool Zestawienie_Rozrachunkow::Przygotuj_Karte()
{
    if (tabela_.empty() || tabela_.position() < 0)
        return false;
    stan_.Start_Rozliczenia = "T";
    // The account reaches the card through the shared state, padded to the full key width.
    stan_.Konto_Rozliczenia = text::fit(tabela_.text("konto"), 25);
    // Whatever card was opened before, this one settles the row's account.
    Tryb_Przywracania = false;
    return true;
}

void Zestawienie_Rozrachunkow::Dane_Wydruku(mt::Table& dane, bool z_razem) const
{
    // Columns are added to a table that has none, so a caller may pass the same one again; its
    // rows are replaced. The values in dodaj must follow this column order.
    if (dane.column_count() == 0) {
        dane.add_column(mt::Column::text("KONTO", 25));
        for (const std::string& k : Kwoty)
            dane.add_column(mt::Column::money(text::upper(k), {}, mt::Format::AmountEmptyWhenZero));
        dane.add_column(mt::Column::text("NAZWA", 60));
        dane.add_column(mt::Column::text("ADR1", 30));
        dane.add_column(mt::Column::text("ADR2", 30));
    }
    dane.clear();
    dane.begin_update();
    auto dodaj = [&](int r) {
        std::vector<mt::Value> wiersz{tabela_.value(r, "konto")};
        for (const std::string& k : Kwoty) {
            const Money m = Kwota(tabela_, r, k);
            wiersz.push_back(m.is_zero() ? mt::Value() : mt::Value(m));
        }
        for (const char* k : {"nazwa", "ADR1", "ADR2"})
            wiersz.push_back(tabela_.value(r, k));
        dane.append_row(std::move(wiersz));
    };
    for (int r = 0; r < tabela_.count(); ++r)
        if (!Jest_Razem(tabela_, r))
            dodaj(r);
    if (const int razem = Wiersz_Razem(); razem >= 0 && z_razem)
        dodaj(razem);
    dane.end_update();
}

}  // namespace settlements
