/*
 * Shows the account structures in the general list window; the description from Opis_Struktur_Kont
 * is enough, so a plain Lista_Slownika serves without a derived class or extra pointer.
 */
#include "core/tform4.h"

#include "core/account_structures.h"
#include "core/modal_dialog.h"
#include "core/tform5.h"

namespace core {

TForm4::TForm4(TDataModule1& dm, QWidget* rodzic)
    : Okno_Listy_Slownika(std::make_unique<Lista_Slownika>(dm, Opis_Struktur_Kont()), rodzic)
{
    setObjectName("TForm4");
}

std::unique_ptr<Edytor_Slownika> TForm4::Utworz_Edytor()
{
    return std::make_unique<TForm5>(Lista(), this);
}

void Otworz_TForm4(TDataModule1& dm, QWidget* rodzic)
{
    TForm4 okno(dm, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
