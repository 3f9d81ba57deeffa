/*
 * Sums the open journal's month into debit and credit per account or leading part of an account.
 * Start reads the documents through zrodlo_, filters the entries by kind of account and by mask,
 * gathers them in a map and moves the result to tabela_. Drukuj prints that same table, so Start
 * has to come first, and with the same pozabilansowe, for the layout to match the rows.
 */
#include "registration/journal_summary.h"

#include "core/mask_rule.h"
#include "core/print_service.h"
#include "core/routines.h"
#include "platform/text/text.h"
#include "registration/journal_menu.h"
#include "registration/leading_account_flows.h"
#include "registration/turnover_contribution.h"

#include <map>

namespace registration {

namespace mt = platform::memtable;
namespace text = platform::text;
using platform::Money;

namespace {

std::unique_ptr<mt::Table> Nowa_Tabela()
{
    auto t = std::make_unique<mt::Table>(std::vector<mt::Column>{
        mt::Column::text("konto", 25, "Konto"),
        mt::Column::money("kwown", "kwota WN", mt::Format::AmountEmptyWhenZero),
        mt::Column::money("kwoma", "kwota MA", mt::Format::AmountEmptyWhenZero)});
    // The order is set on the still empty table, so the rows that Start appends, the total
    // included, are placed by konto.
    t->sort({{"konto"}});
    return t;
}

}  // namespace

Zestawienie_Zbiorcze::Zestawienie_Zbiorcze(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista)
    : kontekst_(kontekst), lista_(lista), zrodlo_(Zrodlo_Dziennika(kontekst)), tabela_(Nowa_Tabela())
{
}

std::string Zestawienie_Zbiorcze::Tytul() const
{
    const std::string tytul = Tytul_Dziennika(kontekst_.stan, lista_);
    if (tytul.empty())
        return {};
    const std::string litera = kontekst_.stan.Typ_Dziennika;
    const std::size_t szerokosc = litera == "F" || litera == "I" ? 40 : 55;
    return text::fit(tytul, szerokosc) + " " + core::Nazwa_Miesiaca(kontekst_.stan.Miesiac_Roboczy) + "20" +
           core::Dwie_Cyfry(kontekst_.stan.Rok_Ksiegowy);
}

void Zestawienie_Zbiorcze::Start(const std::string& wzorzec, bool pozabilansowe, const std::function<void()>& postep)
{
    tabela_->clear();
    // Cut to 25 characters, the width of the konto column and of the padded account that the mask
    // is tested against.
    const std::string maska = text::cut(text::trim(wzorzec), 25);
    const std::size_t dlugosc = text::length(maska);
    const int miesiac = kontekst_.stan.Miesiac_Roboczy;

    // Summed apart and put in the table at the end: a failed read leaves it empty. The keys
    // compare without trailing blanks.
    std::map<std::string, std::pair<Money, Money>> sumy;
    Money wn, ma;
    for (const Dokument_Miesiaca& d : zrodlo_(miesiac, postep)) {
        const auto kurs = Kurs_Dokumentu(miesiac, d);
        for (const Zapis_Ksiegowy& z : d.zapisy) {
            // Entries with a zero amount, side "V" or a blank account take no part, so the sides
            // left below are "W" and whatever else counts as credit.
            if (z.kwota.is_zero() || z.strona == "V" || text::trim(z.konto).empty())
                continue;
            // Has to precede the reading of Wyniki(), which holds the outcome for the account
            // checked last.
            kontekst_.sprawdzanie.Konto_OK_Zest(z.konto);
            const std::string rodzaj = text::upper(text::trim(kontekst_.sprawdzanie.Wyniki().Rodzaj_Konta));
            // The off-balance choice takes kind "P", the other "B" and "R"; an entry of a
            // different kind is left out of both.
            const bool bierze = pozabilansowe ? rodzaj == "P" : rodzaj == "B" || rodzaj == "R";
            if (!bierze || !core::Regula_Wzoru(maska, text::pad(z.konto, 25)))
                continue;
            // The mask's length decides how finely accounts are grouped: a mask of three
            // characters puts "201-15" and "201-20" together under "201".
            const std::string klucz = text::trim_right(text::cut(text::trim(z.konto), dlugosc));
            // Converted once and added to both the group and the total, so the total row equals
            // the sum of the rows above it, without a rounding difference.
            const Money kwota = Przelicz(z.kwota, kurs);
            auto& suma = sumy[klucz];
            if (z.strona == "W") {
                suma.first += kwota;
                wn += kwota;
            } else {
                suma.second += kwota;
                ma += kwota;
            }
        }
    }
    tabela_->begin_update();
    for (const auto& [klucz, suma] : sumy)
        tabela_->append_row({klucz, suma.first, suma.second});
    // Appended even when no entry matched, so a successful run always yields at least this row.
    tabela_->append_row({std::string("R A Z E M"), wn, ma});
    tabela_->end_update();
    tabela_->first();
}

platform::report::Parameters Zestawienie_Zbiorcze::Parametry() const
{
    const core::Stan_Wspolny& s = kontekst_.stan;
    return {{"od", core::Nazwa_Miesiaca(s.Miesiac_Roboczy) + " 20" + core::Dwie_Cyfry(s.Rok_Ksiegowy)},
            {"kto", Tytul_Dziennika(s, lista_)}};
}

bool Zestawienie_Zbiorcze::Drukuj(bool pozabilansowe, QWidget* rodzic) const
{
    return core::Drukuj_Raport(kontekst_.stan, Szablon(pozabilansowe), *tabela_, Parametry(), rodzic);
}

}  // namespace registration
