/*
 * Builds a budget card in a memory table and turns that table into grid text, print data and
 * spreadsheet rows. Licz drives the build: it clears the running totals, lets Miesiac add the
 * entries month by month, lets Plan read the planned amounts, and then appends the summary rows
 * computed from those totals. Summary rows live in the same table as the entries and are told
 * apart by the day 99, which the display, print and export methods test. The selection stored at
 * the start of a build supplies the labels of the outputs, so they describe the card built and not
 * what was typed afterwards.
 */
#include "budget_expenditures/budget_card.h"

#include "budget_expenditures/account_structure.h"
#include "budget_expenditures/plan_column.h"
#include "budget_expenditures/tform15.h"
#include "core/dataset_export.h"
#include "core/grid_export.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/read_error.h"
#include "core/routines.h"
#include "ledger/card_table.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/month_reader.h"
#include "registration/turnover_contribution.h"

#include <set>

namespace budget_expenditures {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

const std::string Rowne_12(12, '=');
// The six document columns: a summary row shows "============" in them.
const std::set<std::string> Kolumny_Dokumentu = {"data", "mies", "trej", "tnum", "tpoz", "tdok"};
// Empty on a summary row.
const std::set<std::string> Puste_W_Sumie = {"opis", "kontgru", "gr"};

// A cell that holds no integer, an empty one included, reads as 0.
std::int64_t Liczba(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    const auto* n = std::get_if<std::int64_t>(&t.value(wiersz, kolumna));
    return n ? *n : 0;
}

bool Wiersz_Sumy_W(const mt::Table& t, int wiersz)
{
    return Liczba(t, wiersz, "data") == Dzien_Sumy;
}

// A plan column left null in the database counts as zero, so it can be added like the others.
Money Kwota_Pola(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

std::vector<mt::Column> Kolumny(const Konfiguracja_Karty& k, const core::Stan_Wspolny& stan)
{
    // The calculated column keeps a reference to the shared state and reads `grupa` when the cell
    // is evaluated, so that state must outlive the table. Without the group column a plain text
    // column takes the same place, and the rows leave it empty.
    mt::Column gr = k.kolumna_grupy
                        ? mt::Column::calculated(
                              "gr", mt::Type::Text,
                              [&stan](const mt::RowRef& r) -> mt::Value {
                                  // The group digit of the entry's account; a summary row has none.
                                  return text::trim(Znak_Konta(r.text("kontgru"), stan.grupa));
                              },
                              "Gr")
                        : mt::Column::text("gr", 1, "gr");
    gr.visible = k.kolumna_grupy;
    mt::Column kontgru = mt::Column::text("kontgru", 25, "Konto");
    kontgru.visible = k.konto_widoczne;
    // Miesiac and Dodaj_Sume append their fifteen values by position, so a column added, removed
    // or moved here must be changed in both of them too.
    return {mt::Column::integer("data", "Dn"),
            mt::Column::integer("mies", "M-c"),
            mt::Column::text("trej", 1, "Dz"),
            mt::Column::integer("tnum", "Nr"),
            mt::Column::integer("tpoz", "Poz"),
            mt::Column::text("tdok", 2, "Typ"),
            mt::Column::text("ndok", 20, "Nr Dokumentu"),
            mt::Column::money("k_wn", "kwota [WN]", mt::Format::AmountEmptyWhenZero),
            mt::Column::money("k_ma", "kwota [MA]", mt::Format::AmountEmptyWhenZero),
            std::move(gr),
            mt::Column::text("opis", 100, "Opis zapisu"),
            std::move(kontgru),
            mt::Column::text("kontwio", 25, k.tytul_kontwio),
            mt::Column::text("kont", 25, "kont"),
            mt::Column::integer("newi", "newi")};
}

// This text is stored in the row's opis. The label the user sees comes from Etykieta_Sumy instead,
// because Tekst_Komorki and Dane_Wydruku blank opis on summary rows.
std::string Opis_Sumy(const Konfiguracja_Karty& k, Wiersz_Sumy rodzaj)
{
    switch (rodzaj) {
    case Wiersz_Sumy::Plan: return k.opis_planu;
    case Wiersz_Sumy::Stan_Poczatkowy: return "stan pocz.";
    case Wiersz_Sumy::Za_Okres: return "za okres";
    case Wiersz_Sumy::Narastajaco: return "narastająco";
    case Wiersz_Sumy::Saldo: return "saldo";
    }
    return {};
}

// `rodzaj` is the newi of the summary row. Za_Okres, for example, has newi 2 and takes the
// ledger's label 1.
std::string Etykieta_Sumy(const Konfiguracja_Karty& k, int rodzaj)
{
    // The ledger's card has the same four rows after its plan row.
    return rodzaj == 0 ? k.etykieta_planu : ledger::Etykieta_Podsumowania(rodzaj - 1);
}

// With `z_pozycja` the hyphen is added even for an empty position: chapter 01 and paragraph 4210
// then give "01-4210-".
std::string Klucz(const Parametry_Karty& p, bool z_pozycja)
{
    std::string s = text::trim(p.rozdzial) + "-" + text::trim(p.paragraf);
    if (z_pozycja)
        s += "-" + text::trim(p.pozycja);
    return s;
}

}  // namespace

const Konfiguracja_Karty& Konfiguracja_Karty_Wydatkow()
{
    // Built once on the first call and kept until the program ends, which lets a card hold a mere
    // reference to it.
    static const Konfiguracja_Karty k = [] {
        Konfiguracja_Karty k;
        k.nazwa_okna = "TForm45";
        k.numer = 45;
        k.konto_wydatkow = true;
        k.tabela_klasyfikacji = "FJ_BWYD";
        k.plan_wylaczany = true;
        k.plan_po_stronie_ma = false;
        k.opis_planu = "plan wydatków";
        k.etykieta_planu = "plan wydat.";
        k.kolumna_grupy = true;
        k.konto_widoczne = true;
        k.tytul_kontwio = "Konto wiodące";
        k.tytul = "Karta Ewidencji Wydatków Budżetowych ";
        k.uklad_portret = "BudAn1";
        k.uklad_pejzaz = "BudAn";
        k.grupa_w_kto = true;
        k.poczatek_eksportu = "Karta Wydatków Budżetowych  [";
        k.excel_new = true;
        k.pola_zolte = false;
        k.wybierak = core::Slownik::Wydatki;
        k.otworz_wybierak = &Otworz_TForm15;
        return k;
    }();
    return k;
}

// The database, the shared state and the configuration are held by reference and must outlive the
// card.
Karta_Budzetowa::Karta_Budzetowa(db::Database& baza, core::Stan_Wspolny& stan, const Konfiguracja_Karty& k)
    : baza_(baza), stan_(stan), k_(k)
{
    for (mt::Column& c : Kolumny(k_, stan_))
        tabela_.add_column(std::move(c));
    // The month and newi place the summary rows. For months 2..3 the plan and "stan pocz." carry
    // month 0 and come first, the entries carry 2 or 3, and the last three rows carry month 4,
    // where their newi 2, 3, 4 puts them in order. Every row has the same kont, so that key does
    // not disturb this.
    tabela_.sort({{"kont"}, {"mies"}, {"data"}, {"trej"}, {"newi"}});
}

Karta_Budzetowa::Wynik Karta_Budzetowa::Licz(const Parametry_Karty& p)
{
    // Leaves before anything is changed: the previous card, its name and its labels stay as they
    // were.
    if (text::trim(p.rozdzial).empty() || text::trim(p.paragraf).empty())
        return Wynik::Pominieta;
    etykiety_ = p;
    nazwa_.clear();
    // Miesiac and Plan add to these totals, so a second build without this reset would count the
    // first one again.
    poczatek_wn_ = poczatek_ma_ = okres_wn_ = okres_ma_ = plan_ = wykonanie_ = Money();
    const std::string kont = text::trim(p.konto);

    tabela_.begin_update();
    tabela_.clear();
    try {
        // The month fields keep to these ranges; nothing else may name a plan column or a table.
        if (p.od < 1 || p.od > 12 || p.do_ < 0 || p.do_ > 12)
            throw core::Blad("Błędny zakres miesięcy " + std::to_string(p.od) + ".." + std::to_string(p.do_) +
                             " ... !!!");
        // The account check's queries stay open across the months, since Miesiac needs them for
        // each "W" or "M" line it accepts. They are closed both after the plan and in the handler
        // below.
        if (!sprawdzanie_.Otworz_Zapytania(baza_))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        const Struktura_Budzetu s = Struktura_Konta(baza_, kont);
        // Starts at month 1 and not at `od`, because the earlier months feed the opening balance.
        // An end month of 0 reads no entries at all, and the summary rows are still added.
        for (int m = 1; m <= p.do_; ++m)
            Miesiac(m, p, s);
        // With the plan switched off, plan_ and wykonanie_ stay at zero, so the running totals
        // below need no separate case.
        const bool z_planem = !(k_.plan_wylaczany && text::trim(stan_.Setup.plan) == "T");
        if (z_planem) {
            db::Transaction tr(baza_);
            Plan(tr, p);
            tr.commit();
        }
        sprawdzanie_.Zamknij_Zapytania();

        // The plan row shows the plan and the execution on the sides the card keeps them.
        const Money plan_wn = k_.plan_po_stronie_ma ? wykonanie_ : plan_;
        const Money plan_ma = k_.plan_po_stronie_ma ? plan_ : wykonanie_;
        if (z_planem)
            Dodaj_Sume(Wiersz_Sumy::Plan, 0, plan_wn, plan_ma, kont);
        // Shown whenever it holds anything, so that "narastająco" is explained by the rows above it
        // (a reversal of 100 and -100 included).
        if (!poczatek_wn_.is_zero() || !poczatek_ma_.is_zero())
            Dodaj_Sume(Wiersz_Sumy::Stan_Poczatkowy, 0, poczatek_wn_, poczatek_ma_, kont);
        Dodaj_Sume(Wiersz_Sumy::Za_Okres, p.do_ + 1, okres_wn_, okres_ma_, kont);
        // The plan row takes part in the running totals. On the expenditure card, a plan of 1000
        // with an execution of 300, no opening balance and period turnovers of 0 debit and 200
        // credit give 1000 and 500 here.
        const Money nar_wn = okres_wn_ + poczatek_wn_ + plan_wn;
        const Money nar_ma = okres_ma_ + poczatek_ma_ + plan_ma;
        Dodaj_Sume(Wiersz_Sumy::Narastajaco, p.do_ + 1, nar_wn, nar_ma, kont);
        // The balance stands on one side as a positive amount: 1000 against 500 shows 500 as
        // debit, 500 against 1000 shows 500 as credit.
        const Money saldo = nar_wn - nar_ma;
        Dodaj_Sume(Wiersz_Sumy::Saldo, p.do_ + 1, saldo.is_negative() ? Money() : saldo,
                   saldo.is_negative() ? -saldo : Money(), kont);
    } catch (const std::exception& e) {
        // A card missing a month is never shown as if it were complete.
        sprawdzanie_.Zamknij_Zapytania();
        // The rows are dropped before the update ends, so a half-built list is not what the table
        // holds when updating resumes. The labels keep the selection of the failed build.
        tabela_.clear();
        tabela_.end_update();
        nazwa_.clear();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.end_update();
    tabela_.first();
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzona;
}

// Reads one month's lines on the budget account, drops those outside the selection and adds the
// rest to the opening or the period totals. Lines from `od` onwards also become rows. An exception
// leaves through Licz, which discards the whole card.
void Karta_Budzetowa::Miesiac(int miesiac, const Parametry_Karty& p, const Struktura_Budzetu& s)
{
    const registration::Odczyt_Miesiaca odczyt(baza_, miesiac);
    const registration::Zapisy_Miesiaca zapisy = odczyt.Zapisy_Konta(text::trim(p.konto));

    const std::string rozdzial = text::trim(p.rozdzial);
    const std::string paragraf = text::trim(p.paragraf);
    const std::string pozycja = text::trim(p.pozycja);
    const std::string analityka = text::trim(p.analityka);
    const bool analitycznie = p.tryb == "A";
    const std::string grupa = std::to_string(p.grupa);
    const std::string kont = text::trim(p.konto);

    platform::os::Progress_Counter pasek;
    for (const registration::Zapis_Miesiaca& z : zapisy.zapisy) {
        if (Postep)
            Postep(pasek.step());
        const std::string& konto = z.zapis.konto;
        // Czesc_Konta returns exactly the asked number of characters, blanks included, so the
        // typed text must be brought to the same width before comparing. A chapter typed as "1"
        // therefore does not match "01".
        if (Czesc_Konta(konto, s.po_roz, 2) != text::fit(rozdzial, 2) ||
            Czesc_Konta(konto, s.po_par, 4) != text::fit(paragraf, 4))
            continue;
        if (analitycznie && Czesc_Konta(konto, s.po_poz, 2) != text::fit(pozycja, 2))
            continue;
        // po_kre is the position of the "/", so the code starts one further: in
        // "130-01-4210-01-3/01" the "/" is at 17 and "01" is read from 18.
        if (s.po_kre != 0 && analityka != "99" && Czesc_Konta(konto, s.po_kre + 1, 2) != text::fit(analityka, 2))
            continue;
        if (p.wg_grupy && Znak_Konta(konto, stan_.grupa) != grupa)
            continue;

        const registration::Dokument_Miesiaca& d = *z.dokument;
        const std::string& strona = z.zapis.strona;
        Money wn, ma;
        // A line on another side skips this block: it adds to no total, but is still listed, with
        // both amounts empty, when its month is within the period.
        if (strona == "W" || strona == "M") {
            const auto dokument = registration::Dokument_Obrotow_Z(d.typrej, d.kontow, d.naglowek.opis2);
            // A document whose rate cannot be used stops the build; skipping it would leave totals
            // that silently lack an amount.
            if (!dokument)
                throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac, d.typrej, d.numdok, d.numpoz,
                                                                     d.naglowek.opis2.Tekst_Kursu()));
            const auto udzial = registration::Udzial_W_Obrotach(sprawdzanie_, *dokument, strona, konto, z.zapis.kwota);
            // Counted through the journal that leads the account: listed there, not here.
            if (!udzial)
                continue;
            // The row gets the stored amount and the totals get the contribution. A line of 100 in
            // a currency at a rate of 4 is listed as 100 and adds 400.
            const bool debet = strona == "W";
            (debet ? wn : ma) = z.zapis.kwota;
            if (miesiac < p.od)
                (debet ? poczatek_wn_ : poczatek_ma_) += *udzial;
            else
                (debet ? okres_wn_ : okres_ma_) += *udzial;
        }
        // Must come after the totals: a month before `od` counts in "stan pocz." but has no rows
        // of its own.
        if (miesiac < p.od)
            continue;
        tabela_.append_row({std::int64_t(d.naglowek.datdok), std::int64_t(miesiac), d.typrej, std::int64_t(d.numdok),
                            std::int64_t(d.numpoz), d.naglowek.doktyp, d.naglowek.doknum, wn, ma, mt::Value(),
                            d.naglowek.opis1, text::trim(konto), text::trim(d.kontow), kont, z.numewi});
    }
}

