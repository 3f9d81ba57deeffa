#pragma once
// Deklaracja_VAT7: the VAT-7 declaration a JPK_V7M file carries before its records, computed in
// one pass over the register table.
//
// Its accumulators belong to one run (a value the writer makes for its run and resets with
// Zeruj_Sumy_Deklaracji), so two runs can never mix their sums. All amounts are exact.
//
// Accumulation, per row: an FP row adds nothing. Every sales amount that is not 0 goes into its
// position (P_10 ... P_32) and into the net or the tax sum. Purchases by the kind of the register,
// "I" (fixed assets) or "Z" (other): tvat1 into P_40 / P_42 when tvat1 + tvat3 is not 0, tvat2
// into P_41 / P_43 when tvat2 + tvat4 is not 0, tvat70 into P_44 / P_45. The amounts "do
// rozliczenia" (tvat3, tvat4) are deductible only by the proportion, which only the VAT-7
// worksheet computes; this declaration applies none and takes tvat1 and tvat2 only.
//
// Every position is whole złoty (Zaokraglij_0), the only form both schemas accept for P_10 to
// P_62; P_37 and P_38 are the sums of the written positions. The rounding box of the window is
// therefore not applied: when it is ticked the run says so in the error list.
#include "platform/money/money.h"
#include "vat/declaration_choices.h"
#include "vat/jpk_v7m_row.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vat {

inline constexpr std::string_view Komunikat_Zaokraglenia_Deklaracji =
    "Pozycje deklaracji VAT-7 zaokrąglono do pełnych złotych (pole [Zaokraglenie do 1 gr] pominięte)";
inline constexpr std::string_view Komunikat_Braku_Uzasadnienia = "Brak uzasadnienia przyczyny złożenia korekty";

class Deklaracja_VAT7 {
public:
    Deklaracja_VAT7() { Zeruj_Sumy_Deklaracji(); }

    // Every accumulator and both sums to 0.
    void Zeruj_Sumy_Deklaracji();
    // One row of the table.
    void Dodaj(const Wiersz_V7M& wiersz);

    // The accumulator of P_<numer> (10 .. 45), and the two sums.
    platform::Money Suma(int numer) const { return p_.at(std::size_t(numer)); }
    platform::Money Netto() const { return netto_; }
    platform::Money Podatek() const { return podatek_; }

    // The elements of PozycjeSzczegolowe in their order, with their values as written, and the
    // lines the run adds to the error list.
    struct Pozycje {
        std::vector<std::pair<std::string, std::string>> linie;
        std::vector<std::string> bledy;
    };
    Pozycje Licz(const Wybor_Deklaracji& wybor) const;

private:
    std::array<platform::Money, 46> p_{};
    platform::Money netto_, podatek_;
};

}  // namespace vat
