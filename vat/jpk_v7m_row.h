#pragma once
// Wiersz_V7M: one row of the rebuilt register table as the JPK_V7M writers and their declaration
// read it, its amounts exact (Money). The columns are found once per run (Kolumny_V7M), not per
// cell, since a run walks the table three times.
//
// The kind of a row: a purchase when tvat1 + tvat3 + tvat70 is not 0. A document with VAT lines in
// a purchase and in a sales register (an intra-community acquisition or a reverse-charge purchase
// booked as one document) is both: it is written as a sale as well when one of its sales columns
// is not 0, so its tax due reaches the records and the records agree with the declaration.
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <array>
#include <string>

namespace vat {

// The sales amounts of the records and of the declaration, in the order of both:
// K_10/P_10 tvat59, K_13 tvat57, K_15 tvat53, K_16 tvat54, K_17 tvat55, K_18 tvat56, K_19 tvat51,
// K_20 tvat52, K_22 tvat58, K_23 tvat68, K_24 tvat69, K_29 tvat64, K_30 tvat65, K_31 tvat63,
// K_32 tvat67.
inline constexpr int Liczba_Kwot_Sprzedazy = 15;
struct Kwota_Sprzedazy {
    int numer;          // 10 for K_10 and P_10
    const char* kolumna;
    bool podatek;       // a tax amount (else a net one)
    int para;           // the number of the other element of its pair in the schema, 0 when none
};
extern const std::array<Kwota_Sprzedazy, Liczba_Kwot_Sprzedazy> Kwoty_Sprzedazy;

struct Kolumny_V7M {
    explicit Kolumny_V7M(const platform::memtable::Table& t);
    int tdok, ndok, ddok, dataJPK, opisJPK, KodKraj, kide, knaz, termin, rodzajVAT;
    int tvat1, tvat2, tvat3, tvat4, tvat70;
    std::array<int, Liczba_Kwot_Sprzedazy> sprzedaz;
};

struct Wiersz_V7M {
    std::string tdok;       // trimmed
    std::string rodzaj;     // rodzajVAT trimmed
    platform::Money tvat1, tvat2, tvat3, tvat4, tvat70;
    std::array<platform::Money, Liczba_Kwot_Sprzedazy> sprzedaz;

    bool Zakup() const;
    bool Ma_Sprzedaz() const;  // one of the sales amounts is not 0
    // Written in the sales pass: not a purchase, or a purchase with sales amounts.
    bool Sprzedaz() const { return !Zakup() || Ma_Sprzedaz(); }
    bool FP() const { return tdok == "FP"; }
};

Wiersz_V7M Czytaj_Wiersz_V7M(const platform::memtable::Table& t, int wiersz, const Kolumny_V7M& k);

// A Money cell; 0 for a null or another type.
platform::Money Kwota_Komorki(const platform::memtable::Table& t, int wiersz, int kolumna);

}  // namespace vat
