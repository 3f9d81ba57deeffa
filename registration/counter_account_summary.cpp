/*
 * Picks from the journal printout's listing the postings to one account, numbers and totals them,
 * and passes a text copy to the report. Buduj_Zbiorowke has to run first: it fills tabela_ and
 * data_, which the title methods and Dane_Wydruku only read. Before it the title has no date and
 * the printed table no rows. The account is taken from the shared state as it stands at each call,
 * so kwy must not change between building and printing.
 */
#include "registration/counter_account_summary.h"

#include "core/print_service.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/journal_menu.h"

namespace registration {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

Zestawienie_Kont_Przeciwstawnych::Zestawienie_Kont_Przeciwstawnych(Kontekst_Rejestracji& kontekst,
                                                                 Lista_Dziennikow& lista,
                                                                 const Wydruk_Dziennika& wydruk)
    : kontekst_(kontekst), lista_(lista), wydruk_(wydruk)
{
    tabela_ = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::integer("lp", "Lp."), mt::Column::text("konto", 25, "Konto"),
        mt::Column::money("kwown", "Kwota [WN]", mt::Format::AmountEmptyWhenZero),
        mt::Column::money("kwoma", "Kwota [MA]", mt::Format::AmountEmptyWhenZero),
        mt::Column::text("kontoP", 25, "Konto przeciwstawne")});
    tabela_->sort({{"lp"}});
}

void Zestawienie_Kont_Przeciwstawnych::Buduj_Zbiorowke(const std::function<void()>& postep)
{
    if (zbudowane_)
        return;
    // Set before the loop, so a call made from inside postep returns at once instead of appending
    // the rows a second time.
    zbudowane_ = true;
    const core::Stan_Wspolny& s = kontekst_.stan;
    const std::string k = text::trim(s.kwy);
    const std::size_t n = text::length(k);
    const mt::Table& wykaz = wydruk_.Wykaz();

    // An empty listing has no first row to date the statement by: the date text stays empty.
    if (wykaz.count() > 0)
        data_ = text::cut("    z dnia " + core::Dwie_Cyfry(Numer_Z_Pola(wykaz.row(0).text("datd"))) +
                              "-" + core::Dwie_Cyfry(s.Miesiac_Roboczy) + "-20" + core::Dwie_Cyfry(s.Rok_Ksiegowy),
                          30);

    // Compares by prefix, so analytic accounts count too: with kwy "130 " k is "130", n is 3, and
    // "130-1" matches while "131" does not. A blank kwy matches nothing, where an empty prefix
    // would otherwise match every account.
    auto zaczyna = [&](const std::string& konto) { return n > 0 && text::cut(konto, n) == k; };
    tabela_->begin_update();
    int lp = 1;
    Money wn, ma;
    // Numbers a row and adds it to both totals, which therefore cover just the rows taken over,
    // not the whole listing.
    auto dodaj = [&](const std::string& konto, Money kwown, Money kwoma, const std::string& kontop) {
        tabela_->append_row({std::int64_t(lp++), konto, kwown, kwoma, kontop});
        wn += kwown;
        ma += kwoma;
    };
    for (int r = 0; r < wykaz.count(); ++r) {
        const auto row = wykaz.row(r);
        const std::string konwn = row.text("konwn");
        const std::string konma = row.text("konma");
        const Money kwown = std::get<Money>(row.value("kwown"));
        const Money kwoma = std::get<Money>(row.value("kwoma"));
        // A line with 100.00 on Wn "130" and Ma "201" gives one row: 130, debit 100.00,
        // counter-account 201. When both sides match, one row carries both amounts under the Ma
        // account, so the transfer is not listed twice. When neither matches, no row is added, yet
        // postep still runs.
        const bool debet = zaczyna(konwn), kredyt = zaczyna(konma);
        if (debet && kredyt) {
            dodaj(konma, kwown, kwoma, konwn);
        } else {
            if (kredyt)
                dodaj(konma, Money(), kwoma, konwn);
            if (debet)
                dodaj(konwn, kwown, Money(), konma);
        }
        if (postep)
            postep();
    }
    // Appended directly, since dodaj would add the totals to themselves. Dane_Wydruku recognises
    // this row by its 999.
    tabela_->append_row({std::int64_t(999), std::string(), wn, ma, std::string()});
    tabela_->end_update();
    tabela_->first();
}

std::string Zestawienie_Kont_Przeciwstawnych::Wb() const
{
    const std::string& od = wydruk_.Numer_Od();
    const std::string& do_ = wydruk_.Numer_Do();
    // Only a single statement carries the date, because data_ comes from the first listed row and
    // cannot date a range.
    if (od == do_)
        return "WB Nr " + od + " " + data_;
    return "od WB Nr " + od + " do WB Nr " + do_;
}

std::string Zestawienie_Kont_Przeciwstawnych::Tytul() const
{
    return "Zestawienie Zbiorcze " + text::trim(kontekst_.stan.kwy) + " " + Wb();
}

platform::report::Parameters Zestawienie_Kont_Przeciwstawnych::Parametry() const
{
    return {{"wb", Wb()}, {"kto", Tytul_Dziennika(kontekst_.stan, lista_)}};
}

std::unique_ptr<mt::Table> Zestawienie_Kont_Przeciwstawnych::Dane_Wydruku() const
{
    // Here lp is text, unlike in tabela_, so that the total row can leave it blank.
    auto dane = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::text("lp", 6, "Lp."), mt::Column::text("konto", 25, "Konto"),
        mt::Column::money("kwown", "Kwota [WN]", mt::Format::AmountEmptyWhenZero),
        mt::Column::money("kwoma", "Kwota [MA]", mt::Format::AmountEmptyWhenZero),
        mt::Column::text("kontoP", 25, "Konto przeciwstawne")});
    for (int r = 0; r < tabela_->count(); ++r) {
        const auto row = tabela_->row(r);
        const bool suma = row.text("lp") == "999";
        dane->append_row({suma ? std::string() : row.text("lp"), suma ? std::string("RAZEM") : row.text("konto"),
                          row.value("kwown"), row.value("kwoma"), row.value("kontoP")});
    }
    return dane;
}

bool Zestawienie_Kont_Przeciwstawnych::Drukuj(QWidget* rodzic) const
{
    const auto dane = Dane_Wydruku();
    return core::Drukuj_Raport(kontekst_.stan, "Reje130", *dane, Parametry(), rodzic);
}

}  // namespace registration
