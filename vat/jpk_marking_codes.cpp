/*
 * Builds the ordered code table of each variant from two shared blocks and the places that differ,
 * then hands out references to lists that live until the program ends. Position in a list carries
 * meaning: the markings windows number their boxes and match flags to codes by it, so a code
 * inserted in the middle shifts every later place.
 */
#include "vat/jpk_marking_codes.h"

#include <initializer_list>

namespace vat {
namespace {

// Places 1 to 13 of both variants: the delivery codes.
constexpr Kod_Oznaczenia Dostawy[] = {
    {"GTU_01", "GTU_01", true}, {"GTU_02", "GTU_02", true}, {"GTU_03", "GTU_03", true}, {"GTU_04", "GTU_04", true},
    {"GTU_05", "GTU_05", true}, {"GTU_06", "GTU_06", true}, {"GTU_07", "GTU_07", true}, {"GTU_08", "GTU_08", true},
    {"GTU_09", "GTU_09", true}, {"GTU_10", "GTU_10", true}, {"GTU_11", "GTU_11", true}, {"GTU_12", "GTU_12", true},
    {"GTU_13", "GTU_13", true},
};

// Places 16 to 25 of both variants.
constexpr Kod_Oznaczenia Wspolne[] = {
    {"TP", "TP", false},       {"TT_WNT", "TT_WNT", false}, {"TT_D", "TT_D", false},
    {"MR_T", "MR_T", false},   {"MR_UZ", "MR_UZ", false},   {"I_42", "I_42", false},
    {"I_63", "I_63", false},   {"B_SPV", "B_SPV", false},   {"B_SPV_DOSTAWA", "B_SPV_DOSTAWA", false},
    {"B_MPV_PROWIZJA", "B_MPV_PROWIZJA", false},
};

// Joins the 13 delivery codes, the variant's own places, the ten common codes and the tail. The
// first argument must hold exactly two codes, or the common block no longer starts at place 16.
std::vector<Kod_Oznaczenia> Wariant(std::initializer_list<Kod_Oznaczenia> miejsca_14_15,
                                    std::initializer_list<Kod_Oznaczenia> od_26)
{
    std::vector<Kod_Oznaczenia> v(std::begin(Dostawy), std::end(Dostawy));
    v.insert(v.end(), miejsca_14_15);
    v.insert(v.end(), std::begin(Wspolne), std::end(Wspolne));
    v.insert(v.end(), od_26);
    return v;
}

}  // namespace

const std::vector<Kod_Oznaczenia>& Kody_Oznaczen_JPK(int wariant)
{
    static const std::vector<Kod_Oznaczenia> v7m_1 =
        Wariant({{"SW", "SW", false}, {"EE", "EE", false}}, {{"MPP", "MPP", false, true, true}});
    // The box of the tax-base correction is captioned by the name the writer gives the stored
    // code in the file.
    static const std::vector<Kod_Oznaczenia> v7m_2 =
        Wariant({{"WSTO_EE", "WSTO_EE", false}, {"IED", "IED", false}},
                {{"KorektaPodstawy", "KorektaPodstawyOpodt ", false}, {"IMP", "IMP", false, false, true}});
    // A shared empty list lets an unknown variant still receive a valid reference.
    static const std::vector<Kod_Oznaczenia> zadne;
    return wariant == 4 ? v7m_1 : wariant == 5 ? v7m_2 : zadne;
}

}  // namespace vat
