/*
 * Links the shared position rule editor to the stored rules of one position, chosen by nr_ and
 * lp_. The constructor loads them, Czytaj_Reguly turns records into table rows, and Zapisz_Reguly
 * turns the rows back into records and hands over the whole list.
 */
#include "ledger/tform69.h"

namespace ledger {
namespace {

namespace mt = platform::memtable;

std::vector<mt::Column> Kolumny_Regul()
{
    mt::Column lp = mt::Column::integer("lp");
    // Rows are built by position, so the hidden cell must stay first.
    lp.visible = false;
    return {lp, mt::Column::text("konto", 25, "Konto"), mt::Column::text("strona", 1, "Strona"),
            mt::Column::text("znak", 1, "Znak"), mt::Column::text("jak", 1, "Sal/Obr/BO")};
}

}  // namespace

TForm69::TForm69(Kontekst_Ksiegi& kontekst, int nr, std::int64_t lp, QWidget* rodzic)
    : Edytor_Regul_Pozycji(kontekst, Kolumny_Regul(), QStringLiteral("TForm69"),
                           QStringLiteral("Konta do pozycji Zestawienia Statystycznego"), true, rodzic),
      nr_(nr),
      lp_(lp)
{
    // Needs nr_ and lp_ set; during the base constructor this class's overrides are not yet
    // reachable.
    Wczytaj_Reguly_Pozycji();
}

void TForm69::Czytaj_Reguly(platform::db::Transaction& tr)
{
    for (const Regula_Zestawienia& r : Czytaj_Reguly_Pozycji(tr, nr_, lp_))
        reguly_.append_row({mt::Value(lp_), r.konto, r.strona, r.znak, r.jak});
}

std::vector<mt::Value> TForm69::Nowa_Regula() const
{
    return {mt::Value(lp_), std::string(), std::string(), std::string(), std::string()};
}

void TForm69::Zapisz_Reguly()
{
    std::vector<Regula_Zestawienia> reguly;
    for (int i = 0; i < reguly_.count(); ++i) {
        const auto w = reguly_.row(i);
        reguly.push_back({lp_, w.text("konto"), w.text("strona"), w.text("znak"), w.text("jak")});
    }
    Zapisz_Reguly_Pozycji(k_.baza, nr_, lp_, reguly);
}

}  // namespace ledger
