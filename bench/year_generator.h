#pragma once
// A realistic year of books, the same for the same seed: the dictionaries (about 5,000 analytic
// accounts: contractors' settlement accounts, cost and revenue accounts with calculation layouts,
// budget classification accounts, cash and bank accounts), the journals of the journal register,
// the opening balance, and the documents of twelve months with 2 to 20 lines each (debit, credit
// and VAT lines, some currency documents, correcting documents with negative amounts, and
// corrections of documents already saved).
//
// The generator only describes the books; the documents reach the database through the
// program's own save (bench/books.h), so the turnovers are the program's.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A small, portable, seeded generator (splitmix64): the same numbers on every machine.
class Los {
public:
    explicit Los(std::uint64_t ziarno) : s_(ziarno) {}
    std::uint64_t Nastepna();
    // A whole number in [od, do_].
    std::int64_t Miedzy(std::int64_t od, std::int64_t do_);
    // True with probability procent / 100.
    bool Szansa(int procent) { return Miedzy(0, 99) < procent; }

private:
    std::uint64_t s_;
};

// One journal of the journal register.
struct Dziennik {
    std::string litera;         // TYPR
    std::string konto;          // KONR: the leading account ("." outside F and I)
    std::string typ_konta_fin;  // "Z" in journal F (a whole account), empty elsewhere
    std::string nazwa;
    std::string doktyp;         // the document type this journal registers
    int waga = 1;               // its share of the year's documents
};

struct Linia {
    platform::Money kwota;
    std::string wn, ma, vat;  // trimmed accounts, empty when the line has none on that side
};

struct Dokument {
    int dziennik = 0;  // index into Ksiegi_Roku::Dzienniki()
    int miesiac = 1;
    int numdok = 0;
    int numpoz = 0;
    int dzien = 1;
    std::string doktyp, doknum, opis1, opis2;  // opis2 is the whole 100-character text or empty
    std::string k_kod, k_idn, k_naz, k_ad1, k_ad2;
    int terdni = 0;
    std::vector<Linia> linie;
    // A correction: the index (in the year's order) of the version it replaces; the document keeps
    // the evidence number of the first version.
    int poprawiany = -1;

    int Zapisy() const;   // entry lines this document leaves in the month table
};

// What one document adds to one turnover column: the account (upper case, 25 characters), the
// side ("W" or "M") and the amount in the home currency.
struct Udzial {
    std::string konto;
    std::string strona;
    platform::Money kwota;
};

// An opening-balance line of FJ_BIL.
struct Linia_BO {
    std::string konto;
    platform::Money wn, ma;
};

class Ksiegi_Roku {
public:
    // `zapisy`: about how many entry lines the year holds.
    Ksiegi_Roku(std::uint64_t ziarno, std::int64_t zapisy);

    static constexpr int Linie_Dekretu = 20;  // ILL of the parameter row
    static constexpr int Rok = 24;

    const std::vector<Dziennik>& Dzienniki() const { return dzienniki_; }
    // Every analytic account of the chart (the accounts entries are posted to), trimmed.
    const std::vector<std::string>& Konta() const { return konta_; }

    // Fills the dictionaries, the journal register, the document types and the parameter row of
    // a database that holds the program's schema and nothing else. One transaction.
    void Wypelnij_Slowniki(platform::db::Database& baza) const;

    // The documents of the year in the order they are registered (month by month).
    const std::vector<Dokument>& Dokumenty() const { return dokumenty_; }
    std::int64_t Liczba_Zapisow() const { return zapisy_; }

    // A stream of new documents of one journal in one month (server figure: each program saves
    // into its own journal), numbered from 1, seeded by the journal.
    std::vector<Dokument> Dokumenty_Dziennika(int dziennik, int miesiac, int ile, std::uint64_t ziarno) const;

    std::vector<Linia_BO> Bilans_Otwarcia() const;

    // The turnover contributions of a document, as the turnover invariant counts them: "V" lines
    // and blank accounts count nothing; in journal F an entry on a cash or bank account that is
    // not the journal's own leading account counts nothing; a currency document's amounts are
    // converted at its rate, each rounded to 0.01.
    std::vector<Udzial> Udzialy(const Dokument& d) const;
    // True for the cash and bank accounts of the chart (group 1, register kind "Z").
    static bool Konto_Kasowe(const std::string& konto);

private:
    Dokument Nowy_Dokument(Los& los, int dziennik, int miesiac, int numdok, int numpoz, int dzien) const;
    Linia Nowa_Linia(Los& los, int dziennik, const std::string& kontrahent, bool storno) const;
    // The VAT side of a new document, drawn from a generator of its own so that the year's stream
    // (and every figure built on it) stays as it was: the register and analytic code of each VAT
    // line, and on most home-currency documents with VAT lines a JPK date and a few markings.
    void Oznacz_VAT(Los& los, Dokument& d) const;
    std::string Kontrahent(Los& los, const std::string& grupa) const;
    std::string Koszt(Los& los) const;
    std::string Budzet(Los& los) const;

    std::vector<Dziennik> dzienniki_;
    std::vector<std::string> konta_;
    std::vector<std::string> odbiorcy_, pracownicy_, dluznicy_;  // 201/, 231/, 221/ analytics
    std::vector<std::string> budzet_;                            // 980-RR-PPPP-00
    std::vector<Dokument> dokumenty_;
    std::int64_t zapisy_ = 0;
    std::uint64_t ziarno_;
};

}  // namespace bench
