/*
 * Builds a statement of budget expenditures by classification key and feeds it to the print and
 * two exports. Start gathers amounts from the classification, the plan accounts when the setup
 * says so, and the budget account's turnovers into one map, then completes the balances, fills
 * tabela_ and adds the total row. It also keeps its parameters in etykiety_, from which the labels
 * are made later. Each output copies tabela_ into a table of its own shape, so it needs a
 * successful Start before it to have rows.
 */
#include "budget_expenditures/expenditure_statement.h"

#include "budget_expenditures/account_structure.h"
#include "budget_expenditures/expenditure_group.h"
#include "budget_expenditures/plan_column.h"
#include "budget_expenditures/structure_memory.h"
#include "budget_expenditures/total_row.h"
#include "core/dataset_export.h"
#include "core/grid_export.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/read_error.h"
#include "core/routines.h"
#include "ledger/turnover_rows.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"

#include <array>
#include <map>

namespace budget_expenditures {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

// The amount columns in table order, with the table's labels and the grid's titles.
struct Kolumna_Kwoty {
    const char* nazwa;
    const char* etykieta;
    const char* tytul;
};
constexpr std::array<Kolumna_Kwoty, 8> Kwoty = {{{"bilwn", "BO [Wn]", "BO [WN]"},
                                                 {"bilma", "BO [Ma]", "BO [MA]"},
                                                 {"miewn", "Mie [Wn]", "Mie [WN]"},
                                                 {"miema", "Mie [Ma]", "Mie [MA]"},
                                                 {"narwn", "Nar [Wn]", "Nar [WN]"},
                                                 {"narma", "Nar [Ma]", "Nar [MA]"},
                                                 {"salwn", "Sal [Wn]", "Sal [WN]"},
                                                 {"salma", "Sal [Ma]", "Sal [MA]"}}};
// These indices must follow the order of Kwoty: rows are appended by position and the totals are
// paired with Kwoty[i].nazwa by the same index.
enum { Bilwn, Bilma, Miewn, Miema, Narwn, Narma, Salwn, Salma };

// Start appends its values by position, so the order key, eight amounts, nazw2, nazwa must match
// there. The column from Kolumna_Razem comes last because those rows give no value for it.
std::vector<mt::Column> Kolumny()
{
    std::vector<mt::Column> k;
    k.push_back(mt::Column::text("konto", 25, "Konto"));
    for (const Kolumna_Kwoty& c : Kwoty) {
        mt::Column kol = mt::Column::money(c.nazwa, c.etykieta, mt::Format::AmountEmptyWhenZero);
        kol.grid_caption = c.tytul;
        k.push_back(std::move(kol));
    }
    k.push_back(mt::Column::text("nazw2", 60, "Nazwa Paragrafu"));
    k.push_back(mt::Column::text("nazwa", 60, "Nazwa Pozycji"));
    k.push_back(Kolumna_Razem());
    return k;
}

// A NULL amount in the database counts as 0, so it neither stops the reading nor creates a row by
// itself.
Money Kwota_Pola(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

// A cell that holds no Money, an empty one for instance, reads as 0.
Money Kwota(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    const auto* m = std::get_if<Money>(&t.value(wiersz, kolumna));
    return m ? *m : Money();
}

using Kwoty_Wiersza = std::array<Money, 8>;

struct Nazwy {
    std::string nazw2, nazwa;
};

}  // namespace

const std::vector<std::string>& Formaty_Zestawienia_Wydatkow()
{
    static const std::vector<std::string> f = {"A4 ", "A3 ciągły", "A3 pojedynczy"};
    return f;
}

std::string Uklad_Zestawienia_Wydatkow(Format_Zestawienia_Wydatkow format)
{
    switch (format) {
    case Format_Zestawienia_Wydatkow::A4: return "BudZea";
    case Format_Zestawienia_Wydatkow::A3_Ciagly: return "BudZea1";
    case Format_Zestawienia_Wydatkow::A3_Pojedynczy: return "BudZea2";
    }
    // Reached only by a value outside the enumeration, which gets the A4 layout.
    return "BudZea";
}

std::string Tytul_Zestawienia_Wydatkow(const core::Stan_Wspolny& stan)
{
    return text::pad("Zestawienie Obrotów i Sald Wydatków Budżetowych Analitycznie", 100) +
           core::Nazwa_Miesiaca(stan.Miesiac_Ksiegowy) + "20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

// Splits the 8-character key by 1-based positions: "80421001" becomes "80-4210-01". The total
// row's key has no such parts and is returned whole.
std::string Klucz_Wyswietlany(std::string_view konto)
{
    if (text::trim(konto) == Klucz_Wiersza_Razem)
        return std::string(Klucz_Wiersza_Razem);
    return Czesc_Konta(konto, 1, 2) + "-" + Czesc_Konta(konto, 3, 4) + "-" + Czesc_Konta(konto, 7, 2);
}

Zestawienie_Wydatkow::Zestawienie_Wydatkow(db::Database& baza, core::Stan_Wspolny& stan)
    : baza_(baza), stan_(stan), tabela_(Kolumny())
{
    tabela_.add_index("klucz", {"konto"}, true);
    Porzadek_Z_Razem_Na_Koncu(tabela_, {"konto"});
}

Zestawienie_Wydatkow::Wynik Zestawienie_Wydatkow::Start(const Parametry_Zestawienia_Wydatkow& p)
{
    // One reading of the range for the check and for every test.
    const std::string od = text::trim(p.rozdzial_od) + text::trim(p.paragraf_od);
    const std::string do_ = text::trim(p.rozdzial_do) + text::trim(p.paragraf_do);
    // Chapter and paragraph are compared as one joined text, so "804210" lies between "804010" and
    // "804300". A shorter upper bound sorts first: "80" leaves "804210" out. This return comes
    // before anything is changed, so the previous statement and its labels stay.
    if (od > do_)
        return Wynik::Pominiety;
    auto w_zakresie = [&](const std::string& r) { return r >= od && r <= do_; };

    etykiety_ = p;
    // Every begin_update needs its end_update, so both the error path and the normal path below
    // call it.
    tabela_.begin_update();
    tabela_.clear();
    try {
        // The month field keeps to 1..12; nothing else may name a column.
        if (p.miesiac < 1 || p.miesiac > 12)
            throw core::Blad("Błędny miesiąc zestawienia: " + std::to_string(p.miesiac) + " ... !!!");
        // The month is checked by now, which matters because it becomes part of the column names
        // put into the SQL text.
        const int m = p.miesiac;
        const std::string grupa = std::to_string(p.grupa);
        const std::string konto = text::trim(p.konto);
        const std::string analityka = text::trim(p.analityka);
        // Chooses the single source of the plan: "T" takes it from the plan accounts, anything
        // else from the classification. Reading both would count the plan twice.
        const bool plan_z_kont = text::trim(stan_.Setup.plan) == "T";

        // All sources meet here under the same key. operator[] starts a new row with eight zero
        // amounts, so the code below touches it only once it has a nonzero amount to add.
        std::map<std::string, Kwoty_Wiersza> wiersze;  // byte-wise by key
        std::map<std::string, Nazwy> nazwy;             // the classification's names by key
        platform::os::Progress_Counter pasek;
        auto postep = [&] {
            if (Postep)
                Postep(pasek.step());
        };

        db::Transaction tr(baza_);
        Pamiec_Struktur struktury;
        struktury.Czytaj(tr);

        // The classification, read afresh: its names always, its plan unless the plan accounts
        // give it.
        {
            std::string sql = "select ROZDZ, PARAG, ANAL, NAZWA1, NAZWA2";
            // The choice fixes the column positions: c[5] is the plan in both cases, but c[6], the
            // execution, exists only without the group option and may be read only then.
            if (!plan_z_kont)
                sql += p.wg_grupy ? ", " + Kolumna_Planu::Grupa(m, p.grupa)
                                  : ", " + Kolumna_Planu::Plan(m) + ", " + Kolumna_Planu::Wykonanie(m);
            auto c = tr.query(sql + " from FJ_BWYD order by ROZDZ, PARAG, ANAL");
            while (c.next()) {
                const std::string rozdz = c[0].text_or_empty();
                const std::string parag = c[1].text_or_empty();
                const std::string klucz = rozdz + parag + c[2].text_or_empty();
                // Names are stored before the `continue` below, because rows that come from the
                // accounts need them too, even when no plan is read here. On a repeated key
                // emplace keeps the first names.
                nazwy.emplace(klucz, Nazwy{text::trim_right(core::Pierwsze_Znaki(c[3].text_or_empty(), 40)),
                                           text::trim_right(core::Pierwsze_Znaki(c[4].text_or_empty(), 40))});
                if (plan_z_kont || !w_zakresie(rozdz + parag))
                    continue;
                const Money plan = Kwota_Pola(c[5]);
                const Money wykonanie = p.wg_grupy ? Money() : Kwota_Pola(c[6]);
                // A row with neither plan nor execution is not created here; the turnovers may
                // still create one for the same key.
                if (plan.is_zero() && wykonanie.is_zero())
                    continue;
                Kwoty_Wiersza& w = wiersze[klucz];
                w[Bilwn] += plan;
                w[Bilma] += wykonanie;
            }
        }

        // The plan accounts, each at its own structure; their group digit stands where Tech says.
        if (plan_z_kont) {
            // The plan accounts hold the group digit at a place shifted by Tech, whereas the
            // expenditure accounts further down use stan_.grupa unshifted.
            const int pozycja_grupy = Pozycja_Grupy_Wydatkow(stan_.grupa, stan_.Tech.str());
            for (const char* prefiks : {"980", "981", "982"}) {
                // Chapter, paragraph and position may stand elsewhere under each prefix, so the
                // structure is fetched again for every one.
                const Struktura_Budzetu s = struktury.Struktura(prefiks);
                ledger::Obroty_Z_Bazy obroty(tr, prefiks);
                ledger::Wiersz_Obrotow o;
                while (obroty.Nastepny(o)) {
                    postep();
                    const std::string r = Czesc_Konta(o.konto, s.po_roz, 2) + Czesc_Konta(o.konto, s.po_par, 4);
                    if (!w_zakresie(r))
                        continue;
                    if (p.wg_grupy && Znak_Konta(o.konto, pozycja_grupy) != grupa)
                        continue;
                    Money plan;
                    // The plan starts from period 0: for March it adds periods 0, 1, 2 and 3. The
                    // expenditure sum below starts from 1.
                    for (int k = 0; k <= m; ++k)
                        plan += o.Suma(k, 1);
                    if (plan.is_zero())
                        continue;
                    // Two characters of chapter, four of paragraph and two of position give the
                    // 8-character key used for the classification, so accounts that differ only
                    // elsewhere add up in one row.
                    wiersze[text::cut(r + Czesc_Konta(o.konto, s.po_poz, 2), 8)][Bilwn] += plan;
                }
            }
        }

        // The expenditure: every account beginning with the budget account.
        {
            const Struktura_Budzetu s = struktury.Struktura(konto);
            ledger::Obroty_Z_Bazy obroty(tr, konto);
            ledger::Wiersz_Obrotow o;
            while (obroty.Nastepny(o)) {
                postep();
                const std::string r = Czesc_Konta(o.konto, s.po_roz, 2) + Czesc_Konta(o.konto, s.po_par, 4);
                if (!w_zakresie(r))
                    continue;
                // The analytic test applies only when the structure has a po_kre, and "99" accepts
                // every value. With po_kre 12 the two characters at positions 13 and 14 must equal
                // the requested ones.
                if (s.po_kre != 0 && analityka != "99" && Czesc_Konta(o.konto, s.po_kre + 1, 2) != analityka)
                    continue;
                // With bez_zasilenia set, accounts whose paragraph begins with "000" are left out.
                if (p.bez_zasilenia && Czesc_Konta(o.konto, s.po_par, 3) == "000")
                    continue;
                if (p.wg_grupy && Znak_Konta(o.konto, stan_.grupa) != grupa)
                    continue;
                // The month's amount is Suma(m, 2) less Suma(m, 1): 500 against 120 gives 380, and
                // it may be negative.
                const Money miesiac = o.Suma(m, 2) - o.Suma(m, 1);
                Money narastajaco;
                for (int k = 1; k <= m; ++k)
                    narastajaco += o.Suma(k, 2) - o.Suma(k, 1);
                // The row is dropped only when both amounts are 0. An account with 100 in January
                // and nothing in March still belongs in the March statement through its cumulative
                // amount.
                if (miesiac.is_zero() && narastajaco.is_zero())
                    continue;
                Kwoty_Wiersza& w = wiersze[text::cut(r + Czesc_Konta(o.konto, s.po_poz, 2), 8)];
                // Added rather than assigned, since several accounts can share one key.
                w[Miema] += miesiac;
                w[Narma] += narastajaco;
            }
        }
        // The database work ends here; the completion below needs only the maps in memory.
        tr.commit();

        // Completion in key order, then the total row.
        pasek.reset();
        Kwoty_Wiersza razem{};
        for (auto& [klucz, w] : wiersze) {
            postep();
            // The order matters, as the balance uses both cumulative amounts in their final form.
            // With a plan of 1000, an execution of 50 from the classification and 300 from the
            // accounts, Narwn is 1000, Narma 350 and Salwn 650. With 1200 from the accounts and no
            // execution, Salwn is -200: an excess stays on this side as a negative amount, and
            // Salma is 0.
            w[Narwn] = w[Bilwn];
            w[Narma] += w[Bilma];
            w[Salwn] = w[Narwn] - w[Narma];
            w[Salma] = Money();
            // The totals are taken after the completion, so they include the derived columns as
            // well.
            for (std::size_t i = 0; i < w.size(); ++i)
                razem[i] += w[i];
            // A key found on the accounts but absent from the classification keeps its row and its
            // amounts, with empty names.
            const auto n = nazwy.find(klucz);
            std::vector<mt::Value> wiersz{klucz};
            for (const Money& k : w)
                wiersz.emplace_back(k);
            wiersz.emplace_back(n == nazwy.end() ? std::string() : n->second.nazw2);
            wiersz.emplace_back(n == nazwy.end() ? std::string() : n->second.nazwa);
            tabela_.append_row(std::move(wiersz));
        }
        // The total row receives its values by column name, unlike the rows above, which go by
        // position.
        std::vector<std::pair<std::string, mt::Value>> sumy;
        for (std::size_t i = 0; i < Kwoty.size(); ++i)
            sumy.emplace_back(Kwoty[i].nazwa, razem[i]);
        sumy.emplace_back("nazw2", std::string());
        sumy.emplace_back("nazwa", std::string());
        Dodaj_Wiersz_Razem(tabela_, sumy);
    } catch (const std::exception& e) {
        // A statement missing its turnovers or its plan is never shown as if it were complete.
        tabela_.clear();
        // Closes the update opened before the try block. The labels already hold the new
        // parameters by this time, while the table is empty.
        tabela_.end_update();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.end_update();
    tabela_.first();
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzony;
}

// ---- Labels -------------------------------------------------------------------------------------

std::string Zestawienie_Wydatkow::Od() const
{
    // The month is that of the last Start, but the year is read from the shared state at the
    // moment of the call.
    return core::Nazwa_Miesiaca(etykiety_.miesiac) + " 20" + core::Dwie_Cyfry(stan_.Rok_Ksiegowy);
}

std::string Zestawienie_Wydatkow::Kto() const
{
    std::string s = "Konto Budżetowe : [" + text::trim(etykiety_.konto);
    if (etykiety_.analityka_widoczna)
        s += "/" + text::trim(etykiety_.analityka);
    // The closing bracket follows the account directly when the analytic part is not shown: "[130]
    // " instead of "[130/01]  ".
    s += "]  ";
    if (etykiety_.wg_grupy)
        s += "Grupa " + std::to_string(etykiety_.grupa);
    return s;
}

std::string Zestawienie_Wydatkow::Tytul_Eksportu() const
{
    return "Zestawienie Obrotów i Sald dla Wydatków dla konta [" + text::trim(etykiety_.konto) + "] za " + Od();
}

// ---- Outputs ------------------------------------------------------------------------------------

void Zestawienie_Wydatkow::Dane_Wydruku(mt::Table& dane) const
{
    // Columns are added only to a table without any, so the same table can be filled again. One
    // that already has columns must have them in this order, because the rows go in by position.
    if (dane.column_count() == 0) {
        dane.add_column(mt::Column::text("konto", 0, "Konto"));
        for (const Kolumna_Kwoty& c : Kwoty)
            dane.add_column(mt::Column::money(c.nazwa, c.tytul, mt::Format::AmountEmptyWhenZero));
        dane.add_column(mt::Column::text("nazwy", 0, "Nazwa Pozycji-Paragrafu"));
        dane.add_column(mt::Column::text("nazw2", 0, "Nazwa Paragrafu"));
    }
    dane.begin_update();
    dane.clear();
    for (int w = 0; w < tabela_.count(); ++w) {
        const mt::RowRef r = tabela_.row(w);
        std::vector<mt::Value> wiersz{Klucz_Wyswietlany(r.text("konto"))};
        for (const Kolumna_Kwoty& c : Kwoty) {
            const Money k = Kwota(tabela_, w, c.nazwa);
            if (k.is_zero())
                wiersz.emplace_back();  // an amount of 0 goes to the print as null
            else
                wiersz.emplace_back(k);
        }
        // The position name comes first, then the paragraph name. When both are empty, just the
        // hyphen is left.
        wiersz.emplace_back(text::trim_right(r.text("nazwa")) + "-" + text::trim_right(r.text("nazw2")));
        wiersz.emplace_back(text::trim_right(r.text("nazw2")));
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

void Zestawienie_Wydatkow::Dane_Siatki(mt::Table& dane) const
{
    if (dane.column_count() == 0) {
        dane.add_column(mt::Column::text("konto", 0, "Konto"));
        for (const Kolumna_Kwoty& c : Kwoty)
            dane.add_column(mt::Column::money(c.nazwa, c.tytul, mt::Format::AmountEmptyWhenZero));
        dane.add_column(mt::Column::text("nazwa", 0, "Nazwa Pozycji"));
        dane.add_column(mt::Column::text("nazw2", 0, "Nazwa Paragrafu"));
    }
    dane.begin_update();
    dane.clear();
    for (int w = 0; w < tabela_.count(); ++w) {
        const mt::RowRef r = tabela_.row(w);
        std::vector<mt::Value> wiersz{Klucz_Wyswietlany(r.text("konto"))};
        // Unlike the print data, a zero goes in as an amount and not as null; the column's format
        // is what shows it empty.
        for (const Kolumna_Kwoty& c : Kwoty)
            wiersz.emplace_back(Kwota(tabela_, w, c.nazwa));
        wiersz.emplace_back(r.text("nazwa"));
        wiersz.emplace_back(r.text("nazw2"));
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

void Zestawienie_Wydatkow::Dane_Zbioru(mt::Table& dane) const
{
    if (dane.column_count() == 0) {
        dane.add_column(mt::Column::text("konto", 0, "konto"));
        // Plain numbers go out: the amounts lose the grid's rule that shows 0 empty.
        for (const Kolumna_Kwoty& c : Kwoty)
            dane.add_column(mt::Column::money(c.nazwa, c.etykieta, mt::Format::Amount));
        dane.add_column(mt::Column::text("nazw2", 0, "Nazwa Paragrafu"));
        dane.add_column(mt::Column::text("nazwa", 0, "Nazwa Pozycji"));
    }
    dane.begin_update();
    dane.clear();
    for (int w = 0; w < tabela_.count(); ++w) {
        const mt::RowRef r = tabela_.row(w);
        std::vector<mt::Value> wiersz{Klucz_Wyswietlany(r.text("konto"))};
        for (const Kolumna_Kwoty& c : Kwoty)
            wiersz.emplace_back(Kwota(tabela_, w, c.nazwa));
        // The paragraph name precedes the position name here, the reverse of Dane_Siatki, so the
        // two fillings cannot be swapped.
        wiersz.emplace_back(r.text("nazw2"));
        wiersz.emplace_back(r.text("nazwa"));
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

bool Zestawienie_Wydatkow::Drukuj(Format_Zestawienia_Wydatkow format, QWidget* rodzic) const
{
    mt::Table dane;
    Dane_Wydruku(dane);
    // The names "od" and "kto" are the link to the print layout, so renaming one here means
    // changing the layouts too.
    const platform::report::Parameters parametry = {{"od", Od()}, {"kto", Kto()}};
    return core::Drukuj_Raport(stan_, Uklad_Zestawienia_Wydatkow(format), dane, parametry, rodzic);
}

std::optional<std::filesystem::path> Zestawienie_Wydatkow::Eksportuj() const
{
    // The title travels through the shared state, so it is set before the export call that
    // receives stan_. The method can be const because stan_ is a reference.
    stan_.Tytul_Eksportu = Tytul_Eksportu();
    mt::Table dane;
    Dane_Siatki(dane);
    core::Siatka_Eksportu siatka;
    // The export description holds only a pointer, so `dane` must live until Eksport_Excel
    // returns.
    siatka.tabela = &dane;
    // Every column is listed by index, in the order Dane_Siatki created them.
    for (int k = 0; k < dane.column_count(); ++k)
        siatka.kolumny.push_back(k);
    return core::Eksport_Excel(stan_, siatka, 1, 1);
}

std::optional<std::filesystem::path> Zestawienie_Wydatkow::Eksportuj_Nowe(std::string_view tytul_okna, bool podglad,
                                                                         QWidget* rodzic) const
{
    mt::Table dane;
    Dane_Zbioru(dane);
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Zestawienie Budzetowe";
    opcje.naglowek = {"Wydatki --> " + std::string(tytul_okna)};
    opcje.format_liczb = "####0.00";
    opcje.podglad = podglad;
    return core::Eksport_Zbioru(dane, opcje, rodzic);
}

}  // namespace budget_expenditures
