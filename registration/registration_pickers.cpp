#include "registration/registration_pickers.h"

#include "core/dictionary_menu.h"

#include <optional>

namespace registration {

namespace {

Wybieraki_Rejestracji& Biezace()
{
    static Wybieraki_Rejestracji w;
    return w;
}

std::optional<core::Okno_Slownika> Okno(core::Slownik s)
{
    switch (s) {
    case core::Slownik::Plan_Kont:
        return core::Okno_Slownika::Plan_Kont;
    case core::Slownik::Uklady:
        return core::Okno_Slownika::Uklady;
    case core::Slownik::Kontrahenci:
        return core::Okno_Slownika::Kontrahenci;
    case core::Slownik::Typy_Dokumentow:
        return core::Okno_Slownika::Typy_Dokumentow;
    case core::Slownik::Wydatki:
        return core::Okno_Slownika::Wydatki;
    default:
        return std::nullopt;
    }
}

}  // namespace

const Wybieraki_Rejestracji& Wybieraki()
{
    return Biezace();
}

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
    w.dostepny = [](core::Slownik s) {
        const auto o = Okno(s);
        return o && core::Otwieracz_Slownika(*o) != nullptr;
    };
    w.otworz = [&dm](core::Slownik s, QWidget* rodzic) {
        const auto o = Okno(s);
        if (!o)
            return;
        if (const core::Otwieracz_Okna* otworz = core::Otwieracz_Slownika(*o))
            (*otworz)(dm, rodzic);
    };
    return w;
}

}  // namespace registration
