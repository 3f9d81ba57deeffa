/*
 * Looks up an account's row in FJ_STRU and, separately, cuts fixed-length pieces out of an account
 * text by 1-based character position.
 */
#include "budget_expenditures/account_structure.h"

#include "platform/text/text.h"

#include <QString>

namespace budget_expenditures {

namespace db = platform::db;
namespace text = platform::text;

Struktura_Budzetu Struktura_Konta(db::Transaction& tr, std::string_view konto)
{
    Struktura_Budzetu s;
    // The structures' keys are short codes; the comparison ignores case as the account check's does.
    auto c = tr.query("select PO_ROZ, PO_PAR, PO_POZ, PO_KRE, TYPS from FJ_STRU where upper(KONTO) = ? order by KONTO",
                      {text::upper(text::fit(text::trim(konto), 10))});
    // Only the first match counts. Setting znaleziona here lets a caller tell a missing row from
    // one whose NULL numbers read as 0.
    if (c.next()) {
        s.po_roz = int(c["PO_ROZ"].integer_or(0));
        s.po_par = int(c["PO_PAR"].integer_or(0));
        s.po_poz = int(c["PO_POZ"].integer_or(0));
        s.po_kre = int(c["PO_KRE"].integer_or(0));
        s.typs = text::trim(c["TYPS"].text_or_empty());
        s.znaleziona = true;
    }
    return s;
}

Struktura_Budzetu Struktura_Konta(db::Database& baza, std::string_view konto)
{
    db::Transaction tr(baza);
    Struktura_Budzetu s = Struktura_Konta(tr, konto);
    tr.commit();
    return s;
}

std::string Czesc_Konta(std::string_view konto, int pozycja, int n)
{
    if (n <= 0)
        return {};
    // Position 0 means the same as 1, but a negative one is not shifted: -1 with n = 3 gives two
    // blanks, then the first character.
    const int od = pozycja == 0 ? 1 : pozycja;
    // Positions count characters, never bytes.
    const std::u32string znaki = QString::fromUtf8(konto.data(), qsizetype(konto.size())).toStdU32String();
    std::u32string wynik;
    for (int i = 0; i < n; ++i) {
        // The sum is widened so that a large position cannot overflow int. Places outside the text
        // become blanks, keeping the result n characters long: "ABC" from 3 for 2 gives "C ".
        const long long p = (long long)od + i;  // 1-based
        wynik += (p >= 1 && p <= (long long)znaki.size()) ? znaki[std::size_t(p - 1)] : U' ';
    }
    return QString::fromUcs4(wynik.data(), qsizetype(wynik.size())).toStdString();
}

std::string Znak_Konta(std::string_view konto, int pozycja)
{
    return Czesc_Konta(konto, pozycja, 1);
}

}  // namespace budget_expenditures
