#pragma once
// The VAT lines of one month (entries of side "V"), with their documents, as every VAT view and
// declaration reads them: one read of an explicit month, streamed line by line in (NUMEWI,
// NUMPOZ) order, so that nothing but the caller's own result grows with the month.
//
//   vat::Odczyt_Miesiaca_VAT odczyt(3);                 // refuses a month outside 1..12
//   odczyt.Czytaj(tr, "301", [&](const vat::Linia_VAT& l) { use(l.konto, l.kwota_zl); });
//
// Each line's amount comes in złoty too: a currency document's line is converted once at its
// document's rate (registration::Przelicz, Zaokraglij_2 per line), as the turnovers convert it;
// a home-currency line is unchanged. A currency document whose rate does not read stops the read
// with core::Blad (Komunikat_Zlego_Kursu). A line whose document is missing keeps its stored
// amount. Database errors pass to the caller, whose transaction the read runs in.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vat {

struct Linia_VAT {
    std::int64_t numewi = 0;
    std::int64_t numpoz = 0;     // the line's position in its document
    std::string konto;           // as stored (25 characters)
    platform::Money kwota;       // as stored, in the document's currency
    platform::Money kwota_zl;    // in złoty
    bool jest_dokument = false;  // false: the document row is missing, the fields below are empty
    std::string typrej, kontow;
    std::int64_t numdok = 0;
    std::int64_t dok_numpoz = 0;
    std::int64_t datdok = 0;
    std::string doktyp, doknum;
    QDate dokdat;
    std::string k_kod, k_idn, k_naz, k_ad1, k_ad2;
    QDate terdat;
    std::string opis2;
};

class Odczyt_Miesiaca_VAT {
public:
    // Throws core::Blad for a month outside 1..12, before any statement.
    explicit Odczyt_Miesiaca_VAT(int miesiac);

    int Miesiac() const { return miesiac_; }

    // Every "V" line whose account starts with `prefiks` (empty: every "V" line), handed over one
    // at a time; the reference is valid during the call only.
    void Czytaj(platform::db::Transaction& tr, std::string_view prefiks,
                const std::function<void(const Linia_VAT&)>& na_linie) const;

private:
    int miesiac_;
};

}  // namespace vat
