#include "admin_tool/service_runner.h"

#include "core/long_run.h"
#include "platform/os/stop_signals.h"

namespace admin_tool {

bool Wykonawca_Uslugi::Wykonaj(const Akcja& akcja, const std::function<void(const std::string&)>& na_linie)
{
    const bool wynik = operacje_.Wykonaj_Pod_Oslona([&] {
        platform::db::Services uslugi(operacje_.Dm().Ustaw_Usluge());
        akcja(uslugi, [&](const std::string& linia) {
            if (na_linie)
                na_linie(linia);
            core::Przebieg_Okna::Odswiez();
        });
    });
    // The service attachment may have taken the stop signals; the orderly end takes them back.
    platform::os::reclaim_stop_signals();
    return wynik;
}

}  // namespace admin_tool
