/*
 * Zmiany_Obrotow sums amounts per row key and side, and Zastosuj sends each sum to
 * Aktualizuj_Obroty, which adds it in the database and creates the row if needed. The transaction
 * stays the caller's: nothing is committed here.
 */
#include "registration/turnover_update.h"

#include "core/routines.h"
#include "platform/text/text.h"

namespace registration {
namespace {

namespace db = platform::db;
namespace text = platform::text;

std::string Klucz_Obrotow(std::string_view konto)
{
    return text::fit(text::upper(konto), 25);
}

}  // namespace

std::string Kolumna_Obrotow(int miesiac, std::string_view strona)
{
    // Month 0 is the opening balance: SUMOB01 and SUMOB02.
    if (miesiac < 0 || miesiac > 12)
        throw core::Blad("Błędny miesiąc obrotów " + std::to_string(miesiac) + " ... !!!");
    if (strona != "W" && strona != "M")
        throw core::Blad("Błędna strona obrotów [" + std::string(strona) + "] ... !!!");
    // Month 12 on side "M" gives "SUMOB122".
    return "SUMOB" + std::to_string(miesiac) + (strona == "W" ? "1" : "2");
}

void Aktualizuj_Obroty(db::Transaction& tr, int miesiac, std::string_view strona, std::string_view konto,
                       platform::Money kwota)
{
    const std::string kolumna = Kolumna_Obrotow(miesiac, strona);
    const std::string klucz = Klucz_Obrotow(konto);
    const std::string dodaj = "update FJ_OBR set " + kolumna + " = " + kolumna + " + ? where KONTO = ?";
    // One changed row means the account already had its row; otherwise it is inserted below and
    // the same update is repeated on its zeros.
    if (tr.execute(dodaj, {kwota, klucz}) == 1)
        return;
    try {
        // Every amount column defaults to 0.
        tr.execute("insert into FJ_OBR (KONTO) values (?)", {klucz});
    } catch (const db::DbError& e) {
        // Only the kind changes; the message and codes of the original error are kept.
        if (e.kind() == db::ErrorKind::UniqueViolation)
            throw db::DbError(db::ErrorKind::UpdateConflict, e.what(), e.codes(), e.sqlstate());
        throw;
    }
    tr.execute(dodaj, {kwota, klucz});
}

void Zmiany_Obrotow::Dodaj(std::string_view konto, std::string_view strona, platform::Money kwota)
{
    // The key is normalised before summing, so spellings differing only in case share one entry.
    zmiany_[{Klucz_Obrotow(konto), std::string(strona)}] += kwota;
}

void Zmiany_Obrotow::Zastosuj(db::Transaction& tr, int miesiac) const
{
    for (const auto& [klucz, kwota] : zmiany_)
        Aktualizuj_Obroty(tr, miesiac, klucz.second, klucz.first, kwota);
}

}  // namespace registration
