#pragma once
// The logic of the public-bulletin export TForm100 ("Export do BIP") without a screen: the
// documents a unit publishes over a range of months, one row each with its receipt date, type
// name, number, gross amount, description and contractor, chosen either
//   - by account: every entry on an account beginning with the typed text (contracts, "913"), its
//     amount on its own side, or
//   - by document type: every document whose type code begins with the typed text (invoices,
//     "FV"), its gross amount being the sum of its credit entries on settlement accounts ("2...").
//
//   ledger::Eksport_BIP bip(kontekst);
//   bip.Start({.rodzaj = ledger::Rodzaj_Wyboru::Konto, .tekst = "913", .od_miesiaca = 2, .do_miesiaca = 3});
//
// The typed text is a bound prefix (STARTING WITH): a quote in it is data, and "%" or "_" match
// only themselves. A row's amounts are the document's own, as stored. A read that fails shows the
// error and leaves the list empty, with no sound; the working month is restored on every way out.
#include "core/go_to_document.h"
#include "ledger/ledger_context.h"
#include "platform/memtable/table.h"
#include "registration/month_reader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QWidget;

namespace ledger {

enum class Rodzaj_Wyboru { Konto, Typ };

struct Parametry_BIP {
    Rodzaj_Wyboru rodzaj = Rodzaj_Wyboru::Konto;
    std::string tekst;  // the selection field as typed
    int od_miesiaca = 1;
    int do_miesiaca = 1;
};

// The selection field of each kind: its label, default text and length limit.
std::string Etykieta_Wyboru(Rodzaj_Wyboru rodzaj);        // "KONTO" or "TYP DOKUM"
std::string Domyslny_Tekst_Wyboru(Rodzaj_Wyboru rodzaj);  // "913" or "FV"
int Dlugosc_Wyboru(Rodzaj_Wyboru rodzaj);                 // 25 or 2

// "Export do BIP" padded to 100, the system month's name, "20" and the year.
std::string Tytul_BIP(const core::Stan_Wspolny& stan);

class Eksport_BIP {
public:
    explicit Eksport_BIP(Kontekst_Ksiegi& kontekst);

    // lp, dokdat, nazwadok, ndok, k_ma, opis, knaz, kadr shown (in that order); data, mies, trej,
    // tnum, tpoz, tdok, k_wn, tkon, kont and newi hidden. Ordered by lp.
    platform::memtable::Table& Tabela() { return tabela_; }
    const platform::memtable::Table& Tabela() const { return tabela_; }

    // Called once per document (by type) or entry (by account) read, with the progress bar's
    // position (1..100, then 1 again).
    std::function<void(int postep)> Postep;

    // Pominiety: the trimmed text is empty (nothing done, the list stays).
    enum class Wynik { Znaleziony, Pominiety, Blad };
    // "&Start": the trimmed text (at most 25 characters) becomes the prefix and Konto_Biezace;
    // the kind and months are remembered for the export.
    Wynik Start(const Parametry_BIP& parametry);
    const Parametry_BIP& Ostatnie() const { return ostatnie_; }

    // The export's header line: the unit's short name, "   Export do BIP za okres " and the
    // period of the last run, trimmed.
    std::string Naglowek_Eksportu() const;
    // "E&xcel New": the shown columns of the last run's kind, amounts as numbers.
    std::optional<std::filesystem::path> Eksportuj_Nowe(bool podglad, QWidget* rodzic = nullptr);

    // The current row's document; none when the list is empty.
    std::optional<core::Dokument_Do_Podgladu> Dokument_Wiersza() const;
    // Enter or a double-click: the registration opens read-only on the current row's document
    // (Konto_Biezace keeps its leading account). False when there was nothing to open.
    bool Otworz_Dokument(QWidget* otwierajacy);

private:
    using Dokument = registration::Dokument_Miesiaca;
    void Szukaj_Wg_Konta(int miesiac, const std::string& prefiks);
    void Szukaj_Wg_Typu(int miesiac, const std::string& prefiks);
    void Dodaj_Pozycje(int miesiac, const Dokument& d, platform::Money k_wn, platform::Money k_ma,
                       const std::string& kont);
    std::string Nazwa_Typu_Dokumentu(const std::string& doktyp) const;

    Kontekst_Ksiegi& k_;
    platform::memtable::Table tabela_;
    Parametry_BIP ostatnie_;
    std::map<std::string, std::string> typy_;  // FJ_TYPD: OZNDO -> NAZWA, read once per run
    int lp_ = 1;
};

}  // namespace ledger
