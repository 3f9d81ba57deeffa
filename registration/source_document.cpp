/*
 * Reads a document's header and then its entries in one transaction, and returns both or nothing.
 * The entry reader sits in a shared function object that can be replaced.
 */
#include "registration/source_document.h"

#include "core/routines.h"
#include "platform/text/text.h"

namespace registration {

namespace {
Czytnik_Zapisow& Czytnik()
{
    static Czytnik_Zapisow c;
    return c;
}
}  // namespace

std::optional<Dokument_Zrodlowy> Czytaj_Dokument_Zrodlowy(platform::db::Database& baza, int miesiac,
                                                          std::string_view litera, std::string_view kontow,
                                                          int numer, int pozycja)
{
    // Tested before the transaction opens, since the month selects the tables to read.
    if (miesiac < 1 || miesiac > 12)
        throw core::Blad("Błędny miesiąc " + std::to_string(miesiac) + " ... !!!");
    platform::db::Transaction tr(baza);
    const std::string typ = platform::text::upper(platform::text::trim(litera));
    auto d = Czytaj_Dokument(tr, miesiac, typ, kontow, numer, pozycja);
    if (!d) {
        tr.commit();
        return std::nullopt;
    }
    Dokument_Zrodlowy z;
    z.dokument = std::move(*d);
    // The entries are found by the header's NUMEWI, taken from z because d has been moved from. An
    // empty function means the normal table read.
    z.zapisy = Czytnik() ? Czytnik()(tr, miesiac, z.dokument.numewi) : Czytaj_Zapisy(tr, miesiac, z.dokument.numewi);
    tr.commit();
    return z;
}

void Ustaw_Czytnik_Zapisow_Dla_Testow(Czytnik_Zapisow czytnik)
{
    Czytnik() = std::move(czytnik);
}

}  // namespace registration
