#pragma once
// Oznaczenia_Dokumentu: the logic of the JPK markings windows without a screen, over the second
// description the window was handed (core::Drugi_Opis owns its layout and its reading rules).
//
//   - Zaznacz_Oznaczenia: the places of the variant whose code the description holds as a whole
//     item of its list; the window ticks those boxes and never clears one.
//   - Zapisz ("O&K"): the ticked codes, in the table's order, written through the description's
//     markings rewrite, which keeps what its other owners hold (a currency document's rate and
//     currency, a transfer mark) and writes whole codes only; the codes left out are returned and
//     named to the user (Komunikat_Pominietych).
#include "core/drugi_opis.h"
#include "vat/jpk_marking_codes.h"

#include <string>
#include <vector>

namespace vat {

class Oznaczenia_Dokumentu {
public:
    Oznaczenia_Dokumentu(int wariant, core::Drugi_Opis opis);

    const std::vector<Kod_Oznaczenia>& Kody() const { return kody_; }
    const core::Drugi_Opis& Opis() const { return opis_; }

    // One flag per place of the variant: true where the description marks the code.
    std::vector<bool> Zaznacz_Oznaczenia() const;
    // Rewrites the description with the codes of the ticked places (one flag per place); returns
    // the codes that did not fit, in order.
    std::vector<std::string> Zapisz(const std::vector<bool>& zaznaczone);

private:
    const std::vector<Kod_Oznaczenia>& kody_;
    core::Drugi_Opis opis_;
};

// "Nie wszystkie oznaczenia JPK zmieściły się w opisie dokumentu, pominięto : " + the codes joined
// by ", " + " ... !!!"
std::string Komunikat_Pominietych(const std::vector<std::string>& pominiete);

}  // namespace vat
