#pragma once
// TForm60 "Do Rozliczenia": settles an amount of the card's current row by hand, with no upper
// limit (manual_settling_window.h).
#include "settlements/manual_settling_window.h"

namespace settlements {

class TForm60 : public Okno_Rozliczenia_Recznego {
    Q_OBJECT
public:
    TForm60(platform::memtable::Table& tabela, std::function<void()> po_zmianie, QWidget* rodzic = nullptr);
};

}  // namespace settlements
