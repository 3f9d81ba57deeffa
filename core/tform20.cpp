#include "core/tform20.h"

#include "core/data_module.h"
#include "core/document_types.h"
#include "core/modal_dialog.h"
#include "core/tform21.h"

namespace core {
namespace {

std::unique_ptr<Lista_Slownika> Nowa_Kartoteka(TDataModule1& dm, Kartoteka_Oznaczen** kartoteka)
{
    auto k = std::make_unique<Kartoteka_Oznaczen>(dm);
    *kartoteka = k.get();
    return k;
}

}  // namespace

TForm20::TForm20(TDataModule1& dm, QWidget* rodzic) : Okno_Listy_Slownika(Nowa_Kartoteka(dm, &kartoteka_), rodzic)
{
    setObjectName("TForm20");
    const Stan_Wspolny& stan = dm.Stan();
    if (Pokaz_OK(stan))
        kartoteka_->Ustaw_Na_Typie(Tekst_Pozycji(stan, Slownik::Typy_Dokumentow));
}

TForm20::~TForm20()
{
    // Closed without done() (its opener freed it): the same last step.
    Lista().DM().Stan().Nr_Wywolujacego = 0;
}

void TForm20::done(int wynik)
{
    // The registration opens this picker setting only Tryb_Wyboru, so the caller number may be
    // anything: leaving hands no focus to a caller of that number and re-reads nothing.
    Lista().DM().Stan().Nr_Wywolujacego = 0;
    Okno_Listy_Slownika::done(wynik);
}

std::unique_ptr<Edytor_Slownika> TForm20::Utworz_Edytor()
{
    return std::make_unique<TForm21>(Lista(), this);
}

void Otworz_TForm20(TDataModule1& dm, QWidget* rodzic)
{
    TForm20 okno(dm, rodzic);
    Pokaz_Modalnie(okno);
}

}  // namespace core
