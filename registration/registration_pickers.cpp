/*
 * Keeps one program-wide set of pickers that a scoped object replaces and later restores. Such
 * objects must end in reverse order of creation, or an older set returns too early.
 */
#include "registration/registration_pickers.h"

#include "core/dictionary_menu.h"


namespace registration {

namespace {

Wybieraki_Rejestracji& Biezace()
{
    static Wybieraki_Rejestracji w;
    return w;
}

}  // namespace

const Wybieraki_Rejestracji& Wybieraki()
{
    return Biezace();
}

// The current set is moved out before the body overwrites it.
Wybieraki_W_Uzyciu::Wybieraki_W_Uzyciu(Wybieraki_Rejestracji w) : poprzednie_(std::move(Biezace()))
{
    Biezace() = std::move(w);
}

Wybieraki_W_Uzyciu::~Wybieraki_W_Uzyciu()
{
    Biezace() = std::move(poprzednie_);
}

Wybieraki_Rejestracji Wybieraki_Z_Modulu(core::TDataModule1& dm)
{
    Wybieraki_Rejestracji w;
    w.dostepny = [](core::Slownik s) { return core::Otwieracz_Wybieraka(s) != nullptr; };
    // Holds the data module by reference, so the module must outlive these pickers.
    w.otworz = [&dm](core::Slownik s, QWidget* rodzic) {
        if (const core::Otwieracz_Okna* otworz = core::Otwieracz_Wybieraka(s))
            (*otworz)(dm, rodzic);
    };
    return w;
}

}  // namespace registration
