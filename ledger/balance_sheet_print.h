#pragma once
// The balance sheet's texts and outputs: the window caption, the export title, and the print of
// the two-column table FJ_BILA3 through the layout raporty/bilans.xml.
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "platform/report/report.h"

#include <string>

class QWidget;

namespace ledger {

// "Bilans Jednostki/Zakładu/Gospodarstwa " filled with blanks to 100 characters, then the name of
// the system month, "20" and the two-digit year.
std::string Tytul_Bilansu(const core::Stan_Wspolny& stan);

// "Bilans za okres od Styczeń  do <month M> 20yy", cut to 100 characters.
std::string Tytul_Eksportu_Bilansu(const core::Stan_Wspolny& stan, int miesiac);

// FJ_BILA3 in key order into `dane` (an empty table without columns): the sixteen fields (ap1 ... kwk2); zero amounts are empty.
void Kopiuj_Bilans_Do_Wydruku(platform::db::Transaction& tr, platform::memtable::Table& dane);

// The five header parameters of the print: nzw1, nzw2, adr1, adr2, regon.
platform::report::Parameters Parametry_Bilansu(const core::Stan_Wspolny& stan);

// Reads FJ_BILA3 and prints it; true when the report was shown.
bool Drukuj_Bilans(platform::db::Database& baza, const core::Stan_Wspolny& stan, QWidget* rodzic);

}  // namespace ledger
