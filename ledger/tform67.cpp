/*
 * Supplies the shared rule editor with what is particular to one balance-sheet position: the
 * columns, the read, the blank row and the save. Every row starts with the five parts of kod_, so
 * the order of values in the read and in the blank row must match Kolumny_Regul. The save gathers
 * all rows of the grid and hands them over as one list under kod_.
 */
#include "ledger/tform67.h"

#include "ledger/balance_sheet_edit.h"

namespace ledger {
namespace {

namespace mt = platform::memtable;

// The position's code is carried on every row (hidden), as the rule rows are keyed by it.
std::vector<mt::Column> Kolumny_Regul()
{
    std::vector<mt::Column> k;
    for (const char* n : {"ap", "dz", "ro", "pa", "po"}) {
        mt::Column c = mt::Column::text(n, 1);
        c.visible = false;
        k.push_back(c);
    }
    k.push_back(mt::Column::text("konto", 25, "Konto"));
    k.push_back(mt::Column::text("strona", 1, "Strona"));
    k.push_back(mt::Column::text("znak", 1, "Znak"));
    k.push_back(mt::Column::text("jak", 1, "Sal/Obr"));
    return k;
}

}  // namespace

TForm67::TForm67(Kontekst_Ksiegi& kontekst, const Kod_Pozycji& kod, QWidget* rodzic)
    : Edytor_Regul_Pozycji(kontekst, Kolumny_Regul(), QStringLiteral("TForm67"),
                           QStringLiteral("Konta do pozycji Bilansu"), false, rodzic),
      kod_(kod)
{
    // Loaded here and not by the base constructor, where the Czytaj_Reguly override would not be
    // reached yet and kod_ would not exist.
    Wczytaj_Reguly_Pozycji();
}

void TForm67::Czytaj_Reguly(platform::db::Transaction& tr)
{
    for (const Regula_Bilansu& r : ledger::Czytaj_Reguly(tr, kod_))
        reguly_.append_row({kod_.ap, kod_.dz, kod_.ro, kod_.pa, kod_.po, r.konto, r.strona, r.znak, r.jak});
}

std::vector<mt::Value> TForm67::Nowa_Regula() const
{
    return {kod_.ap, kod_.dz, kod_.ro, kod_.pa, kod_.po, std::string(), std::string(), std::string(), std::string()};
}

void TForm67::Zapisz_Reguly()
{
    std::vector<Regula_Bilansu> reguly;
    for (int i = 0; i < reguly_.count(); ++i) {
        const auto w = reguly_.row(i);
        reguly.push_back({w.text("konto"), w.text("strona"), w.text("znak"), w.text("jak")});
    }
    Zapisz_Konta_Pozycji(k_.baza, kod_, reguly);
}

}  // namespace ledger
