#pragma once
// The books of the benchmark in a database: creating one with the program's schema and the
// generated dictionaries, saving documents through the program's own save (Zapis_Programu) or
// through bare prepared statements (Zapis_Golymi, the limit the save is measured against),
// checking the turnover invariant, and exporting the postings as a plain-text journal for the
// two double-entry ledgers the year is compared with.
#include "bench/year_generator.h"
#include "core/account_check.h"
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A new database file with the program's schema and the year's dictionaries. Every analytic
// account of the chart is put through the program's account check; an account it refuses stops
// the benchmark (the generated books must be books the program accepts).
void Utworz_Baze(const std::filesystem::path& plik, bool wymuszony_zapis, const Ksiegi_Roku& rok);

// The opening balance written to FJ_BIL (the opening-balance window's table).
void Zapisz_Bilans_Otwarcia(platform::db::Database& baza, const Ksiegi_Roku& rok);

// Saving through the registration's save: Zapis_Dokumentu::Zapisz_Transakcje, exactly what F8
// runs after the operator answers "Yes", with the decree table of ILL lines the window holds.
class Zapis_Programu {
public:
    // `przerwa`: the pause before a save's transaction is run again after an update conflict
    // (the program's own default when none is given).
    Zapis_Programu(platform::db::Database& baza, const Ksiegi_Roku& rok,
                   std::optional<std::chrono::milliseconds> przerwa = std::nullopt);

    // Saves a new document (no evidence number) or a stored one again; gives its evidence
    // number. A save that fails with an update conflict after the save's own retries is run
    // again, as the operator would press F8 again; any other failure throws.
    std::int64_t Zapisz(const Dokument& d, std::optional<std::int64_t> numewi = std::nullopt);

    int Ponowienia() const { return ponowienia_; }        // F8 pressed again after a failure
    int Przebiegi_Dodatkowe() const { return dodatkowe_; } // transaction runs repeated inside saves

private:
    platform::db::Database& baza_;
    const Ksiegi_Roku& rok_;
    core::Stan_Wspolny stan_;
    core::Sprawdzanie_Konta sprawdzanie_{stan_.Wyniki};
    std::optional<std::chrono::milliseconds> przerwa_;
    int ponowienia_ = 0;
    int dodatkowe_ = 0;
};

// The same rows written by bare prepared statements: the header, its entry lines and the
// turnover rows (each column adjusted by "set c = c + ?", a missing row inserted first), the
// document type's last number; one transaction per document, run again at once on an update
// conflict. The statements are prepared once per attachment.
class Zapis_Golymi {
public:
    Zapis_Golymi(platform::db::Database& baza, const Ksiegi_Roku& rok);
    ~Zapis_Golymi();

    // `poprzedni`: the stored version of a document saved again (its evidence number given).
    std::int64_t Zapisz(const Dokument& d, std::optional<std::int64_t> numewi = std::nullopt,
                        const Dokument* poprzedni = nullptr);
    int Ponowienia() const { return ponowienia_; }

private:
    struct Miesiac;
    Miesiac& Instrukcje(platform::db::Transaction& tr, int m);
    platform::db::Statement& Obroty(platform::db::Transaction& tr, int m, const std::string& strona);

    platform::db::Database& baza_;
    const Ksiegi_Roku& rok_;
    std::map<int, std::unique_ptr<Miesiac>> miesiace_;
    std::map<std::string, std::unique_ptr<platform::db::Statement>> obroty_;
    std::unique_ptr<platform::db::Statement> nowy_obrot_, numer_typu_;
    int ponowienia_ = 0;
};

// Saves the first `ile` documents of the year whose month is within od..do_, in order
// (corrections address the evidence number of the document they correct, always one of the same
// month). Returns the number of saves.
template <class Zapis>
std::int64_t Zapisz_Dokumenty(Zapis& zapis, const std::vector<Dokument>& dokumenty, std::size_t ile, int od = 1,
                              int do_ = 12)
{
    std::vector<std::int64_t> numewi(std::min(ile, dokumenty.size()), 0);
    std::int64_t zapisane = 0;
    for (std::size_t i = 0; i < numewi.size(); ++i) {
        const Dokument& d = dokumenty[i];
        if (d.miesiac < od || d.miesiac > do_)
            continue;
        ++zapisane;
        if (d.poprawiany >= 0) {
            const std::int64_t n = numewi[std::size_t(d.poprawiany)];
            if constexpr (std::is_same_v<Zapis, Zapis_Golymi>)
                numewi[i] = zapis.Zapisz(d, n, &dokumenty[std::size_t(d.poprawiany)]);
            else
                numewi[i] = zapis.Zapisz(d, n);
        } else {
            numewi[i] = zapis.Zapisz(d);
        }
    }
    return zapisane;
}

// The turnover invariant over the whole year, by the independent checker of the tests
// (tests/checker): the columns that disagree, as "konto kolumna jest X powinno Y" (at most
// `najwyzej` of them, then a count).
std::vector<std::string> Niezgodnosci_Obrotow(platform::db::Database& baza, const Ksiegi_Roku& rok,
                                              std::size_t najwyzej = 10);

// Counts of the stored year.
struct Stan_Ksiag {
    std::int64_t dokumenty = 0, zapisy = 0, konta_obrotow = 0;
};
Stan_Ksiag Policz(platform::db::Database& baza);

// The account with the most entry lines in the year, trimmed, and their number.
std::pair<std::string, std::int64_t> Najczestsze_Konto(platform::db::Database& baza);

// The contractor's settlement account (beginning with "2", holding "/") with the most entry lines
// of the opening balance and months 1-12, trimmed, and their number.
std::pair<std::string, std::int64_t> Najczestsze_Konto_Rozrachunkowe(platform::db::Database& baza);
// The budget expenditure account (980-rr-pppp-aa) with the most entry lines in months 1-12.
std::pair<std::string, std::int64_t> Najczestsze_Konto_Budzetu(platform::db::Database& baza);
// The synthetic cost account (the part before "/" of the accounts beginning with "4") with the
// most entry lines in months 1-12, and their number.
std::pair<std::string, std::int64_t> Najczestszy_Prefiks_Kosztow(platform::db::Database& baza);

// The synthetic settlement prefix (the part before "/" of accounts beginning with "2") with the
// most contractors among the year's entries, and its number of contractors.
std::pair<std::string, std::int64_t> Prefiks_Najwiecej_Kontrahentow(platform::db::Database& baza);
// Marks every entry of the prefix settled (KWORO = its amount) except those of the first `zostaw`
// contractors in the order of their accounts, so the open items of the prefix are the same few
// contractors' whatever the size of the year. Returns the contractors left open.
std::vector<std::string> Rozlicz_Procz_Kontrahentow(platform::db::Database& baza, const std::string& prefiks,
                                                    int zostaw);
// The busiest VAT register of the year: the month and the register account (the three characters
// before "/" of side "V" lines) with the most VAT lines, and their number.
struct Rejestr_Miesiaca {
    int miesiac = 0;
    std::string konto;
    std::int64_t linie = 0;
};
Rejestr_Miesiaca Najczestszy_Rejestr_VAT(platform::db::Database& baza);

// The year's postings as a journal file of the plain-text ledgers: one transaction per document
// with a posting per debit and credit entry at its home-currency amount (an entry that changes
// no turnover goes to the account "przeniesienia", so each transaction still balances), and the
// opening balance as the first transaction. Gives the number of postings written.
std::int64_t Eksportuj_Dziennik(platform::db::Database& baza, const Ksiegi_Roku& rok,
                                const std::filesystem::path& plik);

}  // namespace bench
