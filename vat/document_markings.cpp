/*
 * Translates between the codes in a description and a vector of flags whose index is the place in
 * the variant's table. Both directions walk that same table, so the flags of one call fit the
 * other.
 */
#include "vat/document_markings.h"

namespace vat {

// The reference kody_ stays valid because Kody_Oznaczen_JPK returns function-local statics.
Oznaczenia_Dokumentu::Oznaczenia_Dokumentu(int wariant, core::Drugi_Opis opis)
    : kody_(Kody_Oznaczen_JPK(wariant)), opis_(std::move(opis))
{
}

std::vector<bool> Oznaczenia_Dokumentu::Zaznacz_Oznaczenia() const
{
    std::vector<bool> z;
    for (const auto& k : kody_)
        z.push_back(opis_.Ma_Oznaczenie(k.kod));
    return z;
}

std::vector<std::string> Oznaczenia_Dokumentu::Zapisz(const std::vector<bool>& zaznaczone)
{
    std::vector<std::string> kody;
    // The shorter list ends the loop: places without a flag count as unticked and surplus flags
    // are ignored.
    for (std::size_t i = 0; i < kody_.size() && i < zaznaczone.size(); ++i)
        if (zaznaczone[i])
            kody.emplace_back(kody_[i].kod);
    return opis_.Zapisz_Oznaczenia_JPK(kody);
}

std::string Komunikat_Pominietych(const std::vector<std::string>& pominiete)
{
    std::string lista;
    for (const auto& k : pominiete)
        lista += (lista.empty() ? "" : ", ") + k;
    return "Nie wszystkie oznaczenia JPK zmieściły się w opisie dokumentu, pominięto : " + lista + " ... !!!";
}

}  // namespace vat
