#pragma once
// TForm87 "Przeksięgowanie wydatków na konto 980": carries the month's credit balances of the
// analytic budget expenditure accounts to the matching analytic accounts of 980 (closing_run.h).
// The 980 account is "980" and has the focus when the window opens; the target journal defaults
// to "R".
#include "registration/closing_window.h"

namespace core {
class TDataModule1;
}

namespace registration {

class TForm87 : public Okno_Przeksiegowania {
    Q_OBJECT
public:
    explicit TForm87(Kontekst_PK& kontekst, QWidget* rodzic = nullptr);
};

// Opens TForm87 modally over `rodzic` and frees it (the technical functions menu's entry).
void Otworz_TForm87(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace registration
