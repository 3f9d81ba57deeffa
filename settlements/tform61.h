#pragma once
// TForm61 "Przywrócenie Rozliczenia": takes back part or all of what was settled on the card's
// current row since the card was loaded (manual_settling_window.h).
#include "settlements/manual_settling_window.h"

namespace settlements {

class TForm61 : public Okno_Rozliczenia_Recznego {
    Q_OBJECT
public:
    TForm61(platform::memtable::Table& tabela, std::function<void()> po_zmianie, QWidget* rodzic = nullptr);
};

}  // namespace settlements
