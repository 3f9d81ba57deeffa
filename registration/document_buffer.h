#pragma once
// The lines of one document side by side, as the journal printout lists them: the debit, credit
// and VAT entries sharing a line number meet in one row. The buffer reads nothing itself: the
// caller hands it each document with its entries from the month reader, so every listing of the
// journals fills it the same way.
//
//   Bufor_Dokumentu bufor({.bilansowe = true, .pozabilansowe = false});
//   auto wykaz = Bufor_Dokumentu::Nowy_Wykaz();
//   for (const auto& d : odczyt.Dokumenty(filtr)) {
//       bufor.Przygotuj_Bufor();
//       bufor.Wczytaj_Zapisy(sprawdzanie, d.zapisy, Kurs_Dokumentu(m, d));
//       bufor.Dopisz_Do_Wykazu(*wykaz, d);
//   }
#include "core/account_check.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "registration/month_reader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

// Which accounts' entries count: "Bilansowe" and "Pozabilansowe".
struct Wybor_Kont {
    bool bilansowe = true;
    bool pozabilansowe = true;
    bool operator==(const Wybor_Kont&) const = default;
};

// Both boxes include every entry, neither none; "Bilansowe" alone an entry whose account kind
// (Rodzaj_Konta of the full check, upper-cased) is not "P", "Pozabilansowe" alone one whose kind
// is "P". The check clears its results first, so an account missing from the chart has no kind.
bool Czy_Zapis_Wliczony(core::Sprawdzanie_Konta& sprawdzanie, const Wybor_Kont& wybor, std::string_view konto);

struct Wiersz_Bufora {
    int lp = 0;
    platform::Money kwota;  // stored amount of the last included entry in the order "M", "V", "W"
    std::string konwn, konma, konrv;  // 25 characters, blanks when the line has none
    platform::Money kwown, kwoma;     // the included "W" / "M" entry converted to złoty
};

class Bufor_Dokumentu {
public:
    // Sets a listing row's extra fields (pending row of the listing, the document it comes from).
    using Pola_Dodatkowe = std::function<void(platform::memtable::Table& wykaz, const Dokument_Miesiaca& d)>;
    // The first row's opis.
    using Opis_Naglowka = std::function<std::string(const Dokument_Miesiaca& d)>;

    explicit Bufor_Dokumentu(Wybor_Kont wybor);

    // The listing's fields, sorted by datd, numd, nump, poza. Extra columns may be appended by
    // the caller before the first row (the chronological listing's).
    static std::unique_ptr<platform::memtable::Table> Nowy_Wykaz();

    void Ustaw_Pola_Dodatkowe(Pola_Dodatkowe f) { pola_dodatkowe_ = std::move(f); }
    void Ustaw_Opis_Naglowka(Opis_Naglowka f) { opis_naglowka_ = std::move(f); }

    // Empties the buffer and adds rows lp 1 and 2 with zero amounts and blank accounts.
    void Przygotuj_Bufor();
    // Puts the document's entries (in NUMPOZ, STRONA order) into their rows; `kurs` converts the
    // debit and credit amounts (none: home currency). The account check's snapshot must be open.
    void Wczytaj_Zapisy(core::Sprawdzanie_Konta& sprawdzanie, const std::vector<Zapis_Ksiegowy>& zapisy,
                        const std::optional<long double>& kurs);

    const std::vector<Wiersz_Bufora>& Wiersze() const { return wiersze_; }
    // The converted debit and credit of the document's included entries.
    platform::Money Suma_Wn() const { return suma_wn_; }
    platform::Money Suma_Ma() const { return suma_ma_; }
    // With "Pozabilansowe" alone a document is listed only when some row holds an amount.
    bool Do_Wykazu() const;
    // The rows a listed document contributes: kwota not 0, or lp 1 or 2.
    std::vector<Wiersz_Bufora> Wiersze_Wykazu() const;
    // Appends the document's listing rows (nothing when it is not listed).
    void Dopisz_Do_Wykazu(platform::memtable::Table& wykaz, const Dokument_Miesiaca& d) const;

    // "[FV] FV/1/2024 z dnia 2024-03-05" and "Sprzedaż usług Zapisał -->Jan Nowak", cut to 100.
    static std::string Opis_Pierwszego_Wiersza(const Dokument_Miesiaca& d);
    static std::string Opis_Drugiego_Wiersza(const Dokument_Miesiaca& d);

private:
    Wiersz_Bufora& wiersz(int lp);

    Wybor_Kont wybor_;
    std::vector<Wiersz_Bufora> wiersze_;
    std::vector<int> ranga_kwoty_;  // side that set kwota: -1 none, 0 "M", 1 "V", 2 "W"
    platform::Money suma_wn_, suma_ma_;
    Pola_Dodatkowe pola_dodatkowe_;
    Opis_Naglowka opis_naglowka_;
};

}  // namespace registration
