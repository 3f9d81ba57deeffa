#pragma once
// Import_Paczek: replaces a range of transfer packages, each with all its transfers, by the ones
// of the two package files another database wrote (package_files.h). Imported packages are paid
// like the ones made here, so the import is all or nothing: both files are decoded whole before
// any statement runs, and the staging loads, the deletes and the inserts run in one transaction,
// run again on an update conflict with another operator and rolled back on any failure.
//
// A package number of the range that the file holds is replaced whole: every transfer under that
// number goes, whether or not a package row exists for it, so that no transfer left behind joins
// the imported package. Transfers under numbers the file does not hold stay.
//
//   settlements::Import_Paczek import(baza, Parametry_Importu_Paczek::Z_Stanu(stan));
//   import.Importuj_Paczki(od, do_, raport);
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "registration/journal_import.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace settlements {

struct Parametry_Importu_Paczek {
    std::string obro;              // "T": no sounds
    std::filesystem::path folder;  // the program folder, whose `paczki` holds the files
    int proby = 5;                 // runs of a transaction that meets update conflicts
    std::chrono::milliseconds przerwa{100};  // pause before a repeated run (grows with each run)

    static Parametry_Importu_Paczek Z_Stanu(const core::Stan_Wspolny& stan);
};

// The lowest and highest package number of PACZKA.TXT, as the window shows them.
struct Podglad_Paczek {
    std::string poczatkowy, koncowy;  // empty when the file has none (or is missing or bad)
    std::string komunikat;            // the message shown, if any
};

// What the missing-file messages name (registration::Komunikat_Brak_Pliku builds them).
inline constexpr std::string_view O_Paczce = "Paczce Przelewów :";
inline constexpr std::string_view O_Przelewach_W_Paczce = "Przelewach w Paczce :";
inline constexpr std::string_view Koniec_Importu_Paczek = "Import danych o Paczkach Przelewów zakończony pomyślnie ...";

class Import_Paczek {
public:
    Import_Paczek(platform::db::Database& baza, Parametry_Importu_Paczek parametry);

    // Both files must exist; PACZKA.TXT is decoded in memory and nothing is written, so opening
    // the window never disturbs another operator's import. `czekaj` runs once both files are
    // found, before the decoding.
    Podglad_Paczek Podglad(const std::function<void()>& czekaj = {});

    // "Start Importu Danych": the packages numbered od..do_ of the file. Nothing happens (and
    // nothing is shown) when od is 0 or do_ is below od.
    registration::Rezultat_Importu Importuj_Paczki(std::int64_t od, std::int64_t do_,
                                                   const registration::Raport_Importu& raport = {});

    const Parametry_Importu_Paczek& Parametry() const { return p_; }

private:
    platform::db::Database& baza_;
    Parametry_Importu_Paczek p_;
};

}  // namespace settlements
