#pragma once
// TForm4 "Struktury Kont": the account structures (account_structures.h) in the window of the
// dictionary list pattern: the grid, the navigator, "&Export Excel", "&Drukuj" (raporty/stru.xml)
// and "&Wyjście". No search, no print layout choice, no "E&xcel New" and no OK: it is no picker.
// Its editor is TForm5.
#include "core/dictionary_list_window.h"

class QWidget;

namespace core {

class TDataModule1;

class TForm4 : public Okno_Listy_Slownika {
public:
    explicit TForm4(TDataModule1& dm, QWidget* rodzic = nullptr);

protected:
    std::unique_ptr<Edytor_Slownika> Utworz_Edytor() override;
};

// Opens TForm4 modally over `rodzic` and frees it when it closes (the dictionary menu's entry).
void Otworz_TForm4(TDataModule1& dm, QWidget* rodzic);

}  // namespace core