// Reads the plan of month `od` from the classification table and sets the card's name. When no row
// matches, the name stays empty and the amounts stay zero, yet Licz still shows the plan row.
void Karta_Budzetowa::Plan(db::Transaction& tr, const Parametry_Karty& p)
{
    const int f = p.od;
    // Column names cannot be bound as query parameters, so they are joined into the text; this
    // relies on the month range checked in Licz. The typed values are bound.
    const std::string kolumny = p.wg_grupy ? Kolumna_Planu::Grupa(f, p.grupa)
                                           : Kolumna_Planu::Plan(f) + ", " + Kolumna_Planu::Wykonanie(f);
    const std::string rozdzial = text::fit(text::upper(text::trim(p.rozdzial)), 2);
    const std::string paragraf = text::fit(text::upper(text::trim(p.paragraf)), 4);
    const std::string sql = "select NAZWA1, NAZWA2, " + kolumny + " from " + k_.tabela_klasyfikacji +
                            " where upper(ROZDZ) = ? and upper(PARAG) = ?";
    // The amounts are read by index because their column names change with the month and group;
    // indexes 0 and 1 are the two names. By group there is a single amount, which goes to the
    // plan, and the execution stays zero.
    auto dodaj = [&](db::Cursor& c) {
        if (p.wg_grupy) {
            plan_ += Kwota_Pola(c[2]);
        } else {
            plan_ += Kwota_Pola(c[2]);
            wykonanie_ += Kwota_Pola(c[3]);
        }
    };
    if (p.tryb == "A") {
        auto c = tr.query(sql + " and upper(ANAL) = ?",
                          {rozdzial, paragraf, text::fit(text::upper(text::trim(p.pozycja)), 2)});
        // One position is wanted, so one row is taken, and its name is made of both parts.
        if (c.next()) {
            nazwa_ = text::trim(c["NAZWA1"].text_or_empty()) + " " + text::trim(c["NAZWA2"].text_or_empty());
            dodaj(c);
        }
    } else {
        // Without a position the amounts of all rows of the paragraph are added up. The ordering
        // decides which row comes first and so gives the card its name.
        auto c = tr.query(sql + " order by ROZDZ, PARAG, ANAL", {rozdzial, paragraf});
        bool pierwszy = true;
        while (c.next()) {
            if (pierwszy)
                nazwa_ = text::trim(c["NAZWA1"].text_or_empty());
            pierwszy = false;
            dodaj(c);
        }
    }
}

