/*
 * Chooses and runs the window for JPK markings according to the variant in the settings. Openers
 * are registered beforehand per variant; Oznaczenia_JPK reads the settings at each call, looks the
 * opener up and returns its result. An empty result also covers unreadable settings, another
 * variant and an unregistered window.
 */
#include "registration/jpk_markings.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "core/settings.h"
#include "core/window_factories.h"

#include <map>

namespace registration {

namespace {

std::map<int, Otwieracz_Oznaczen_JPK>& Okna()
{
    static std::map<int, Otwieracz_Oznaczen_JPK> okna;
    return okna;
}

}  // namespace

void Ustaw_Okno_Oznaczen_JPK(int wariant, Otwieracz_Oznaczen_JPK otwieracz)
{
    // Other numbers are dropped silently, since Oznaczenia_JPK looks up 4 and 5 alone.
    if (wariant != 4 && wariant != 5)
        return;
    if (otwieracz)
        Okna()[wariant] = std::move(otwieracz);
    else
        Okna().erase(wariant);
}

std::optional<core::Drugi_Opis> Oznaczenia_JPK(const core::Stan_Wspolny& stan, const core::Drugi_Opis& opis,
                                               const std::filesystem::path& folder, QWidget* rodzic)
{
    std::string warfor;
    try {
        warfor = core::Czytaj_JPK_Ini(folder).warfor;
    } catch (const core::Blad& e) {
        core::Pokaz_Blad(e.what());
        return std::nullopt;
    }
    // The text must match exactly: "4" gives 4, while "04" or an empty text gives 0 and ends
    // without a message.
    const int wariant = warfor == "4" ? 4 : warfor == "5" ? 5 : 0;
    if (wariant == 0)
        return std::nullopt;
    const auto it = Okna().find(wariant);
    if (it == Okna().end()) {
        core::Pokaz_Informacje(core::Komunikat_Niedostepne, "Informacja");
        return std::nullopt;
    }
    // A copy: the opener holds no reference into the registry while its window is up.
    const Otwieracz_Oznaczen_JPK otworz = it->second;
    return otworz(stan, opis, rodzic);
}

}  // namespace registration
