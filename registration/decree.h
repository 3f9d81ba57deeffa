#pragma once
// The decree table of a document: ILL lines, each with one amount and up to three accounts (Wn,
// Ma and the VAT register), the sums shown under the grid and the checks the registration makes
// while lines are typed. The registration window drives it; the save (Zapis_Dokumentu) turns its
// lines into entries.
#include "core/account_check.h"
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

// 25 blanks: the empty account of a line.
const std::string& Puste_Konto();

struct Linia_Dekretu {
    int lp = 0;
    platform::Money kwota;                 // in the document's currency
    std::string konwn = Puste_Konto();     // Wn account, 25 characters
    std::string konma = Puste_Konto();     // Ma account
    std::string konrv = Puste_Konto();     // VAT register account: register, "/", two-character code
    bool rozwn = false;                    // the stored W entry of this line is settled (KWORO not 0)
    bool rozma = false;                    // the stored M entry is settled
};

// A stored entry line of a month's entry table (FJ_ZAP<m>).
struct Zapis_Ksiegowy {
    int numpoz = 0;
    std::string strona;  // "W", "M" or "V"
    std::string konto;   // as stored, 25 characters
    platform::Money kwota;
    platform::Money kworo;
};

// Every entry of a document, ordered by NUMPOZ and STRONA (month checked to be 1..12).
std::vector<Zapis_Ksiegowy> Czytaj_Zapisy(platform::db::Transaction& tr, int miesiac, std::int64_t numewi);
// One entry, found by its key.
std::optional<Zapis_Ksiegowy> Czytaj_Zapis(platform::db::Transaction& tr, int miesiac, std::int64_t numewi, int lp,
                                           std::string_view strona);

// What the sums need of the journal context.
struct Kontekst_Sum {
    std::string typ_konta_fin;  // "Z" or "A" in journal F, empty elsewhere
    std::string konto_biezace;  // the journal's leading account
    std::string doku;           // Doku of FJ_BAZA: not "N" counts only "490..." as group 4 Ma
};

struct Sumy_Dekretu {
    platform::Money Wn, Ma;                 // lines whose account is not off-balance
    platform::Money Poza_Wn, Poza_Ma;       // accounts of kind "P"
    platform::Money Gr4_Wn, Gr5_Wn, Gr4_Ma, Gr5_Ma;
    platform::Money Wiodace_Wn, Wiodace_Ma; // on the journal's own leading account
    platform::Money Podstawa_23, Podstawa_8, Podstawa_5, Podstawa_12, Suma_VAT;
    platform::Money Roznica_VAT;            // VAT total minus the VAT computed from the bases
    bool Konto_Kasowe = false;              // some Wn or Ma account is a cash or bank account

    platform::Money Roznica() const { return Wn - Ma; }
    // Amounts are exact hundredths, so "equal when rounded to 0.01" is plain equality.
    bool Zrownowazony() const { return Wn == Ma; }
    bool Roznica_Czerwona() const { return !Zrownowazony(); }  // "Wn - Ma" in red, else blue
    bool VAT_Czerwony() const { return !Roznica_VAT.is_zero(); }
};

// The sums of a set of lines. Every Wn and Ma account of a line with an amount goes through the
// full account check (which starts each check from empty results, so an unknown account is never
// classified like the one checked before it); the check's snapshot must be open.
Sumy_Dekretu Licz_Sumy(const std::vector<Linia_Dekretu>& linie, core::Sprawdzanie_Konta& sprawdzanie,
                       const Kontekst_Sum& kontekst);

class Dekret {
public:
    // ILL empty lines numbered 1..ILL.
    void Nowy_Dekret(int ill);
    // A new table filled from the document's stored entries: each entry goes to the line of its
    // NUMPOZ and side (settled flags from KWORO); entries without such a line (above ILL, or of
    // another side) are kept aside, untouched, in Zapisy_Poza_Dekretem.
    void Wczytaj_Dekret(int ill, const std::vector<Zapis_Ksiegowy>& zapisy);
    void Wczytaj_Dekret(platform::db::Transaction& tr, int miesiac, std::int64_t numewi, int ill);

    // Blanks the line's three accounts and both flags (the amount stays).
    void Wyczysc_Linie(std::size_t indeks);
    bool Czy_Sa_Kwoty() const;
    Sumy_Dekretu Licz_Sumy(core::Sprawdzanie_Konta& sprawdzanie, const Kontekst_Sum& kontekst) const;

    std::vector<Linia_Dekretu>& Linie() { return linie_; }
    const std::vector<Linia_Dekretu>& Linie() const { return linie_; }
    const std::vector<Zapis_Ksiegowy>& Zapisy_Poza_Dekretem() const { return poza_; }

private:
    std::vector<Linia_Dekretu> linie_;
    std::vector<Zapis_Ksiegowy> poza_;
};

// ---- Rules of the registration window ----------------------------------------------------------

// The save is usable: editing on, not in preview, not blocked by a touched settled entry, and
// the document balances.
bool Mozna_Zapisac(bool edycja, bool podglad, bool nie_zablokowany, const Sumy_Dekretu& sumy);

enum class Kolumna_Dekretu { Wn, Ma, VAT };
// An account as it is kept when its cell is left: upper case, and with a code after "/"
// normalised to five digits for settlement accounts (beginning "2"), two otherwise and in the
// VAT column. Always 25 characters.
std::string Normuj_Konto_Komorki(std::string_view konto, Kolumna_Dekretu kolumna);

inline constexpr std::string_view Komunikat_Zapis_Rozliczony = "Zapis jest już rozliczony ... !!!";
// A settled entry must keep its account and amount: true when the line would change them
// (amount rounded to 0.01 or trimmed account differ from the stored entry).
bool Zmienia_Zapis_Rozliczony(const Zapis_Ksiegowy& zapisany, platform::Money kwota_linii, std::string_view konto_linii);
// Changing the amount of a line with a settled entry is cancelled, unless the amount remembered
// on entering the cell was 0.
bool Cofnij_Zmiane_Kwoty(const Linia_Dekretu& linia, platform::Money zapamietana, platform::Money nowa);

// The answer to the Insert key (lines are never added to the table).
extern const std::string Komunikat_Klawisza_Insert;

}  // namespace registration
