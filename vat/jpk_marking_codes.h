#pragma once
// Kody_Oznaczen_JPK: the statutory markings a document may carry in its second description, for
// each variant of the JPK_V7M file a unit files (jpk.ini warfor "4": JPK_V7M(1), "5":
// JPK_V7M(2)). Each place holds the code stored in the description, the caption of its box in the
// markings window and the panel the box stands in (the delivery codes GTU_01 to GTU_13 on the
// left, the procedure codes on the right). The order is the order of the stored list. The markings
// windows and the JPK_V7M writers read the codes from here; no other list of them exists.
#include <string_view>
#include <vector>

namespace vat {

struct Kod_Oznaczenia {
    std::string_view kod;    // as stored ("KorektaPodstawy")
    std::string_view napis;  // the box's caption ("KorektaPodstawyOpodt ")
    bool lewy_panel;         // GTU_01 to GTU_13
    // The kinds of row of the JPK_V7M file the variant's schema lets carry the code: most are
    // markings of a sale only; IMP marks a purchase only; MPP (JPK_V7M(1)) marks either.
    bool sprzedaz = true;
    bool zakup = false;
};

// The places of the variant (4 or 5) in order; empty for any other variant.
const std::vector<Kod_Oznaczenia>& Kody_Oznaczen_JPK(int wariant);

}  // namespace vat