// The kind goes into newi, which both orders the row and later selects its label. kontgru is left
// empty, so the calculated group column comes out empty as well.
void Karta_Budzetowa::Dodaj_Sume(Wiersz_Sumy rodzaj, int miesiac, Money wn, Money ma, const std::string& kont)
{
    tabela_.append_row({std::int64_t(Dzien_Sumy), std::int64_t(miesiac), std::string("."), std::int64_t(0),
                        std::int64_t(0), std::string("$$"), std::string(20, '.'), wn, ma, mt::Value(),
                        Opis_Sumy(k_, rodzaj), std::string(), std::string(), kont, std::int64_t(int(rodzaj))});
}

// ---- Labels --------------------------------------------------------------------------------------

std::string Karta_Budzetowa::Od() const
{
    // The accounting year is kept as two digits: 24 gives " 2024".
    const std::string rok = " 20" + core::Dwie_Cyfry(stan_.Rok_Ksiegowy);
    return "od " + core::Nazwa_Miesiaca(etykiety_.od) + rok + "  do " + core::Nazwa_Miesiaca(etykiety_.do_) + rok;
}

std::string Karta_Budzetowa::Kto() const
{
    std::string s = "[konto : " + Klucz(etykiety_, etykiety_.tryb == "A") + "]";
    // When the card is not limited to a group, the two blanks are still appended and nothing
    // follows them.
    if (k_.grupa_w_kto)
        s += "  " + (etykiety_.wg_grupy ? "Grupa " + std::to_string(etykiety_.grupa) : std::string());
    return s;
}

