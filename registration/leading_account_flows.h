#pragma once
// Receipts and payments of a document on a leading account of the financial journal: what the
// cash report, the bank statement and the bank statement file count of one document.
//
// Receipts are the document's "W" lines, payments its "M" lines. A line counts only when its
// account begins with "1" and the account check (results cleared first) gives it, as its
// synthetic account (kind "Z") or its account with code (kind "A"), the leading account itself,
// both trimmed; with any other kind nothing counts. Each counted line adds its amount converted
// by Przelicz: pass the document's rate for złoty, or none for the amounts as stored.
// The account check's snapshot must be open.
#include "core/account_check.h"
#include "platform/money/money.h"
#include "registration/decree.h"
#include "registration/month_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

platform::Money Przychody_Dokumentu(core::Sprawdzanie_Konta& sprawdzanie, const std::vector<Zapis_Ksiegowy>& zapisy,
                                    std::string_view konto_wiodace, std::string_view rodzaj,
                                    const std::optional<long double>& kurs);
platform::Money Rozchody_Dokumentu(core::Sprawdzanie_Konta& sprawdzanie, const std::vector<Zapis_Ksiegowy>& zapisy,
                                   std::string_view konto_wiodace, std::string_view rodzaj,
                                   const std::optional<long double>& kurs);

// The kind of a leading account by its shape: "A" (a position of a layout) when it holds "/",
// else "Z" (a whole account), the rule of Udzial_W_Obrotach.
std::string Rodzaj_Konta_Wiodacego(std::string_view konto_wiodace);

// The rate of a stored document (none for a home-currency document). A currency document whose
// rate does not read stops the caller: core::Blad with Komunikat_Zlego_Kursu.
std::optional<long double> Kurs_Dokumentu(int miesiac, const Dokument_Miesiaca& d);

// The contra accounts of a document, trimmed: the first "M" line and the first "W" line whose
// account does not begin with "1" (empty when there is none).
struct Konta_Przeciwstawne {
    std::string kontw;  // of a receipt (an "M" line)
    std::string kontm;  // of a payment (a "W" line)
};
Konta_Przeciwstawne Konta_Przeciwstawne_Dokumentu(const std::vector<Zapis_Ksiegowy>& zapisy);

}  // namespace registration
