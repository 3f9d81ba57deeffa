#pragma once
// Ramka_JPK_VAT: what the five writers of the VAT JPK files share, so that each applies the rules
// of the files one way. A run:
//   - begins: jpk.ini read again; JPK/ in the program folder made when missing; the error list
//     JPK_VAT.TXT (program folder) deleted and begun with its heading and the rebuild's findings;
//     the file "JPK_VAT_" + the run's day + ".XML" (one name for all five forms) opened under a
//     temporary name in JPK/ through the statutory XML writer;
//   - hands the writer what it may read (Dane_JPK_VAT) and itself, through which the writer writes
//     elements, reports findings and moves the progress bar;
//   - ends, on success, by renaming the file over the day's earlier one, the bar at 100, the sound
//     (unless sounds are off) and the closing message. On any failure (the folder, the list, a
//     write, the writer's own error) it shows the error naming the file and the reason, removes
//     the temporary file and leaves an earlier file of the day untouched; no sound, no closing
//     message; the error list keeps what was written.
//
// One reading of the clock names the file, stamps DataWytworzeniaJPK and fills the message, so a
// run across midnight cannot name a file after one day and stamp it with the next.
#include "core/settings.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"
#include "platform/os/progress_counter.h"
#include "platform/xml/xml_writer.h"
#include "vat/declaration_choices.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct Stan_Wspolny;
class Zapis_Atomowy;
}

namespace vat {

inline constexpr std::string_view Plik_Bledow_JPK_VAT = "JPK_VAT.TXT";
inline constexpr std::string_view Naglowek_Bledow_JPK_VAT = "Wykaz błędów znalezionych w pliku danych dla JPK_VAT:";

// "JPK_VAT_" + the day as yyyy-mm-dd + ".XML".
std::string Nazwa_Pliku_JPK_VAT(QDate dzien);

// Appends one line to JPK_VAT.TXT of the program folder (Windows-1250, CR LF), creating it when
// missing: the JPK files' one error-list writer in its form for this list.
void Dopisz_Blad_JPK_VAT(const std::filesystem::path& folder, std::string_view linia);

// What a writer reads: the rebuilt table in its order (read-only), the month of its rows, the
// jpk.ini values just read, the firm's data of the shared state (without the CHAR columns'
// trailing blanks) and its year, and the run's moment.
struct Dane_JPK_VAT {
    const platform::memtable::Table& tabela;
    int miesiac = 0;
    core::Ustawienia_JPK jpk;
    std::string nip, nzwpe1, nzwpe2, regon;
    int rok = 0;  // Rok_Ksiegowy, two digits
    QDateTime chwila;
    // The window's declaration choices, read and checked before the run (the JPK_V7M forms).
    std::optional<Wybor_Deklaracji> deklaracja;
};

class Ramka_JPK_VAT;
// A writer of one form: writes the file's elements through the frame; an exception ends the run
// as a failure.
using Pisarz_JPK_VAT = std::function<void(const Dane_JPK_VAT& dane, Ramka_JPK_VAT& ramka)>;

class Ramka_JPK_VAT {
public:
    // `folder`: the program folder; `chwila`: the run's one reading of the clock.
    Ramka_JPK_VAT(std::filesystem::path folder, QDateTime chwila);
    ~Ramka_JPK_VAT();
    Ramka_JPK_VAT(const Ramka_JPK_VAT&) = delete;
    Ramka_JPK_VAT& operator=(const Ramka_JPK_VAT&) = delete;

    // The progress bar's position: from 0 at each Zeruj_Postep, 1..100 wrapping per Krok, 100 at
    // the end of a successful run.
    std::function<void(int)> Postep;

    // The whole run for the rebuilt table. True when the file was written and announced.
    bool Uruchom(const Pisarz_JPK_VAT& pisarz, platform::memtable::Table& tabela, int miesiac,
                 const core::Stan_Wspolny& stan, const std::vector<std::string>& ustalenia,
                 const std::optional<Wybor_Deklaracji>& deklaracja = std::nullopt);

    // ---- What the writer uses ----------------------------------------------------------------
    platform::xml::Writer& Xml();
    // A line of the error list: a message alone (the header and the taxpayer), or inside a row
    // (Wiersz) the message, which ends "w Dzienniku ", followed by the row's context.
    void Dopisz_Blad_JPK_VAT(std::string_view komunikat);
    // The row whose elements are written now (trej trimmed, tnum, tpoz), or none.
    void Wiersz(const platform::memtable::RowRef& wiersz);
    void Koniec_Wiersza();
    // "Sprzedaż 2/0": trimmed trej, a blank, tnum "/" tpoz as whole numbers; empty outside a row.
    const std::string& Kontekst() const { return kontekst_; }

    // A text element: left out when its value is empty after trimming, with `komunikat` on the
    // list; else written trimmed (and escaped by the XML writer).
    void Tekst(std::string_view element, std::string_view wartosc, std::string_view komunikat);
    // A required element: written even when empty, which adds "Brak wartości pola " + element +
    // " w danych jednostki", or inside a row " w Dzienniku " + the row's context.
    void Wymagany(std::string_view element, std::string_view wartosc);
    // An amount: written only when not zero, in the form of Liczba_Z_Kropka (1234.5, 100, -20.01).
    void Kwota(std::string_view element, platform::Money kwota);
    // A pair the schema wants together (a net and its tax): when either is not zero both are
    // written, the zero one as `zero` ("0.00" in rows, "0" in the declaration).
    void Para(std::string_view element1, platform::Money kwota1, std::string_view element2, platform::Money kwota2,
              std::string_view zero = "0.00");
    // A control sum: always written, the exact sum in the form of Liczba_Z_Kropka.
    void Suma_Kontrolna(std::string_view element, platform::Money suma);

    void Zeruj_Postep();
    void Krok();

    // The closing message of variants 1 to 3; with the preview line for JPK_VAT (3). A writer
    // whose message differs sets its own (Ustaw_Komunikat_Konca).
    std::string Komunikat_JPK_VAT(bool z_podgladem) const;
    void Ustaw_Komunikat_Konca(std::string komunikat) { komunikat_konca_ = std::move(komunikat); }

    const std::filesystem::path& Plik() const { return plik_; }
    const std::filesystem::path& Lista_Bledow() const { return lista_; }
    const core::Ustawienia_JPK& Ustawienia() const { return jpk_; }
    const QDateTime& Chwila() const { return chwila_; }

private:
    void Zacznij(const std::vector<std::string>& ustalenia);
    void Pisz(std::string_view bajty);

    std::filesystem::path folder_;
    QDateTime chwila_;
    std::filesystem::path plik_, lista_;
    core::Ustawienia_JPK jpk_;
    std::unique_ptr<core::Zapis_Atomowy> zapis_;
    std::unique_ptr<platform::xml::Writer> xml_;
    std::string kontekst_;
    std::string komunikat_konca_;
    platform::os::Progress_Counter licznik_;
};

}  // namespace vat
