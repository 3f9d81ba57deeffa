/*
 * Looks up a help document in a folder and hands it to the desktop's opener, reporting a missing
 * file or a failed start as a message.
 */
#include "core/help_file.h"

#include "core/exchange_records.h"
#include "core/message_service.h"
#include "platform/os/desktop_open.h"
#include "platform/os/program_folder.h"

#include <string>

namespace core {

bool Otworz_Plik_Pomocy(std::string_view nazwa, const std::filesystem::path& folder)
{
    const auto plik = Znajdz_Plik(folder / std::string(nazwa));
    if (!plik) {
        Pokaz_Informacje("Brak pliku " + std::string(nazwa) + " ... !!!");
        return false;
    }
    const std::string sciezka = plik->string();
    // Holds its own copy of the path, since the opener may report a failure after this function
    // has returned.
    auto blad = [sciezka] { Pokaz_Informacje("Nie można otworzyć pliku " + sciezka + " ... !!!"); };
    if (!platform::os::open_with_desktop(*plik, blad)) {
        blad();
        return false;
    }
    return true;
}

bool Otworz_Plik_Pomocy(std::string_view nazwa)
{
    return Otworz_Plik_Pomocy(nazwa, platform::os::program_folder());
}

}  // namespace core
