/*
 * Ties the generic dictionary list window to the calculation layouts: the constructor supplies the
 * dictionary description, Utworz_Edytor supplies TForm10 as the editor, and Otworz_TForm9 runs the
 * window modally.
 */
#include "core/tform9.h"

#include "core/calculation_layouts.h"
#include "core/modal_dialog.h"
#include "core/tform10.h"

namespace core {

TForm9::TForm9(TDataModule1& dm, QWidget* rodzic)
    : Okno_Listy_Slownika(std::make_unique<Lista_Slownika>(dm, Opis_Ukladow_Kalkulacyjnych()), rodzic)
{
    setObjectName("TForm9");
}

std::unique_ptr<Edytor_Slownika> TForm9::Utworz_Edytor()
{
    return std::make_unique<TForm10>(Lista(), this);
}

void Otworz_TForm9(TDataModule1& dm, QWidget* rodzic)
{
    TForm9 okno(dm, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
