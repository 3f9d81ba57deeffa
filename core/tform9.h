#pragma once
// TForm9 "Zakładowe Układy Kalkulacyjne": the calculation layouts (calculation_layouts.h) in the
// window of the dictionary list pattern, with the print layouts "Typ Wydruku" ("Papier ciągły
// A4", "Papier pojedynczy A4"), "&Export Excel" and "E&xcel New". Its editor is TForm10.
//
// Opened from the dictionary menu it is a plain dictionary; opened through the picker protocol
// its "O&K" hands the current row to the caller's Wykonaj_ZPUK (callers 29, 38, 39, 42, 76, 77),
// and when it closes for the registration (29) the account check re-reads its dictionaries, so a
// position added in the picker passes at once.
#include "core/dictionary_list_window.h"

class QWidget;

namespace core {

class TDataModule1;

class TForm9 : public Okno_Listy_Slownika {
public:
    explicit TForm9(TDataModule1& dm, QWidget* rodzic = nullptr);

protected:
    std::unique_ptr<Edytor_Slownika> Utworz_Edytor() override;
};

// Opens TForm9 modally over `rodzic` and frees it when it closes (the dictionary menu's entry).
void Otworz_TForm9(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
