#pragma once
// TForm73 "Przeksięgowanie na Wynik Finansowy": at the end of the year closes the balances of the
// accounts beginning with a pattern against the financial-result account (closing_run.h). The
// pattern has the focus when the window opens; the target journal defaults to "P".
#include "registration/closing_window.h"

namespace core {
class TDataModule1;
}

namespace registration {

class TForm73 : public Okno_Przeksiegowania {
    Q_OBJECT
public:
    explicit TForm73(Kontekst_PK& kontekst, QWidget* rodzic = nullptr);
};

// Opens TForm73 modally over `rodzic` and frees it (the technical functions menu's entry).
void Otworz_TForm73(core::TDataModule1& dm, QWidget* rodzic);

}  // namespace registration
