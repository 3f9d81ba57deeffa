#pragma once
// Odczyt_Miesiaca_VAT: the VAT lines (side "V") of one month whose account starts with a prefix,
// each with its document, in one read: FJ_ZAP<m> left-joined by NUMEWI to FJ_DOK<m> (unique on
// NUMEWI), in NUMEWI, NUMPOZ order, streamed row by row. The register view, the JPK rebuild and
// the VAT-7 worksheet read the month through it, so only the register grows with the month.
//
// The month is named explicitly (1..12; anything else throws core::Blad from the constructor) and
// the prefixes are bound, never put into the statement (an empty prefix: every "V" line with an
// account; several prefixes: the lines of any of them, still in one statement and one order). Each line's amount comes in złoty: the stored
// amount of a home-currency document as it stands, a currency document's amount at its rate,
// rounded per line exactly as the turnovers count it. A currency document whose rate does not
// read stops the read with core::Blad carrying Komunikat_Zlego_Kursu. A line whose document is
// missing comes with none and keeps its stored amount. Database errors pass to the caller.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <QDate>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vat {

struct Dokument_VAT {
    std::string typrej, kontow;        // trimmed
    std::int64_t numdok = 0, numpoz = 0, datdok = 0;
    std::string doktyp, doknum;        // as stored (trailing blanks dropped)
    std::optional<QDate> dokdat, terdat;
    std::string k_kod, k_idn, k_naz, k_ad1, k_ad2;  // trailing blanks dropped
    std::string opis2;                 // as stored
};

struct Linia_VAT {
    std::int64_t numewi = 0, numpoz = 0;
    std::string konto;                 // trimmed
    platform::Money kwota;             // in złoty
    platform::Money kwota_zapisana;    // KWOTA as stored (the document's currency)
    // The line's document, valid during the callback; null: no document of that NUMEWI.
    const Dokument_VAT* dokument = nullptr;
};

class Odczyt_Miesiaca_VAT {
public:
    Odczyt_Miesiaca_VAT(platform::db::Database& baza, int miesiac, std::string prefiks);
    Odczyt_Miesiaca_VAT(platform::db::Database& baza, int miesiac, std::vector<std::string> prefiksy);

    // Every line in order, in one read transaction.
    void Czytaj(const std::function<void(const Linia_VAT&)>& na_linie);

private:
    platform::db::Database& baza_;
    int miesiac_;
    std::vector<std::string> prefiksy_;
};

}  // namespace vat
