#pragma once
// The printed document of the registration ("Druku&j"): the decree lines with an amount, printed
// with the layout raporty/reje2.xml, and the header texts as its parameters.
#include "platform/memtable/table.h"
#include "platform/report/report.h"
#include "registration/decree.h"

#include <memory>
#include <string>
#include <vector>

namespace registration {

// The print table: lp, kwota (in the document's own currency), konwn, konma, konrv, one row per
// line whose amount is not 0.
std::unique_ptr<platform::memtable::Table> Tabela_Wydruku(const std::vector<Linia_Dekretu>& linie);

// What the window shows, as the print needs it (texts as they stand in the fields).
struct Naglowek_Wydruku {
    std::string nr, poz, dzien, typ, nrdok, zdnia2, kontr, nip, nazwa, adres1, adres2, opis1, opis2, nazwadok;
    std::string dzienik;  // the window's caption
    std::string ktozap;   // the author of the loaded document, empty for a new one
    int miesiac = 0;      // working month
    int rok = 0;          // two digits
};

// The window's parameters of reje2 (firma and osoba come from the print service): the fields,
// zdnia1 (day/mm/20yy), the sums and off-balance sums in the window's form, tr1 and tr2.
platform::report::Parameters Parametry_Dokumentu(const Naglowek_Wydruku& n, const Sumy_Dekretu& sumy);

inline constexpr const char* Podpis_Wydruku = "Podpis  .............................................";

}  // namespace registration