// For example "Karta Wydatków Budżetowych  [01-4210-01] za okres od Luty do Marzec 2024".
std::string Karta_Budzetowa::Tytul_Eksportu() const
{
    // The same form in both modes: the position field goes in as it stands.
    return k_.poczatek_eksportu + Klucz(etykiety_, true) + "] za okres od " + core::Nazwa_Miesiaca(etykiety_.od) +
           " do " + core::Nazwa_Miesiaca(etykiety_.do_) + " 20" + core::Dwie_Cyfry(stan_.Rok_Ksiegowy);
}

std::string Karta_Budzetowa::Naglowek_Konta() const
{
    return "[konto : [" + Klucz(etykiety_, true) + "]  ";
}

// ---- Display and outputs -------------------------------------------------------------------------

std::string Karta_Budzetowa::Tekst_Komorki(int wiersz, int kolumna, bool eksport) const
{
    const std::string& nazwa = tabela_.column(kolumna).name;
    // Summary rows replace the text of some columns; their amounts, like every cell of an entry
    // row, fall through to the table's own formatting.
    if (Wiersz_Sumy_W(tabela_, wiersz)) {
        if (Kolumny_Dokumentu.count(nazwa))
            return eksport ? std::string() : Rowne_12;
        if (nazwa == "ndok")
            return Etykieta_Sumy(k_, int(Liczba(tabela_, wiersz, "newi")));
        if (Puste_W_Sumie.count(nazwa))
            return {};
    }
    return tabela_.display_text(wiersz, kolumna);
}

