/*
 * Keeps one replaceable function object in a function-local static, created on first use. Until
 * one is set, readers get an empty std::function, which they must test before calling.
 */
#include "registration/card_pick.h"

namespace registration {

namespace {
Karta_Wyboru& Wpis()
{
    static Karta_Wyboru k;
    return k;
}
}  // namespace

void Ustaw_Karte_Wyboru(Karta_Wyboru karta)
{
    Wpis() = std::move(karta);
}

const Karta_Wyboru& Karta_Wyboru_Dokumentu()
{
    return Wpis();
}

}  // namespace registration
