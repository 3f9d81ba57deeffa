/*
 * Same base window as TForm60, but with the Przywrocenie kind, so amounts are taken back instead
 * of settled.
 */
#include "settlements/tform61.h"

namespace settlements {

TForm61::TForm61(platform::memtable::Table& tabela, std::function<void()> po_zmianie, QWidget* rodzic)
    : Okno_Rozliczenia_Recznego(Rozliczenie_Reczne::Rodzaj::Przywrocenie, tabela, std::move(po_zmianie), rodzic)
{
    setObjectName(QStringLiteral("TForm61"));
    setWindowTitle(QStringLiteral("Przywrócenie Rozliczenia"));
}

}  // namespace settlements
