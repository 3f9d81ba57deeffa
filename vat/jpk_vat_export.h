#pragma once
// Eksport_JPK_VAT: "&Start JPK_VAT" of the register window without a screen. It checks the month,
// reads jpk.ini, chooses the form by `warfor` ("3", "4", "5": the rebuild of variants 3 to 5; "2":
// that of variants 1 and 2; anything else, "1" and an empty value included: variant 1 on the
// rebuild of variants 1 and 2), rebuilds the register table and runs the form's writer from the
// table of writers inside the frame Ramka_JPK_VAT.
//
// Nothing is read or written before the month checks: a text that is not a whole number, or a
// number outside 1..12 (month 0 names no month tables), gives its message and no file. A rebuild
// that fails shows its error and touches neither the file nor the error list. A form whose writer
// is not in the table says so, after the rebuild, and writes nothing either. The JPK_V7M forms
// read the window's declaration choices right after jpk.ini: a refused choice gives its message
// and nothing is rebuilt, written or deleted.
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "vat/declaration_choices.h"
#include "vat/jpk_vat_frame.h"
#include "vat/jpk_vat_register.h"
#include "vat/vat_register_computation.h"
#include "vat/vat_register_table.h"

#include <QDateTime>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vat {

inline constexpr std::string_view Komunikat_Zlego_Miesiaca_JPK = "Wybierz miesiąc od 1 do 12 ... !!!";

enum class Wariant_JPK { JPK_VAT1, JPK_VAT2, JPK_VAT3, JPK_V7M1, JPK_V7M2 };

// The form `warfor` chooses.
Wariant_JPK Wariant_Z_Warfor(std::string_view warfor);
// The rebuild a form stands on.
Grupa_JPK Grupa_Wariantu(Wariant_JPK wariant);
// "JPK_VAT (1)" ... "JPK_V7M (2)", and the name of the form's writer ("Tworz_JPK_VAT1" ...).
std::string Nazwa_Wariantu(Wariant_JPK wariant);
std::string Nazwa_Pisarza(Wariant_JPK wariant);
// "Brak programu zapisu pliku JPK_VAT (3) (Tworz_JPK_VAT3) ... !!!"
std::string Komunikat_Braku_Pisarza(Wariant_JPK wariant);

// The forms whose writer reads the window's declaration choices (JPK_V7M (1) and (2)): the
// dispatch reads and checks them before the rebuild, so a refused choice touches nothing.
bool Z_Deklaracja(Wariant_JPK wariant);

// The writers of the five forms, indexed by Wariant_JPK; an empty entry is a form not yet written.
using Pisarze_JPK_VAT = std::array<Pisarz_JPK_VAT, 5>;
// The program's table of writers.
Pisarze_JPK_VAT Pisarze_Programu();

class Eksport_JPK_VAT {
public:
    // `rejestry`: the window's FJ_REJV list; `folder`: the program folder.
    Eksport_JPK_VAT(platform::db::Database& baza, core::Stan_Wspolny& stan, Tabela_Rejestru_VAT& tabela,
                    const std::vector<Rejestr_VAT>& rejestry, std::filesystem::path folder);

    std::function<QDateTime()> Zegar;  // the run's one clock reading
    Pisarze_JPK_VAT Pisarze;           // the program's table unless a test hands in its own
    // The progress bar's position, through the rebuild and the writer's walks.
    std::function<void(int)> Postep;
    // The window's declaration controls as they stand, read for the forms Z_Deklaracja names;
    // empty: the controls' starting state.
    std::function<Pola_Deklaracji()> Deklaracja;

    enum class Wynik {
        Zapisany,     // the file written and announced
        Zly_Miesiac,  // the month refused: nothing read, nothing written
        Blad_Odczytu, // jpk.ini or the month's tables failed: no file, no error list
        Brak_Pisarza, // the table rebuilt, the form not available: no file
        Zly_Wybor,    // the declaration's choices refused: nothing rebuilt, written or deleted
        Blad_Zapisu,  // the frame or the writer failed: the day's earlier file untouched
    };
    // "&Start JPK_VAT" for the month edit's text.
    Wynik Start(std::string_view tekst_miesiaca);

    // The form of the last run.
    Wariant_JPK Wariant() const { return wariant_; }

private:
    platform::db::Database& baza_;
    core::Stan_Wspolny& stan_;
    Tabela_Rejestru_VAT& tabela_;
    const std::vector<Rejestr_VAT>& rejestry_;
    std::filesystem::path folder_;
    Wariant_JPK wariant_ = Wariant_JPK::JPK_VAT1;
};

}  // namespace vat
