/*
 * Supplies account turnover rows one at a time, from a database cursor or from a vector in memory,
 * behind one Nastepny call that returns false at the end. The select list is built month by month,
 * side 1 before side 2, and the amounts are then copied by position. That order must therefore
 * stay the same in the list, in the copying loop and in Wiersz_Obrotow::Suma.
 */
#include "ledger/turnover_rows.h"

#include "core/routines.h"

namespace ledger {
namespace {

std::string Lista_Kolumn()
{
    std::string lista = "KONTO";
    for (int m = 0; m <= 12; ++m)
        for (int s = 1; s <= 2; ++s)
            lista += ", " + Kolumna_Sumy(m, s);
    return lista;
}

}  // namespace

std::string Kolumna_Sumy(int miesiac, int strona)
{
    if (miesiac < 0 || miesiac > 12 || (strona != 1 && strona != 2))
        throw core::Blad("Błędna kolumna obrotów: miesiąc " + std::to_string(miesiac) + ", strona " +
                         std::to_string(strona) + " ... !!!");
    return "SUMOB" + std::to_string(miesiac) + std::to_string(strona);
}

Obroty_Z_Bazy::Obroty_Z_Bazy(platform::db::Transaction& tr)
    : kursor_(tr.query("select " + Lista_Kolumn() + " from FJ_OBR order by KONTO"))
{
}

Obroty_Z_Bazy::Obroty_Z_Bazy(platform::db::Transaction& tr, std::string_view prefiks)
    : kursor_(tr.query("select " + Lista_Kolumn() + " from FJ_OBR where KONTO starting with ? order by KONTO",
                       {std::string(prefiks)}))
{
}

bool Obroty_Z_Bazy::Nastepny(Wiersz_Obrotow& wiersz)
{
    if (!kursor_.next())
        return false;
    wiersz.konto = kursor_[0].is_null() ? std::string() : kursor_[0].text();
    // Field 0 is KONTO, so amount k comes from field k + 1. SUMOB31 is field 7 and lands in
    // sumy[6], where Suma(3, 1) looks for it: 3 * 2 + 1 - 1 = 6.
    for (int k = 0; k < 26; ++k) {
        const platform::db::Field f = kursor_[k + 1];
        wiersz.sumy[std::size_t(k)] = f.is_null() ? platform::Money() : f.money();
    }
    return true;
}

bool Obroty_Z_Pamieci::Nastepny(Wiersz_Obrotow& wiersz)
{
    if (nastepny_ >= wiersze_.size())
        return false;
    wiersz = wiersze_[nastepny_++];
    return true;
}

}  // namespace ledger
