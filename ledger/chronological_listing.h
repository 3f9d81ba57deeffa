#pragma once
// The logic of the chronological listing TForm85 ("Zestawienie Zapisów Chronologicznie") without
// a screen: every document of every journal over a range of months, each with its lines side by
// side as the journal printout lists them, ordered by month, day and journal, with the debit and
// credit totals; and what its print and export are handed.
//
//   ledger::Zestawienie_Chronologiczne z(kontekst);
//   z.Start({.od_miesiaca = 1, .do_miesiaca = 3, .wybor = {true, false}});
//
// Each month is read whole by the month reader and every document goes through the journal
// printout's buffer, so both listings agree line for line. The totals add each included entry
// converted to złoty; the listed line amounts stay as stored. Month 0 (which the spinners allow)
// has no tables and adds nothing. A read that fails shows the error and leaves the listing empty
// and the totals 0, with no sound; the working month is restored on every way out.
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "platform/report/report.h"
#include "registration/document_buffer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace ledger {

struct Zakres_Chronologii {
    int od_miesiaca = 0;
    int do_miesiaca = 0;
    registration::Wybor_Kont wybor;
};

// "[Dziennik Finansowy  101]": the journal's name and leading account; empty for a letter that
// is no journal.
std::string Znacznik_Dziennika(std::string_view litera, std::string_view kontow);
// "  Konta Bilansowe", "  Konta Pozabilansowe", "  Konta wszystkie" or "  brak kont".
std::string Tekst_Kont(const registration::Wybor_Kont& wybor);
// "Zestawienie Zapisów Chronologicznie", 15 blanks, the accounts' text, five blanks, the system
// month's name, " 20" and the year.
std::string Tytul_Chronologii(const core::Stan_Wspolny& stan, const registration::Wybor_Kont& wybor);
// The boxes ticked at creation: "Bilansowe" alone in the balance ledger, "Pozabilansowe" alone
// in the off-balance one.
registration::Wybor_Kont Wybor_Poczatkowy(const core::Stan_Wspolny& stan);

class Zestawienie_Chronologiczne {
public:
    explicit Zestawienie_Chronologiczne(Kontekst_Ksiegi& kontekst);

    // The buffer's listing fields with mc, typrej and kontow; the grid's columns in its order and
    // poza, rozwn, rozma, kwown, kwoma hidden. Sorted by mc, datd, typrej, kontow, numd, nump, poza.
    platform::memtable::Table& Wykaz() { return *wykaz_; }
    const platform::memtable::Table& Wykaz() const { return *wykaz_; }

    // Called once per document read with the progress bar's position (1..100, then 1 again).
    std::function<void(int postep)> Postep;

    // "&Start". True when listed; the range and boxes are remembered for the print and export.
    bool Start(const Zakres_Chronologii& zakres);
    platform::Money Razem_Wn() const { return razem_wn_; }
    platform::Money Razem_Ma() const { return razem_ma_; }
    const Zakres_Chronologii& Ostatni() const { return ostatni_; }

    // The print's `od`: "Od " + first month + " do " + last month + " 20" + year, of the last run.
    std::string Okres() const;
    platform::report::Parameters Parametry() const;
    // The rows handed to RejeChro: mc, datd, typrej, kontow and numd only on a document's first
    // row, nump there only when not 0, kwota empty when 0; `dokument` keys the layout's groups.
    std::unique_ptr<platform::memtable::Table> Dane_Wydruku() const;
    // "&Drukuj": RejeChro, landscape.
    bool Drukuj(QWidget* rodzic = nullptr) const;
    // "E&xcel New": the header is the caption of the boxes that were listed; kwota as a number.
    std::optional<std::filesystem::path> Eksportuj_Nowe(bool podglad, QWidget* rodzic = nullptr);

private:
    void Miesiac(int miesiac, platform::Money& wn, platform::Money& ma);

    Kontekst_Ksiegi& k_;
    std::unique_ptr<platform::memtable::Table> wykaz_;
    platform::Money razem_wn_, razem_ma_;
    Zakres_Chronologii ostatni_;
};

}  // namespace ledger
