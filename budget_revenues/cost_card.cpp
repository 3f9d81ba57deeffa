/*
 * Builds the analytic card as rows of an in-memory table and turns that table into grid text,
 * print data and export data. Licz drives the build: it keeps the labels, adds the months before
 * the range to przed_, appends the listed rows while summing them into okres_, then appends
 * summary rows worked out of these two sums. Every row passes through Wiersz_Karty_Kosztow and one
 * append method. The display and output methods read the finished table and the kept labels,
 * telling special rows by the kind number in the "data" column, and do not go back to the
 * database.
 */
#include "budget_revenues/cost_card.h"

#include "core/grid_export.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "core/read_error.h"
#include "core/routines.h"
#include "ledger/card_table.h"
#include "ledger/turnover_rows.h"
#include "platform/os/progress_counter.h"
#include "platform/text/text.h"
#include "registration/month_reader.h"
#include "registration/turnover_contribution.h"

#include <algorithm>
#include <set>

namespace budget_revenues {
namespace {

namespace db = platform::db;
namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

constexpr int K = Sprawdzenie_Konta_Kosztow::Kolumny;

// Fillers exist only in the text returned by Tekst_Komorki; the table keeps the numbers of the row
// beneath them.
const std::string Rowne_12(12, '=');
const std::string Rowne_183(183, '=');
const std::string Siedem_Spacji(7, ' ');

// The columns that carry a filler on each kind of row.
const std::set<std::string> Wypelnione_W_Sumie = {"data", "mies", "trej", "tnum", "tpoz", "tdok"};
// "tdok" is left out because an opening-balance row shows its "BO" there.
const std::set<std::string> Wypelnione_W_Bilansie = {"data", "mies", "trej", "tnum", "tpoz"};
// Sent as null to the print for rows without a document.
const std::set<std::string> Puste_W_Wydruku = {"data", "mies", "trej", "tkon", "tnum", "tpoz", "opis"};

std::string Kolumna_K(int i)
{
    return "k" + std::to_string(i + 1);
}

// The order here is also the order of the values appended by Dopisz_Wiersz_Karty, so a column
// added or moved in one place must be changed in the other.
std::vector<mt::Column> Kolumny()
{
    std::vector<mt::Column> c = {mt::Column::integer("data", "Dn"),
                                 mt::Column::integer("mies", "M-c"),
                                 mt::Column::text("trej", 1, "Dz"),
                                 mt::Column::text("tkon", 25, "konto wiodące"),
                                 mt::Column::integer("tnum", "Nr"),
                                 mt::Column::integer("tpoz", "Poz"),
                                 mt::Column::text("tdok", 2, "Typ"),
                                 mt::Column::text("ndok", 20, "Nr dokumentu"),
                                 mt::Column::money("k_wn", "kwota [WN]", mt::Format::AmountEmptyWhenZero),
                                 mt::Column::money("k_ma", "kwota [MA]", mt::Format::AmountEmptyWhenZero)};
    for (int i = 0; i < K; ++i)
        c.push_back(mt::Column::money(Kolumna_K(i), Kolumna_K(i), mt::Format::AmountEmptyWhenZero));
    c.push_back(mt::Column::text("opis", 100, "Opis zapisu"));
    c.push_back(mt::Column::text("knaz", 40, "Kontrahent"));
    c.push_back(mt::Column::text("kadr", 30, "Adres Kontrahenta"));
    // The last two columns are hidden but needed: "newi" holds the number that selects a summary
    // row's label, and "kont" is the first sort key.
    auto newi = mt::Column::integer("newi", "newi");
    newi.visible = false;
    auto kont = mt::Column::text("kont", 25, "kont");
    kont.visible = false;
    c.push_back(std::move(newi));
    c.push_back(std::move(kont));
    return c;
}

std::int64_t Liczba(const mt::Table& t, int wiersz, std::string_view kolumna)
{
    // A null cell, or one of another type, reads as 0, which matches none of the special row
    // kinds.
    const auto* n = std::get_if<std::int64_t>(&t.value(wiersz, kolumna));
    return n ? *n : 0;
}

// The opening balance (95) is not a summary: it has its own fillers and keeps its own number and
// type.
bool Podsumowanie(std::int64_t rodzaj)
{
    return rodzaj == Rodzaj_Stanu_Poczatkowego || rodzaj == Rodzaj_Podsumowania;
}

Money Kwota(const db::Field& f)
{
    return f.is_null() ? Money() : f.money();
}

// The row values of an account: debit minus credit in its cost column, nothing elsewhere.
Kwoty_Kosztow Kwoty_Wiersza(std::string_view konto, Money wn, Money ma)
{
    Kwoty_Kosztow k{};
    // For "401/04" with debit 100 and credit 30, the fourth column gets 70. For "401/12" or "401"
    // all ten stay zero, so the amount appears in debit or credit but in no cost column, and the
    // columns need not add up to the balance.
    if (const int kolumna = Kolumna_Kosztu(konto))
        k[std::size_t(kolumna - 1)] = wn - ma;
    return k;
}

}  // namespace

int Kod_Kosztu(std::string_view konto)
{
    const std::size_t ukosnik = konto.find('/');
    if (ukosnik == std::string_view::npos)
        return 0;
    // A slash at the very end is allowed: substr from the full length yields an empty view, and
    // the code is 0.
    const std::string_view kod = konto.substr(ukosnik + 1, 2);
    int n = 0;
    for (const char z : kod) {
        if (z < '0' || z > '9')
            break;
        n = n * 10 + (z - '0');
    }
    return n;
}

int Kolumna_Kosztu(std::string_view konto)
{
    const int n = Kod_Kosztu(konto);
    // Two digits can give up to 99, so this range check is what keeps the index of Kwoty_Wiersza
    // inside the array.
    return n >= 1 && n <= K ? n : 0;
}

Suma_Kosztow& Suma_Kosztow::operator+=(const Suma_Kosztow& s)
{
    wn += s.wn;
    ma += s.ma;
    for (std::size_t i = 0; i < k.size(); ++i)
        k[i] += s.k[i];
    return *this;
}

Suma_Kosztow Saldo_Kosztow(const Suma_Kosztow& n)
{
    Suma_Kosztow s;
    // Debit 100 and credit 130 give d = -30, shown as credit 30 with debit zero. The columns are
    // copied with their signs, so they still follow debit minus credit.
    const Money d = n.wn - n.ma;
    s.wn = d.is_negative() ? Money() : d;
    s.ma = d.is_negative() ? -d : Money();
    s.k = n.k;
    return s;
}

std::string Szablon_Karty_Kosztow(int przycisk, int typ)
{
    // Any typ other than 0 takes the even-numbered layouts, and any przycisk other than 1 takes
    // the pair with the description.
    if (typ == 0)
        return przycisk == 1 ? "KosAn1" : "KosAn3";
    return przycisk == 1 ? "KosAn2" : "KosAn4";
}

Karta_Kosztow::Karta_Kosztow(db::Database& baza, core::Stan_Wspolny& stan) : baza_(baza), stan_(stan)
{
    for (mt::Column& c : Kolumny())
        tabela_.add_column(std::move(c));
    // The labels start at the accounting month, so they name a real period even before the first
    // build.
    etykiety_.od = etykiety_.do_ = stan_.Miesiac_Ksiegowy;
}

void Karta_Kosztow::Ustaw_Tytuly(const Sprawdzenie_Konta_Kosztow::Tytuly_Kolumn& tytuly)
{
    // Only the caption changes. The columns are still found by the names k1..k10, so titles may
    // repeat or be empty without disturbing any lookup.
    for (int i = 0; i < K; ++i)
        tabela_.set_caption(tabela_.require_column(Kolumna_K(i)), tytuly[std::size_t(i)]);
}

Sprawdzenie_Konta_Kosztow::Tytuly_Kolumn Karta_Kosztow::Tytuly() const
{
    Sprawdzenie_Konta_Kosztow::Tytuly_Kolumn t;
    for (int i = 0; i < K; ++i)
        t[std::size_t(i)] = tabela_.column(tabela_.require_column(Kolumna_K(i))).title();
    return t;
}

void Karta_Kosztow::Krok()
{
    // The counter advances only when someone listens, so a build without a callback does no
    // progress work.
    if (Postep)
        Postep(licznik_.step());
}

void Karta_Kosztow::Wyczysc()
{
    tabela_.clear();
}

// Runs in a fixed order: labels and sums are reset, the rows are read under a sort, the sort is
// lifted, and the summaries are appended. A blank account returns before anything is touched, so
// the previous card and its labels stay as they were.
Karta_Kosztow::Wynik Karta_Kosztow::Licz(std::string_view tekst, int od, int do_, std::string_view opis)
{
    const std::string konto = text::upper(text::trim(tekst));
    if (konto.empty())
        return Wynik::Pominieta;
    stan_.Konto_Biezace = text::cut(konto, 25);
    // Taken before any reading, so after a failed build the labels describe the request that
    // failed, over an empty table.
    etykiety_ = {konto, std::string(opis), od, do_, Tytuly()};
    przed_ = okres_ = Suma_Kosztow{};
    licznik_.reset();

    tabela_.clear();
    // Opening-balance rows carry month 0, which places them ahead of the monthly entries of the
    // same account.
    tabela_.sort({{"kont"}, {"mies"}, {"data"}, {"trej"}, {"tnum"}, {"tpoz"}});
    tabela_.begin_update();
    try {
        // The month fields keep to this range; nothing else may name a table or a column.
        if (od < 0 || od > 12 || do_ < 0 || do_ > 12)
            throw core::Blad("Błędny zakres miesięcy " + std::to_string(od) + ".." + std::to_string(do_) + " ... !!!");
        // Must come before the months are read, because Udzial_W_Obrotach asks this object about
        // each entry. Both ways out of the block close the queries again.
        if (!sprawdzanie_.Otworz_Zapytania(baza_))
            throw core::Blad("Nie można odczytać słowników kont ... !!!");
        // With od = 4 and do_ = 6, months 0..3 go to the state before the period and 4..6 are
        // listed. With od = 5 and do_ = 3, the minimum stops the turnovers at month 3 and the loop
        // below lists nothing. With od = 0 nothing precedes the period, so the opening balance is
        // listed instead.
        if (od > 0)
            Sumuj_Obroty_Miesiaca(konto, std::min(od - 1, do_));
        else
            Czytaj_BO_Karty(konto);
        for (int m = std::max(od, 1); m <= do_; ++m)
            Czytaj_Zapisy_Miesiaca(m, konto);
        sprawdzanie_.Zamknij_Zapytania();
    } catch (const std::exception& e) {
        // A card missing a month is never shown, printed or exported as if it were complete.
        sprawdzanie_.Zamknij_Zapytania();
        // The rows read so far are dropped before the update ends. przed_ and okres_ may hold
        // partial sums here, but no summary row is made from them and the next build zeroes them.
        tabela_.clear();
        tabela_.end_update();
        core::Pokaz_Blad_Odczytu(e);
        return Wynik::Blad;
    }
    tabela_.end_update();

    // The summary rows follow every other row, in the order they are added, whatever accounts the
    // card lists: the sort is lifted once the listed rows are in place.
    tabela_.clear_sort();
    tabela_.begin_update();
    // One past the last month, for example 13 when do_ is 12. The grid covers it with a filler and
    // the print and export replace it with null.
    const int po_okresie = do_ + 1;
    // The second argument, 0 to 3, is the label number later handed to Etykieta_Podsumowania. If
    // the state before is 100 debit and 30 credit and the period adds 50 debit, the cumulative row
    // shows 150 and 30 and the balance row 120 debit. When od is 0, przed_ is still zero, so the
    // cumulative row equals the period.
    if (od > 0)
        Dodaj_Sume(Rodzaj_Stanu_Poczatkowego, 0, po_okresie, przed_);
    Dodaj_Sume(Rodzaj_Podsumowania, 1, po_okresie, okres_);
    Suma_Kosztow narastajaco = okres_;
    narastajaco += przed_;
    Dodaj_Sume(Rodzaj_Podsumowania, 2, po_okresie, narastajaco);
    Dodaj_Sume(Rodzaj_Podsumowania, 3, po_okresie, Saldo_Kosztow(narastajaco));
    tabela_.end_update();
    tabela_.first();
    if (stan_.Obro != "T")
        core::Odtworz_Dzwiek("notify.wav");
    return Wynik::Policzona;
}

void Karta_Kosztow::Sumuj_Obroty_Miesiaca(const std::string& konto, int ostatni)
{
    // The months 0..ostatni in one read of the account's turnover rows.
    db::Transaction tr(baza_);
    {
        // The reader lives in an inner scope so that it is gone before the transaction commits.
        ledger::Obroty_Z_Bazy obroty(tr, konto);
        ledger::Wiersz_Obrotow w;
        while (obroty.Nastepny(w)) {
            Krok();
            // Month 0 is included, so the opening turnovers count in the state before the period.
            // The columns are chosen by the account of the row, not by the one asked for: a card
            // for "401" takes its split from rows such as "401/04".
            for (int m = 0; m <= ostatni; ++m)
                przed_ += Suma_Kosztow{w.Suma(m, 1), w.Suma(m, 2), Kwoty_Wiersza(w.konto, w.Suma(m, 1), w.Suma(m, 2))};
        }
    }
    tr.commit();
}

void Karta_Kosztow::Czytaj_BO_Karty(const std::string& konto)
{
    db::Transaction tr(baza_);
    {
        // The query sits in its own scope and ends before the commit. The prefix match also brings
        // in longer accounts, so "401" finds "401/04" as well as "4011".
        auto c = tr.query("select NUMZAP, KONTO, KWOWN, KWOMA, OPIS from FJ_BIL where KONTO starting with ? "
                          "order by NUMZAP",
                          {konto});
        while (c.next()) {
            Krok();
            const std::int64_t numzap = c["NUMZAP"].integer();
            Wiersz_Karty_Kosztow w;
            w.rodzaj = Rodzaj_Bilansu_Otwarcia;
            // Trimmed because this text is both the sort key and the source of the layout
            // position.
            w.kont = text::trim(c["KONTO"].text_or_empty());
            w.opis = text::trim(c["OPIS"].text_or_empty());
            w.newi = numzap;
            w.wn = Kwota(c["KWOWN"]);
            w.ma = Kwota(c["KWOMA"]);
            w.k = Kwoty_Wiersza(w.kont, w.wn, w.ma);
            // An opening-balance entry has no document: "BO" stands for it, its number is NUMZAP.
            w.tkon = w.tdok = "BO";
            w.ndok = std::to_string(numzap);
            Dopisz_Wiersz_Karty(w);
            // The opening balance goes to okres_, not to przed_, because its rows are listed on
            // the card; the period row then agrees with what stands above it. The amounts are
            // added as stored, with no conversion.
            okres_ += Suma_Kosztow{w.wn, w.ma, w.k};
        }
    }
    tr.commit();
}

void Karta_Kosztow::Czytaj_Zapisy_Miesiaca(int miesiac, const std::string& konto)
{
    const registration::Odczyt_Miesiaca odczyt(baza_, miesiac);
    const registration::Zapisy_Miesiaca zapisy = odczyt.Zapisy_Konta(konto, [this] { Krok(); });
    for (const registration::Zapis_Miesiaca& z : zapisy.zapisy) {
        const registration::Dokument_Miesiaca& d = *z.dokument;
        Wiersz_Karty_Kosztow w;
        w.kont = text::trim(z.zapis.konto);
        const std::string& strona = z.zapis.strona;
        // An entry on any other side skips this block: it is still listed, with zero amounts, and
        // adds nothing to the sums.
        if (strona == "W" || strona == "M") {
            const auto dokument = registration::Dokument_Obrotow_Z(d.typrej, d.kontow, d.naglowek.opis2);
            // A document whose rate cannot be used stops the whole build instead of being skipped,
            // since leaving it out would make every sum after it wrong.
            if (!dokument)
                throw core::Blad(registration::Komunikat_Zlego_Kursu(miesiac, d.typrej, d.numdok, d.numpoz,
                                                                     d.naglowek.opis2.Tekst_Kursu()));
            const auto udzial =
                registration::Udzial_W_Obrotach(sprawdzanie_, *dokument, strona, w.kont, z.zapis.kwota);
            // Counted through the journal that leads the account: neither listed nor summed here.
            if (!udzial)
                continue;
            const bool debet = strona == "W";
            (debet ? w.wn : w.ma) = z.zapis.kwota;
            okres_ += debet ? Suma_Kosztow{*udzial, Money(), Kwoty_Wiersza(w.kont, *udzial, Money())}
                            : Suma_Kosztow{Money(), *udzial, Kwoty_Wiersza(w.kont, Money(), *udzial)};
        }
        // The day of the month doubles as the row kind. Days end at 31, so an entry can never be
        // mistaken for kinds 90, 95 or 99.
        w.rodzaj = d.naglowek.datdok;
        w.miesiac = miesiac;
        w.opis = d.naglowek.opis1;
        w.newi = z.numewi;
        // Worked out from the displayed amounts, so within one row the column always agrees with
        // its debit and credit, whereas okres_ used the contribution.
        w.k = Kwoty_Wiersza(w.kont, w.wn, w.ma);
        w.trej = d.typrej;
        w.tkon = text::trim(d.kontow);
        w.tnum = d.numdok;
        w.tpoz = d.numpoz;
        w.tdok = d.naglowek.doktyp;
        w.ndok = d.naglowek.doknum;
        w.knaz = d.naglowek.k_naz;
        w.kadr = d.naglowek.k_ad1;
        Dopisz_Wiersz_Karty(w);
    }
}

void Karta_Kosztow::Dodaj_Sume(int rodzaj, std::int64_t newi, int miesiac, const Suma_Kosztow& s)
{
    // The account stays empty and the document fields keep their defaults. Under the sort by
    // "kont" an empty account would not stay at the end, which is why Licz lifts the sort before
    // calling this.
    Wiersz_Karty_Kosztow w;
    w.rodzaj = rodzaj;
    w.miesiac = miesiac;
    w.newi = newi;
    w.wn = s.wn;
    w.ma = s.ma;
    w.k = s.k;
    Dopisz_Wiersz_Karty(w);
}

void Karta_Kosztow::Dopisz_Wiersz_Karty(const Wiersz_Karty_Kosztow& w)
{
    // Values are matched to columns by position alone: ten fixed ones, the ten cost amounts, three
    // texts and the two hidden ones, 25 in total.
    std::vector<mt::Value> wiersz = {std::int64_t(w.rodzaj), std::int64_t(w.miesiac), w.trej, w.tkon,
                                     w.tnum,                 w.tpoz,                  w.tdok, w.ndok,
                                     w.wn,                   w.ma};
    for (const Money& m : w.k)
        wiersz.emplace_back(m);
    for (const std::string* t : {&w.opis, &w.knaz, &w.kadr})
        wiersz.emplace_back(*t);
    wiersz.emplace_back(w.newi);
    wiersz.emplace_back(w.kont);
    tabela_.append_row(std::move(wiersz));
}

// ---- Labels --------------------------------------------------------------------------------------

std::string Karta_Kosztow::Od() const
{
    // The accounting year is held as two digits, so 24 becomes " 2024". Both months belong to the
    // same year and share the suffix.
    const std::string rok = " 20" + core::Dwie_Cyfry(stan_.Rok_Ksiegowy);
    return "od " + core::Nazwa_Miesiaca(etykiety_.od) + rok + "  do " + core::Nazwa_Miesiaca(etykiety_.do_) + rok;
}

std::string Karta_Kosztow::Kto() const
{
    return "Konto : [" + etykiety_.konto + "] : " + etykiety_.opis;
}

std::string Karta_Kosztow::Tytul_Eksportu() const
{
    return text::cut("Karta Analityczna konta " + etykiety_.konto + " za okres od " +
                         core::Nazwa_Miesiaca(etykiety_.od) + " do " + core::Nazwa_Miesiaca(etykiety_.do_) + " 20" +
                         core::Dwie_Cyfry(stan_.Rok_Ksiegowy),
                     100);
}

// ---- Display and outputs -------------------------------------------------------------------------

std::string Karta_Kosztow::Tekst_Komorki(int wiersz, int kolumna) const
{
    const std::string& nazwa = tabela_.column(kolumna).name;
    // One cell decides how the whole row is treated, so the kind must be read from "data" even
    // when another column is asked for.
    const std::int64_t rodzaj = Liczba(tabela_, wiersz, "data");
    if (Podsumowanie(rodzaj)) {
        if (Wypelnione_W_Sumie.count(nazwa))
            return Rowne_12;
        if (nazwa == "opis")
            return Rowne_183;
        // The stored number of a summary row is only dots; the label comes from the hidden "newi".
        if (nazwa == "ndok")
            return ledger::Etykieta_Podsumowania(int(Liczba(tabela_, wiersz, "newi")));
    } else if (rodzaj == Rodzaj_Bilansu_Otwarcia && Wypelnione_W_Bilansie.count(nazwa)) {
        return Siedem_Spacji;
    }
    // Everything not covered above, including the amounts of summary rows, uses the formatting of
    // the column itself.
    return tabela_.display_text(wiersz, kolumna);
}

void Karta_Kosztow::Dane_Wydruku(mt::Table& dane) const
{
    std::vector<std::string> pola = {"data", "mies", "trej", "tkon", "tnum", "tpoz", "tdok", "ndok", "k_wn", "k_ma"};
    for (int i = 0; i < K; ++i)
        pola.push_back(Kolumna_K(i));
    pola.push_back("opis");
    // Columns are created only in an empty table. A table passed in a second time keeps its
    // columns and captions and has only its rows replaced.
    if (dane.column_count() == 0)
        for (const std::string& p : pola) {
            const mt::Column& c = tabela_.column(tabela_.require_column(p));
            if (c.type == mt::Type::Money)
                dane.add_column(mt::Column::money(p, c.title(), mt::Format::AmountEmptyWhenZero));
            else if (c.type == mt::Type::Integer)
                dane.add_column(mt::Column::integer(p, c.title()));
            else
                dane.add_column(mt::Column::text(p, 0, c.title()));
        }
    dane.begin_update();
    dane.clear();
    for (int w = 0; w < tabela_.count(); ++w) {
        const std::int64_t rodzaj = Liczba(tabela_, w, "data");
        const bool suma = Podsumowanie(rodzaj);
        const bool bez_dokumentu = suma || rodzaj == Rodzaj_Bilansu_Otwarcia;
        std::vector<mt::Value> wiersz;
        for (const std::string& p : pola) {
            const mt::Value& v = tabela_.value(w, p);
            // This test comes first so that fillers never reach the report. An opening-balance row
            // loses its leading account and description too, but keeps the type "BO" and its
            // number; a summary row loses the type as well.
            if ((bez_dokumentu && Puste_W_Wydruku.count(p)) || (suma && p == "tdok")) {
                wiersz.emplace_back();
            } else if (suma && p == "ndok") {
                wiersz.emplace_back(ledger::Etykieta_Podsumowania(int(Liczba(tabela_, w, "newi"))));
            } else if (const auto* m = std::get_if<Money>(&v)) {
                // An amount of 0 goes to the print as null.
                if (m->is_zero())
                    wiersz.emplace_back();
                else
                    wiersz.emplace_back(*m);
            } else {
                wiersz.push_back(v);
            }
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

void Karta_Kosztow::Dane_Eksportu(mt::Table& dane) const
{
    std::vector<int> kolumny;
    // Leaves out "newi" and "kont", which serve only the sort and the labels.
    for (int k = 0; k < tabela_.column_count(); ++k)
        if (tabela_.column(k).visible)
            kolumny.push_back(k);
    if (dane.column_count() == 0)
        for (const int k : kolumny) {
            const mt::Column& c = tabela_.column(k);
            // The cost columns keep the titles of the card's build, as the print does.
            std::string tytul = c.title();
            // The grid may have been retitled since the build by a check of another account, so
            // the live caption is replaced by the kept one.
            for (int i = 0; i < K; ++i)
                if (c.name == Kolumna_K(i))
                    tytul = etykiety_.tytuly[std::size_t(i)];
            if (c.type == mt::Type::Money)
                dane.add_column(mt::Column::money(c.name, tytul, mt::Format::Amount));
            else if (c.type == mt::Type::Integer)
                dane.add_column(mt::Column::integer(c.name, c.title()));
            else
                dane.add_column(mt::Column::text(c.name, 0, c.title()));
        }
    dane.begin_update();
    dane.clear();
    for (int w = 0; w < tabela_.count(); ++w) {
        const std::int64_t rodzaj = Liczba(tabela_, w, "data");
        const bool suma = Podsumowanie(rodzaj);
        std::vector<mt::Value> wiersz;
        for (const int k : kolumny) {
            const mt::Column& c = tabela_.column(k);
            // Unlike the print, an opening-balance row keeps "BO" as leading account and its
            // description here. A summary row drops "tkon" too, as it holds nothing but blanks.
            // Zero amounts are passed on as zeros, not as nulls.
            const bool wypelniacz = suma ? (Wypelnione_W_Sumie.count(c.name) || c.name == "opis" || c.name == "tkon")
                                         : rodzaj == Rodzaj_Bilansu_Otwarcia && Wypelnione_W_Bilansie.count(c.name);
            if (wypelniacz)
                wiersz.emplace_back();  // a filler left out
            else if (suma && c.name == "ndok")
                wiersz.emplace_back(ledger::Etykieta_Podsumowania(int(Liczba(tabela_, w, "newi"))));
            else
                wiersz.push_back(tabela_.value(w, k));
        }
        dane.append_row(std::move(wiersz));
    }
    dane.end_update();
}

bool Karta_Kosztow::Drukuj(int przycisk, int typ, QWidget* rodzic) const
{
    mt::Table dane;
    Dane_Wydruku(dane);
    platform::report::Parameters parametry = {{"od", Od()}, {"kto", Kto()}};
    // Only the first button's layouts receive the titles, as parameters named like the columns, k1
    // to k10.
    if (przycisk == 1)
        for (int i = 0; i < K; ++i)
            parametry[Kolumna_K(i)] = etykiety_.tytuly[std::size_t(i)];
    return core::Drukuj_Raport(stan_, Szablon_Karty_Kosztow(przycisk, typ), dane, parametry, rodzic);
}

std::optional<std::filesystem::path> Karta_Kosztow::Eksportuj() const
{
    // The title travels in the shared state, so it has to be set before that state is handed to
    // Eksport_Excel.
    stan_.Tytul_Eksportu = Tytul_Eksportu();
    mt::Table dane;
    Dane_Eksportu(dane);
    core::Siatka_Eksportu siatka;
    siatka.tabela = &dane;
    // Every column is listed because the hidden ones were already left out when the data was
    // prepared.
    for (int k = 0; k < dane.column_count(); ++k)
        siatka.kolumny.push_back(k);
    return core::Eksport_Excel(stan_, siatka, 1, 1);
}

}  // namespace budget_revenues
