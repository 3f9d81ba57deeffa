/*
 * Settles or restores an amount by hand on the current row of the card's table. Wypelnij takes a
 * snapshot of the row for the window, Pozostalo computes the rest from that snapshot, and OK
 * writes the new k_ro and then calls po_zmianie_. The table is held by reference and must outlive
 * the object.
 */
#include "settlements/manual_settling.h"

#include "core/message_service.h"
#include "settlements/settlement_card.h"

namespace settlements {

namespace mt = platform::memtable;
using platform::Money;

Rozliczenie_Reczne::Rozliczenie_Reczne(Rodzaj rodzaj, mt::Table& tabela, std::function<void()> po_zmianie)
    : rodzaj_(rodzaj), tabela_(tabela), po_zmianie_(std::move(po_zmianie))
{
}

// Reads the row afresh on each call, so OK acts on the row that is current at that moment, not on
// the one Wypelnij showed. An empty table or no position gives nothing.
std::optional<Pozycja_Karty> Rozliczenie_Reczne::Biezaca() const
{
    const int w = tabela_.position();
    if (w < 0 || w >= tabela_.count())
        return std::nullopt;
    return Czytaj_Pozycje(tabela_, w);
}

bool Rozliczenie_Reczne::Wypelnij()
{
    const auto p = Biezaca();
    if (!p)
        return false;
    const Money start = rodzaj_ == Rodzaj::Rozliczenie ? p->Pozostalo() : p->k_ro;
    if (start.is_zero())
        return false;
    start_ = start;
    dzien_ = p->Tekst_Dnia();
    numer_ = p->Tekst_Numeru();
    dokument_ = p->Tekst_Dokumentu();
    opis_ = p->opis;
    kwota_ = start.display();
    poczatek_ = Tekst_Liczby(start);
    wypelniona_ = true;
    return true;
}

std::string Rozliczenie_Reczne::Pozostalo(std::string_view edit5) const
{
    if (!wypelniona_)
        return {};
    const auto a = Kwota_Z_Pola(edit5);
    return Tekst_Liczby(a ? start_ - *a : start_);
}

Rozliczenie_Reczne::Wynik Rozliczenie_Reczne::OK(std::string_view edit5)
{
    return rodzaj_ == Rodzaj::Rozliczenie ? Rozlicz_Pozycje(edit5) : Przywroc_Pozycje(edit5);
}

Rozliczenie_Reczne::Wynik Rozliczenie_Reczne::Rozlicz_Pozycje(std::string_view edit5)
{
    const auto p = Biezaca();
    const auto a = Kwota_Z_Pola(edit5);
    if (!p || !a)
        return Wynik::Nic;
    if (a->is_zero())
        return Wynik::Nic;
    tabela_.edit();
    // With k_do 100 and k_ro 30, settling 50 stores k_ro 80 and leaves 20 open.
    tabela_.set("k_ro", p->k_ro + *a);
    tabela_.post();
    if (po_zmianie_)
        po_zmianie_();
    return Wynik::Zmieniono;
}

Rozliczenie_Reczne::Wynik Rozliczenie_Reczne::Przywroc_Pozycje(std::string_view edit5)
{
    const auto p = Biezaca();
    const auto a = Kwota_Z_Pola(edit5);
    if (!p || !a)
        return Wynik::Nic;
    // The range follows the sign of k_ro: 80 allows 0 to 80, -50 allows -50 to 0. With k_ro 0 both
    // limits are 0, so any other amount is refused.
    const Money dolna = p->k_ro.is_negative() ? p->k_ro : Money();
    const Money gorna = p->k_ro.is_negative() ? Money() : p->k_ro;
    if (*a < dolna || *a > gorna) {
        // Built by appending: GCC 12 warns falsely on the chain of temporaries (-Warray-bounds).
        std::string tekst(Komunikat_Cofniecia);
        tekst.append("\r").append(p->Tekst_Numeru()).append(" ").append(p->Tekst_Dokumentu());
        core::Pokaz_Blad(tekst);
        return Wynik::Odmowa;
    }
    if (a->is_zero())
        return Wynik::Nic;
    tabela_.edit();
    tabela_.set("k_ro", p->k_ro - *a);
    tabela_.post();
    if (po_zmianie_)
        po_zmianie_();
    return Wynik::Zmieniono;
}

}  // namespace settlements
