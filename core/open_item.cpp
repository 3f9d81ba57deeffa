/*
 * Both public functions settle only the side and amount; the shared helper then derives the
 * remainder and open flag for either.
 */
#include "core/open_item.h"

namespace core {
namespace {

Pozycja_Rozrachunku Pozycja(std::string strona, platform::Money kwota, platform::Money kworo)
{
    Pozycja_Rozrachunku p;
    p.strona = std::move(strona);
    p.kwota = kwota;
    p.pozostalo = kwota - kworo;
    p.otwarta = !p.pozostalo.is_zero();
    return p;
}

}  // namespace

Pozycja_Rozrachunku Pozycja_Bilansu_Otwarcia(platform::Money kwown, platform::Money kwoma, platform::Money kworo)
{
    // Two zero amounts give side "M" with amount 0, so a kworo of 5 leaves -5, still open.
    return kwown.is_zero() ? Pozycja("M", kwoma, kworo) : Pozycja("W", kwown, kworo);
}

Pozycja_Rozrachunku Pozycja_Miesiaca(std::string_view strona, platform::Money kwota, platform::Money kworo)
{
    return Pozycja(std::string(strona), kwota, kworo);
}

}  // namespace core
