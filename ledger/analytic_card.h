#pragma once
// The logic of the analytic card TForm39 ("Karta Analityczna") without a screen. For one account
// or one account mask it lists every booking of a range of months: the opening-balance entries of
// FJ_BIL when the range starts at month 0, or one opening-state row from the turnovers of the
// months before it, then the entries of each month with their documents, and four summary rows.
//
// Which rows belong to the card (Wybor_Kont):
//   - a mask (the account holds "*"): the rows read are those beginning with the mask's first
//     character (all rows when that is "*"), kept when Regula_Wzoru matches;
//   - otherwise the rows beginning with the account (cut before its "/" when it has one); an
//     account with "/" keeps only the rows whose code after "/" is its own (5 characters for
//     settlement accounts, 2 for the others).
// Each listed entry passes the group-1 rule of journal F for its own account, and the card's sums
// add each entry's contribution to the turnovers (the save's shared rule and rate), so the summary
// rows are in the home currency and equal the trial balance's values for the same accounts.
//
// Modes (Tryb_Karty): "T" a row opens its document in the registration (Go_To_Dziennik); "N" the
// card picks a document for the invoice payment (Wybrany_Typ_Dziennika, Wybrany_Numer_Dokumentu).
#include "core/account_check.h"
#include "core/go_to_document.h"
#include "ledger/card_account_check.h"
#include "ledger/card_dictionaries.h"
#include "ledger/card_table.h"
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace core {
struct Siatka_Eksportu;
}

namespace ledger {

// The accounts a card covers, from its working account text and the parse of its check.
struct Wybor_Kont {
    std::string T;           // the working account, trimmed (cut before "/" when it has one)
    bool maska = false;
    bool ukosnik = false;    // the account has a code after "/"
    std::string kod;         // that code, trimmed (C5 for settlement accounts, C2 for others)
    std::size_t dlugosc_kodu = 2;

    static Wybor_Kont Z_Konta(std::string_view konto_biezace, const Rozbior_Karty& rozbior);
    // The prefix bound to "KONTO STARTING WITH ?"; empty: every row is read.
    std::string Prefiks() const;
    bool Pasuje(std::string_view konto) const;
};

// "Karta Analityczna Konta" padded to 100 characters, the name of the system month, "20", year.
std::string Tytul_Karty(const core::Stan_Wspolny& stan);

class Karta_Analityczna {
public:
    // Creation: in pick mode the previous pick is forgotten.
    explicit Karta_Analityczna(Kontekst_Ksiegi& kontekst);

    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }
    const Rozbior_Karty& Rozbior() const { return rozbior_; }
    Slowniki_Karty_W_Pamieci& Slowniki() { return slowniki_; }
    Kontekst_Ksiegi& Kontekst() { return k_; }
    bool Tryb_Wyboru_Dokumentu() const { return tryb_n_; }

    // Called once per row read with the progress bar's position.
    std::function<void(int postep)> Postep;

    // Activation: the card's dictionaries, and the account check the entries' contributions use.
    // A failure is shown; the checks then refuse every account.
    void Otworz_Slowniki();
    void Zamknij_Slowniki();

    // The edit's text normalised: the code after "/" to 5 digits for settlement accounts, 2 for
    // the others, 25 characters.
    static std::string Normuj(std::string_view tekst);

    // Leaving the account edit (Algorithm 1): nothing for a blank text; otherwise the text
    // normalised and checked. A failure plays "mail.wav" (sounds on) and shows Komunikat_Konta.
    // Konto_Biezace takes the text. Returns the normalised text, or none for a blank one.
    std::optional<std::string> Opusc_Konto(std::string_view tekst, bool* poprawne = nullptr);
    // The description label: Opis_Konta of the last check.
    std::string Opis() const;

    enum class Wynik { Pominieta, Policzona, Blad };
    // Licz_Karte for the edit's text and months od..do. The account is checked first unless the
    // parse was made for exactly this (normalised) text; on an automatic start a failed check
    // shows nothing. A read failure shows the error, empties the card and plays no sound.
    Wynik Licz_Karte(std::string_view tekst, int od, int do_, bool automatyczny = false);

    // The document of the current row, for the jump: none on an empty card, on an opening-balance
    // or summary row (journal "."), or for a month outside 1..12.
    std::optional<core::Dokument_Do_Podgladu> Dokument_Wiersza() const;
    // Pick mode: the current row's journal letter and document number into the shared state.
    void Wybierz_Wiersz();
    // Closing: the entry state goes back to a normal card that does not start by itself.
    void Zamknij();

    // "&Drukuj": "Portret ciągły" prints KgAn1, "Pejzaż pojedynczy" KgAn.
    bool Drukuj(std::string_view typ_wydruku, std::string_view konto, std::string_view opis, int od, int do_,
                QWidget* rodzic = nullptr);
    // "&Export Excel" (Tytul_Eksportu from the account and the months) and "E&xcel New".
    std::optional<std::filesystem::path> Eksportuj(std::string_view konto, int od, int do_);
    std::optional<std::filesystem::path> Eksportuj_Nowe(std::string_view konto, std::string_view opis, bool podglad,
                                                        QWidget* rodzic = nullptr);

private:
    void Stan_Poczatkowy_Karty(platform::db::Transaction& tr, int miesiac, const Wybor_Kont& wybor);
    void Bilans_Otwarcia_Karty(platform::db::Transaction& tr, const Wybor_Kont& wybor);
    void Zapisy_Miesiaca_Karty(platform::db::Transaction& tr, int miesiac, const Wybor_Kont& wybor);
    void Dodaj_Podsumowanie(Podsumowanie_Karty rodzaj, int miesiac, platform::Money wn, platform::Money ma);
    bool Sprawdz(const std::string& konto, bool z_komunikatem);

    Kontekst_Ksiegi& k_;
    platform::memtable::Table tabela_;
    Slowniki_Karty_W_Pamieci slowniki_;
    Rozbior_Karty rozbior_;
    bool tryb_n_ = false;
    // The entries' contributions need the full account check; it runs on its own results, so the
    // shared results keep what the card's own check wrote.
    core::Wyniki_Konta wyniki_linii_;
    core::Sprawdzanie_Konta sprawdzanie_linii_{wyniki_linii_};
    platform::Money okres_wn_, okres_ma_, poczatek_wn_, poczatek_ma_;
};

}  // namespace ledger
