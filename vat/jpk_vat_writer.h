#pragma once
// Tworz_JPK_VAT: the writer of the JPK_VAT files (1), (2) and (3), the VAT records without the
// declaration, from the register table rebuilt for the month. One class; the three forms differ
// by the table Forma_JPK_VAT (their header, the names and order of a row's elements, the purchase
// elements and whether a purchase carries its correction).
//
// The file: the header and the taxpayer, then two walks over the table from its first row, the
// sales and then the purchases, rows numbered from 1 in each walk and each section's control
// block only when it has a row (the schemas refuse an empty one). Every value goes through the
// frame's routines (trimmed, escaped, left out with its message when empty); amounts unrounded.
//
// The control sums are the sums of the tax elements the rows carry, so that a file never
// contradicts itself: PodatekNalezny of K_16, K_18, K_20, K_24, K_30, K_35; PodatekNaliczony of
// the purchase VAT and correction elements. The period is the month of the rows in every form.
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "vat/jpk_vat_frame.h"

#include <string>
#include <string_view>
#include <vector>

namespace vat {

struct Forma_JPK_VAT {
    int wariant = 3;                 // WariantFormularza, and the form's number
    std::string kod_systemowy;       // "JPK_VAT (3)"
    std::string wersja_schemy;       // "1-1"
    platform::xml::Attributes przestrzenie;  // the root's namespace declarations, in order
    std::string prefiks_identyfikatora;      // variants 1, 2: "def:" or "etd:"
    std::string prefiks_adresu;              // variants 1, 2: "def:" or none
};
// The form of variant 1, 2 or 3.
const Forma_JPK_VAT& Forma_JPK_VAT_Wariantu(int wariant);

// A sale row: no purchase net (tvat1 + tvat3 = 0), or any sales amount (a document booked in a
// purchase and a sales register keeps its tax due in the sales records). The same in all forms.
bool Jest_Wierszem_Sprzedazy(const platform::memtable::RowRef& wiersz);
// A purchase row: tvat1 + tvat3 not zero; in variant 3 also a row with only a correction (tvat70).
bool Jest_Wierszem_Zakupu(const platform::memtable::RowRef& wiersz, int wariant);

// An element and its amount, in the order of the file.
struct Kwota_JPK {
    std::string element;
    platform::Money kwota;
    bool para = false;  // the first of a pair the schema wants together with the next one
};
// The sale amounts of a row (K_10 ... K_35), zero ones included.
std::vector<Kwota_JPK> Kwoty_Sprzedazy(const platform::memtable::RowRef& wiersz);
// The purchase amounts of a row by its kind (trimmed rodzajVAT "I" or "Z"; none for any other):
// net and VAT as a pair, then in variant 3 the correction.
std::vector<Kwota_JPK> Kwoty_Zakupu(const platform::memtable::RowRef& wiersz, int wariant);
// The tax due of a sale row: tvat52 + tvat54 + tvat56 + tvat65 + tvat67 + tvat69.
platform::Money Podatek_Nalezny(const platform::memtable::RowRef& wiersz);
// The input tax of a purchase row: its VAT and correction elements.
platform::Money Podatek_Naliczony(const platform::memtable::RowRef& wiersz, int wariant);

class Tworz_JPK_VAT {
public:
    explicit Tworz_JPK_VAT(int wariant);

    void operator()(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka) const;

private:
    void Naglowek(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka) const;
    void Sprzedaz(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka) const;
    void Zakupy(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka) const;

    const Forma_JPK_VAT& forma_;
};

Pisarz_JPK_VAT Tworz_JPK_VAT1();
Pisarz_JPK_VAT Tworz_JPK_VAT2();
Pisarz_JPK_VAT Tworz_JPK_VAT3();

}  // namespace vat
