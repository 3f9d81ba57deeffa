#pragma once
// The JPK_V7M writers: Tworz_JPK_V7M2 (jpk.ini warfor "5": JPK_V7M (2) with the declaration
// VAT-7 (22)) and Tworz_JPK_V7M1 (warfor "4": JPK_V7M (1) with VAT-7 (21)), run inside the frame
// of the VAT JPK files (Ramka_JPK_VAT) on the rebuilt register table. The two are one writer over
// the table of their differences (Wariant_V7M).
//
// A run: the declaration's accumulators reset; the opening lines, the header and the subject; the
// declaration from one pass over every row (Deklaracja_VAT7); the records: the sales pass with its
// control, the purchase pass with its control. Missing data never stops it: the element is left
// out and a line goes to the error list (required elements are written empty with their line).
//
// Rows: a purchase (tvat1 + tvat3 + tvat70 not 0) goes to the purchase pass; any other row, and a
// purchase with sales amounts as well, to the sales pass. The markings of a row are the codes of
// the writer's own list (Kody_Oznaczen_JPK) that its description holds as whole items; a code its
// kind of row cannot carry in the schema is left out, with a line unless the document's other row
// carries it. The control sums are those the schemas define: PodatekNalezny the written K_16, K_18,
// K_20, K_24, K_30 and K_32 of the rows that are not FP, PodatekNaliczony the written K_41, K_43,
// K_44 and K_45.
//
// The month of the file is the month of its rows, the one the frame hands over.
#include "vat/jpk_vat_frame.h"

#include <string_view>

namespace vat {

inline constexpr std::string_view Przestrzen_XSI = "http://www.w3.org/2001/XMLSchema-instance";

struct Wariant_V7M {
    int warfor;                          // 4 or 5: also the code list of the markings
    std::string_view przestrzen;         // the main namespace
    std::string_view przestrzen_etd;     // the definition types
    std::string_view wersja_schemy;      // "1-2E", "1-0E"
    std::string_view kod_systemowy;      // "JPK_V7M (1)"
    std::string_view wariant;            // WariantFormularza
    std::string_view kod_deklaracji;     // "VAT-7 (21)"
    std::string_view wariant_deklaracji; // "21"
    bool termin_platnosci;               // TerminPlatnosci after KorektaPodstawyOpodt
};

extern const Wariant_V7M Wariant_V7M1;
extern const Wariant_V7M Wariant_V7M2;

// The closing message of the variant for the file of the frame.
std::string Komunikat_JPK_V7M(const Wariant_V7M& wariant, const Ramka_JPK_VAT& ramka);

// The whole file of one variant.
void Tworz_JPK_V7M(const Wariant_V7M& wariant, const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka);
void Tworz_JPK_V7M2(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka);
void Tworz_JPK_V7M1(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka);

}  // namespace vat
