#pragma once
// The documents of one month with their entries, as the lists, reports, searches and files of the
// journals read them: one plain reader, so that every one of them sees the same documents in the
// same order and a failed read is never taken for an empty month.
//
//   registration::Odczyt_Miesiaca odczyt(baza, 3);          // refuses a month outside 1..12
//   for (const auto& d : odczyt.Dokumenty({.litera = "F", .kontow = "101"}))
//       use(d.numdok, d.naglowek.opis1, d.zapisy);
//
// Documents come in (TYPREJ, KONTOW, NUMDOK, NUMPOZ) order, each with its entries in (NUMPOZ,
// STRONA) order. Everything is read in one transaction, committed after the read; any database
// error rolls it back and passes on, so a caller never shows part of a month as the whole.
#include "platform/db/db.h"
#include "registration/decree.h"
#include "registration/registration_header.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

struct Dokument_Miesiaca {
    std::string typrej;  // journal letter, trimmed
    std::string kontow;  // leading account as stored (25 characters)
    int numdok = 0;
    int numpoz = 0;
    Dokument_Zapisany naglowek;
    std::vector<Zapis_Ksiegowy> zapisy;
};

// A document row (a cursor over every column of a month's document table), without its entries.
Dokument_Miesiaca Dokument_Z_Kursora(const platform::db::Cursor& c);

// Which documents: every one, one journal letter, or one letter with its leading account.
struct Filtr_Dokumentow {
    std::optional<std::string> litera;
    std::optional<std::string> kontow;  // only with a letter; padded to 25 for the comparison
};

// An entry line of the month with its document (Zapisy_Konta).
struct Zapis_Miesiaca {
    std::int64_t numewi = 0;
    Zapis_Ksiegowy zapis;
    const Dokument_Miesiaca* dokument = nullptr;  // into Zapisy_Miesiaca::dokumenty, never null
};

struct Zapisy_Miesiaca {
    std::map<std::int64_t, Dokument_Miesiaca> dokumenty;  // by NUMEWI; each without its entries
    std::vector<Zapis_Miesiaca> zapisy;
};

class Odczyt_Miesiaca {
public:
    // Throws core::Blad for a month outside 1..12, before any statement.
    Odczyt_Miesiaca(platform::db::Database& baza, int miesiac);

    int Miesiac() const { return miesiac_; }

    // The documents with their entries; `postep` is called once per document read.
    std::vector<Dokument_Miesiaca> Dokumenty(const Filtr_Dokumentow& filtr,
                                            const std::function<void()>& postep = {}) const;

    // The entry lines whose account begins with `prefiks` (the text bound as typed; empty: every
    // line), each with its document, in (KONTO, NUMEWI, NUMPOZ, STRONA) order. A line whose
    // document is missing drops out. `postep` is called once per line read.
    Zapisy_Miesiaca Zapisy_Konta(std::string_view prefiks, const std::function<void()>& postep = {}) const;

private:
    platform::db::Database& baza_;
    int miesiac_;
};

}  // namespace registration
