/*
 * Picks the Rozliczenie kind for Okno_Rozliczenia_Recznego and sets name and title; the base class
 * does the settling itself.
 */
#include "settlements/tform60.h"

namespace settlements {

TForm60::TForm60(platform::memtable::Table& tabela, std::function<void()> po_zmianie, QWidget* rodzic)
    : Okno_Rozliczenia_Recznego(Rozliczenie_Reczne::Rodzaj::Rozliczenie, tabela, std::move(po_zmianie), rodzic)
{
    setObjectName(QStringLiteral("TForm60"));
    setWindowTitle(QStringLiteral("Do Rozliczenia"));
}

}  // namespace settlements
