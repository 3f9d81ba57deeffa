#pragma once
// Import_Danych: loads another database's month exchange files into the open journal of the
// working month (documents with their entries for a range of numbers), and separately the
// missing contractors, the missing accounts of the chart and opening-balance entries.
//
// The import is a second way into the month tables beside the registration, so it passes the
// registration's gates first: full rights, books not closed, a writable month. Each file is
// decoded and checked whole before any statement runs; each import then runs in one transaction
// (run again on an update conflict with another program's save) and either all of it is
// committed or nothing changes. The documents import keeps the turnovers FJ_OBR in line with the
// month's entries by the save's rule: a replaced document's entries are taken back, the imported
// ones added. Every message goes to the operator through the message service.
//
//   registration::Import_Danych import(kontekst.baza, kontekst.sprawdzanie, Parametry_Importu::Z_Stanu(stan));
//   import.Importuj_Dokumenty(od, do_, raport);
#include "core/account_check.h"
#include "core/exchange_records.h"
#include "core/shared_state.h"
#include "platform/db/db.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace registration {

struct Parametry_Importu {
    std::string litera;            // Typ_Dziennika
    std::string kontow;            // Konto_Biezace
    int miesiac = 0;               // Miesiac_Roboczy
    int poziom_dostepu = 0;        // Poziom_Dostepu: only 0 may import
    std::string d2;                // books-closed date of setup.ini
    bool miesiac_otwarty = false;  // Miesiac_Otwarty
    std::string obro;              // "T": no sounds
    std::filesystem::path folder;  // where the exchange files lie
    int proby = 5;                 // runs of a transaction that meets update conflicts
    std::chrono::milliseconds przerwa{100};  // pause before a repeated run (grows with each run)

    static Parametry_Importu Z_Stanu(const core::Stan_Wspolny& stan);
};

// What a run tells the window: each step's name, and the bar's position.
struct Raport_Importu {
    std::function<void(const std::string& status)> status;
    std::function<void(int pozycja)> pasek;
};

enum class Wynik_Importu {
    Pominiety,   // nothing done and nothing shown (the number range)
    Odmowa,      // refused before anything was read or written
    Blad,        // a file or the database failed; everything rolled back
    Zaimportowany,
};

struct Rezultat_Importu {
    Wynik_Importu wynik = Wynik_Importu::Pominiety;
    std::string komunikat;  // what was shown
    int przebiegi = 0;      // runs of the transaction
};

// The first and last document number of the current journal in the documents file.
struct Podglad_Numerow {
    std::string poczatkowy, koncowy;  // empty when the journal has none (or the file failed)
    std::string komunikat;            // the message shown, if any
};

// The messages of a missing file: "UWAGA ... brak pliku z danymi o " + what + CR CR + path.
inline constexpr std::string_view O_Dokumentach = "Dokumentach :";
inline constexpr std::string_view O_Dekretach = "Dekretach :";
inline constexpr std::string_view O_Kontrahentach = "Kontrahentach :";
inline constexpr std::string_view O_Bilansie = "Bilansie Otwarcia :";
inline constexpr std::string_view O_Planie_Kont = "Zakładowym Planie Kont :";
std::string Komunikat_Brak_Pliku(std::string_view o_czym, const std::filesystem::path& plik);
std::string Komunikat_Zapisy_Rozliczone(std::int64_t numdok, std::int64_t numpoz);

inline constexpr std::string_view Koniec_Importu_Danych = "Import danych zakończony pomyślnie ...";
inline constexpr std::string_view Koniec_Importu_Kontrahentow = "Import Kontrahentów zakończony pomyślnie ...";
inline constexpr std::string_view Koniec_Importu_Planu = "Import Zakładowego Planu Kont zakończony pomyślnie ...";
inline constexpr std::string_view Koniec_Importu_BO = "Import Bilansu Otwarcia zakończony pomyślnie ...";

class Import_Danych {
public:
    Import_Danych(platform::db::Database& baza, core::Sprawdzanie_Konta& sprawdzanie, Parametry_Importu parametry);

    // The preview: decodes the documents file in memory (nothing written to the database) and
    // finds the current journal's first and last NUMDOK. A missing or bad file is shown.
    Podglad_Numerow Podglad();

    // "Start Importu Danych": the documents numbered od..do_ of the current journal.
    Rezultat_Importu Importuj_Dokumenty(std::int64_t od, std::int64_t do_, const Raport_Importu& raport = {});
    // "Start Importu Kontrahentów", "Start Importu Zakładowego Planu Kont", "Start Importu BO".
    Rezultat_Importu Importuj_Kontrahentow(const Raport_Importu& raport = {});
    Rezultat_Importu Importuj_Plan_Kont(const Raport_Importu& raport = {});
    Rezultat_Importu Importuj_BO(const Raport_Importu& raport = {});

    const Parametry_Importu& Parametry() const { return p_; }

private:
    struct Odmowa;
    // Shown as a refusal; the gates play "mail.wav", a missing file plays nothing.
    Rezultat_Importu Odmow(std::string komunikat, bool dzwiek);
    // Rights, then (unless `tylko_prawa`) closed books, then (with `miesiac`) the writable month.
    std::optional<Rezultat_Importu> Sprawdz_Zapis(bool tylko_prawa, bool miesiac);
    // Runs the body in a transaction retried on update conflicts; shows the failure or `koniec`.
    Rezultat_Importu Uruchom(const std::function<void(platform::db::Transaction&)>& cialo, std::string_view koniec,
                             const Raport_Importu& raport);
    void Dzwiek() const;
    // One exchange file of the folder into `rekordy` (`znaleziony` the file found); otherwise the
    // result to return: a missing file refused without a sound, an unreadable one shown as an error.
    std::optional<Rezultat_Importu> Czytaj_Plik(core::Uklad uklad, const std::filesystem::path& plik,
                                                std::string_view o_czym, std::vector<core::Rekord>& rekordy,
                                                std::filesystem::path& znaleziony);

    platform::db::Database& baza_;
    core::Sprawdzanie_Konta& sprawdzanie_;
    Parametry_Importu p_;
};

}  // namespace registration
