#pragma once
// The logic of the journal printout TForm35, without a screen: the listing of the open journal's
// documents in a range of numbers for the working month, its totals, the journal's cumulative
// turnovers since January and what the print is handed.
//
// Every sum across documents adds each entry converted to złoty once (Przelicz with the
// document's rate); the listed line amounts (kwota) stay as stored.
#include "core/shared_state.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "platform/report/report.h"
#include "registration/document_buffer.h"
#include "registration/journal_list.h"
#include "registration/month_reader.h"
#include "registration/registration_context.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace registration {

// The documents of the open journal (Typ_Dziennika, Konto_Biezace) in month m with their entries;
// `postep` once per document. A failed read throws. Tests wrap it.
using Zrodlo_Dokumentow =
    std::function<std::vector<Dokument_Miesiaca>(int miesiac, const std::function<void()>& postep)>;
Zrodlo_Dokumentow Zrodlo_Dziennika(Kontekst_Rejestracji& kontekst);

// A range text as a number: digits only, an empty text reads 0.
int Numer_Z_Pola(const std::string& tekst);

struct Obroty_Narastajace {
    platform::Money npwn, npma;  // through the month before the system month
    platform::Money nkwn, nkma;  // through the system month
};

class Wydruk_Dziennika {
public:
    Wydruk_Dziennika(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista);

    void Ustaw_Zrodlo(Zrodlo_Dokumentow zrodlo) { zrodlo_ = std::move(zrodlo); }
    const Zrodlo_Dokumentow& Zrodlo() const { return zrodlo_; }

    platform::memtable::Table& Wykaz() { return *wykaz_; }
    const platform::memtable::Table& Wykaz() const { return *wykaz_; }

    // The window's caption for these boxes (empty when the letter is no journal).
    std::string Tytul(const Wybor_Kont& wybor) const;

    // "&Start": empties the listing, lists the range's documents and sums them; remembers the
    // range texts and boxes. A failed read (or a bad rate) leaves the listing empty and the
    // totals 0, and passes on.
    void Start(const std::string& od, const std::string& do_, const Wybor_Kont& wybor,
               const std::function<void()>& postep = {});
    platform::Money Razem_Wn() const { return razem_wn_; }
    platform::Money Razem_Ma() const { return razem_ma_; }
    const std::string& Numer_Od() const { return numer_od_; }
    const std::string& Numer_Do() const { return numer_do_; }
    const Wybor_Kont& Wybor() const { return wybor_; }

    // The journal's turnovers of months 1..system month, with the boxes of the last "&Start";
    // the working month is put back on every way out. A failed read passes on.
    Obroty_Narastajace Obroty_Narastajaco(const std::function<void()>& postep = {});

    // The layout's base name: "RejeM1" (portrait), else "RejeM" in F and "RejeMN" elsewhere.
    std::string Szablon(bool portret) const;
    // The print's own parameters (firma, osoba and logo come from the print service).
    platform::report::Parameters Parametry(const Obroty_Narastajace& obroty) const;
    // The listing as printed: datd, numd and nump only on a document's first row.
    std::unique_ptr<platform::memtable::Table> Dane_Wydruku() const;

    // The print's turnovers: the cumulative pass unless the system month is 1 (zeros then). A
    // failed pass is shown and gives none.
    std::optional<Obroty_Narastajace> Obroty_Wydruku(const std::function<void()>& postep = {});
    // Prints through the print service. True when printed.
    bool Drukuj(bool portret, const Obroty_Narastajace& obroty, QWidget* rodzic = nullptr) const;
    // "&Drukuj": both, nothing printed after a failed pass.
    bool Drukuj(bool portret, const std::function<void()>& postep = {}, QWidget* rodzic = nullptr);

private:
    Kontekst_Rejestracji& kontekst_;
    Lista_Dziennikow& lista_;
    Zrodlo_Dokumentow zrodlo_;
    std::unique_ptr<platform::memtable::Table> wykaz_;
    platform::Money razem_wn_, razem_ma_;
    std::string numer_od_ = "1", numer_do_ = "99999";
    Wybor_Kont wybor_;
};

}  // namespace registration