void Karta_Budzetowa::Dane_Wydruku(mt::Table& dane) const
{
    static const char* const pola[] = {"data", "mies", "trej", "tnum", "tpoz", "tdok",
                                       "ndok", "k_wn", "k_ma", "gr",   "opis", "kontgru"};
    // Columns are created just for a table that has none, so the same table can be filled again.
    // One that already has columns must have these twelve in this order, since the rows are
    // appended by position.
    if (dane.column_count() == 0)
        for (const char* p : pola) {
            const int k = tabela_.require_column(p);
            const mt::Column& c = tabela_.column(k);
            if (c.type == mt::Type::Money)
                dane.add_column(mt::Column::money(p, c.caption, mt::Format::AmountEmptyWhenZero));
            else if (c.type == mt::Type::Integer)
                dane.add_column(mt::Column::integer(p, c.caption));
            else
                dane.add_column(mt::Column::text(p, 0, c.caption));
        }
    dane.begin_update();
    dane.clear();
    for (int w = 0; w < tabela_.count(); ++w) {
        const bool suma = Wiersz_Sumy_W(tabela_, w);
        std::vector<mt::Value> wiersz;
        for (const char* p : pola) {
            const std::string_view pole(p);
            // The grid's "============" is meant for the screen; the print receives nulls in these
            // cells.
            if (suma && (Kolumny_Dokumentu.count(std::string(pole)) || pole == "opis" || pole == "kontgru")) {
                wiersz.emplace_back();
            } else if (pole == "ndok") {
                // On a summary row this gives the label, not the dots stored in the cell.
                wiersz.emplace_back(Tekst_Komorki(w, tabela_.require_column(p), false));
            } else if (pole == "gr") {
                wiersz.emplace_back(suma ? std::string() : tabela_.row(w).text("gr"));
            } else if (pole.starts_with("k_")) {
                const auto* m = std::get_if<Money>(&tabela_.value(w, p));
                if (m && !m->is_zero())
                    wiersz.emplace_back(*m);
                else
                    wiersz.emplace_back();  // an amount of 0 goes to the print as null
            } else {
                wiersz.push_back(tabela_.value(w, p));
            }
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

void Karta_Budzetowa::Dane_Eksportu(mt::Table& dane, bool siatka) const
{
    static const std::set<std::string> bez_siatki = {"kontwio", "kont", "newi"};
    // Holds indexes into the card's own table, so the loops below can read the source cells after
    // hidden columns have been left out.
    std::vector<int> kolumny;
    for (int k = 0; k < tabela_.column_count(); ++k)
        if (tabela_.column(k).visible && (siatka || !bez_siatki.count(tabela_.column(k).name)))
            kolumny.push_back(k);
    // As for the print, existing columns are reused and must match the chosen ones in number and
    // order, so a table should not be shared between the two values of `siatka`.
    if (dane.column_count() == 0)
        for (const int k : kolumny) {
            const mt::Column& c = tabela_.column(k);
            if (c.type == mt::Type::Money)
                dane.add_column(mt::Column::money(c.name, c.caption, mt::Format::Amount));
            else if (c.type == mt::Type::Integer)
                dane.add_column(mt::Column::integer(c.name, c.caption));
            else
                dane.add_column(mt::Column::text(c.name, 0, c.caption));
        }
    dane.begin_update();
    dane.clear();
    for (int w = 0; w < tabela_.count(); ++w) {
        const bool suma = Wiersz_Sumy_W(tabela_, w);
        std::vector<mt::Value> wiersz;
        for (const int k : kolumny) {
            const mt::Column& c = tabela_.column(k);
            if (suma && Kolumny_Dokumentu.count(c.name))
                wiersz.emplace_back();
            else if (c.type == mt::Type::Text || c.is_calculated())
                wiersz.emplace_back(Tekst_Komorki(w, k, true));
            else
                wiersz.push_back(tabela_.value(w, k));
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

bool Karta_Budzetowa::Drukuj(std::string_view typ_wydruku, QWidget* rodzic) const
{
    mt::Table dane;
    Dane_Wydruku(dane);
    const platform::report::Parameters parametry = {{"od", Od()}, {"kto", Kto()}};
    // Any print type other than "Portret ciągły" gets the landscape layout.
    return core::Drukuj_Raport(stan_, typ_wydruku == "Portret ciągły" ? k_.uklad_portret : k_.uklad_pejzaz, dane,
                               parametry, rodzic);
}

std::optional<std::filesystem::path> Karta_Budzetowa::Eksportuj() const
{
    // The exporter is handed the shared state and no title of its own, so the title has to be set
    // before the call.
    stan_.Tytul_Eksportu = Tytul_Eksportu();
    mt::Table dane;
    Dane_Eksportu(dane, true);
    core::Siatka_Eksportu siatka;
    // The grid keeps a pointer to the local table, which must stay alive until the export returns.
    siatka.tabela = &dane;
    // Dane_Eksportu has already left out the hidden columns, so everything in the copy is
    // exported.
    for (int k = 0; k < dane.column_count(); ++k)
        siatka.kolumny.push_back(k);
    return core::Eksport_Excel(stan_, siatka, 1, 1);
}

std::optional<std::filesystem::path> Karta_Budzetowa::Eksportuj_Nowe(std::string_view tytul_okna, bool podglad,
                                                                     QWidget* rodzic) const
{
    mt::Table dane;
    // With `siatka` left at false, kontwio, kont and newi are not exported.
    Dane_Eksportu(dane);
    core::Opcje_Eksportu_Zbioru opcje;
    opcje.arkusz = "Karta Budzetowa";
    opcje.naglowek = {std::string(tytul_okna), Naglowek_Konta()};
    opcje.podglad = podglad;
    return core::Eksport_Zbioru(dane, opcje, rodzic);
}

}  // namespace budget_expenditures
