#pragma once
// TForm13 "Kartoteka Rejestr VAT": the VAT register definitions (vat_registers.h) in the window of
// the dictionary list pattern: the grid, the navigator, "&Drukuj" (raporty/Vat.xml),
// "&Export Excel" (BitBtn3), "O&K" (picker mode only) and "&Wyjście". Its editor is TForm14.
//
// Opened from the dictionary menu it is a plain dictionary. Opened through the picker protocol by
// the register view (caller 63), its "O&K" hands the current row to the caller's Wykonaj_VAT;
// with any other caller number "O&K" only closes the list. The list itself serves no other
// caller, so it sets Nr_Wywolujacego to 0 when it is left with "&Wyjście" or Esc, and leaves it
// after "O&K".
//
// "&Export Excel" exports the grid under the export title the program holds now: the register
// list sets none of its own.
#include "core/dictionary_list_window.h"

class QWidget;

namespace core {
class TDataModule1;
}

namespace vat {

class TForm13 : public core::Okno_Listy_Slownika {
public:
    explicit TForm13(core::TDataModule1& dm, QWidget* rodzic = nullptr);

    // "O&K" of the picker.
    void OK();
    // "&Export Excel".
    void Eksport_Excel();

    // Wybierak
    void Zamknij() override;

    void reject() override;  // "&Wyjście", Esc

protected:
    std::unique_ptr<core::Edytor_Slownika> Utworz_Edytor() override;

private:
    bool zamkniety_ = false;  // the caller's callback closed the picker
};

// Opens TForm13 modally over `rodzic` and frees it when it closes (the dictionary menu's entry and
// the register view's picker).
void Otworz_TForm13(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace vat
