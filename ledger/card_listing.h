#pragma once
// The logic of the card listing TForm42 ("Wykaz Zapisów na Kartach") without a screen: the
// analytic cards of every account between two bounds that matches a mask and whose kind belongs
// to the ledger mode, in one table.
//
// For each such account: a header row (kind 90) naming it; the opening-balance lines of FJ_BIL
// (first month 0) or one "stan pocz." row with the turnovers of the months before the first;
// its entries of the months; and "za okres", "narastająco" and "saldo".
//
// The rules it shares with the analytic card and the trial balance:
//   - an entry is listed only when it changes the turnovers (Udzial_W_Obrotach: no VAT line, and
//     in journal F no cash or bank account other than the journal's own), so the listing, the
//     card, the save and the rebuild agree on every line;
//   - the period sums add each entry's contribution in złoty (a currency entry at its rate) and
//     the opening-balance lines as stored, so "narastająco" equals the card and the statement;
//   - a row keeps the document's own amount, and a currency line shows its rate in the
//     description.
// Open items follow the one open-item rule (core/open_item.h): "Nierozliczone" takes the lines
// with a remaining amount, "Rozliczone" those without.
//
// A read that fails, or a rate that does not read, shows the error and leaves the listing empty,
// with no sound. The working month is restored on every way out.
#include "core/account_check.h"
#include "ledger/card_listing_table.h"
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <QDate>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace ledger {

// Range: the trimmed bounds and the trimmed account compared byte by byte (so 201-01 lies above
// the bound 201).
bool Konto_W_Zakresie(std::string_view od_konta, std::string_view do_konta, std::string_view konto);

enum class Strona_Wykazu { Zakup, Sprzedaz };
enum class Rozliczenie_Wykazu { Nierozliczone, Rozliczone, Wszystkie };

struct Parametry_Wykazu {
    std::string od_konta = "0";
    std::string do_konta = "A";
    std::string wzor = std::string(25, '*');
    int od_miesiaca = 0;
    int do_miesiaca = 0;
    // "Parametry" ticked: the side, settlement and payment-term filters are in force.
    bool filtr = false;
    Strona_Wykazu strona = Strona_Wykazu::Zakup;
    Rozliczenie_Wykazu zapisy = Rozliczenie_Wykazu::Nierozliczone;
    QDate termin_od, termin_do;
};

// A payment-term field: yyyy-mm-dd naming a real date; none otherwise.
std::optional<QDate> Data_Terminu(std::string_view tekst);
inline constexpr std::string_view Komunikat_Zlej_Daty_Terminu = "Błędna data terminu płatności ... !!!";

// "Wykaz Zapisów na Kartach   " and the ledger's kinds, padded to 100, the system month, "20", year.
std::string Tytul_Wykazu(const core::Stan_Wspolny& stan);

class Wykaz_Zapisow {
public:
    explicit Wykaz_Zapisow(Kontekst_Ksiegi& kontekst);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }
    Tryb_Wyswietlania Tryb() const { return tryb_; }
    void Ustaw_Tryb(Tryb_Wyswietlania tryb) { tryb_ = tryb; }

    // Called once per row read with the progress bar's position.
    std::function<void(int postep)> Postep;

    // Activation: the account-check dictionaries and the payment-term flags of the document
    // types. A failure is shown.
    void Otworz_Zapytania();
    void Zamknij_Zapytania();

    // A bound as stored on leaving its field: blank stays as typed; otherwise the code after "/"
    // widened to 5 digits for accounts beginning with "2", 2 for the others.
    static std::string Normuj(std::string_view tekst);

    enum class Wynik { Policzony, Blad };
    // "&Start". The bounds, mask and months are remembered for the print and the exports.
    Wynik Licz(const Parametry_Wykazu& parametry);
    const Parametry_Wykazu& Ostatnie() const { return ostatnie_; }

    // "&Drukuj": "Portret ciągły" prints KgWyk1, "Pejzaż pojedynczy" KgWyk.
    bool Drukuj(std::string_view typ_wydruku, QWidget* rodzic = nullptr);
    // "&Export Excel" (Tytul_Eksportu from the remembered labels) and "E&xcel New".
    std::optional<std::filesystem::path> Eksportuj();
    std::optional<std::filesystem::path> Eksportuj_Nowe(bool podglad, QWidget* rodzic = nullptr);

private:
    struct Sumy {
        platform::Money poczatek_wn, poczatek_ma, okres_wn, okres_ma;
    };
    void Licz_Wiersze(platform::db::Transaction& tr, const Parametry_Wykazu& p);
    void Stan_Poczatkowy_Wykazu(platform::db::Transaction& tr, const Parametry_Wykazu& p);
    void Bilans_Otwarcia_Wykazu(platform::db::Transaction& tr, const Parametry_Wykazu& p);
    void Zapisy_Miesiaca_Wykazu(platform::db::Transaction& tr, int miesiac, const Parametry_Wykazu& p);
    void Podsumowania(int do_miesiaca);
    void Naglowki();
    // Kind and mask of an account (trimmed), remembered for the run.
    bool Konto_Przyjete(const std::string& konto, const Parametry_Wykazu& p);
    bool Termin_Przyjety(const std::optional<QDate>& termin, const Parametry_Wykazu& p) const;
    void Dodaj_Wiersz_Bez_Dokumentu(int dzien, int miesiac, const std::string& konto, std::int64_t newi,
                                    platform::Money wn, platform::Money ma, const std::string& opis = {});

    Kontekst_Ksiegi& k_;
    platform::memtable::Table tabela_;
    Tryb_Wyswietlania tryb_ = Tryb_Wyswietlania::Normalny;
    // The listing's own account checks: the shared results keep what the windows wrote.
    core::Wyniki_Konta wyniki_;
    core::Sprawdzanie_Konta sprawdzanie_{wyniki_};
    std::map<std::string, bool> terminy_;  // OZNDO (trimmed, upper case) -> TERMZ is "T"
    std::map<std::string, bool> przyjete_;
    std::map<std::string, Sumy> sumy_;
    Parametry_Wykazu ostatnie_;
};

}  // namespace ledger
