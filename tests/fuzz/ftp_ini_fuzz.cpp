// FTP.ini, edited by hand: any bytes give the account or a Blad naming the file; the server
// reads as a non-empty host and a port of 1..65535, or as nothing.
#include "core/ftp_settings.h"
#include "core/routines.h"
#include "fuzz_folder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Sprawdz_Adres(std::string_view serwer)
{
    const auto a = core::Rozbierz_Adres_FTP(serwer);
    if (a && (a->host.empty() || a->port < 1 || a->port > 65535))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bajty(reinterpret_cast<const char*>(data), size);
    Sprawdz_Adres(bajty);
    fuzz::Zapisz(core::Nazwa_Pliku_FTP, bajty);
    try {
        // No key file: a protected password opens to nothing, a plain one is read as it stands.
        Sprawdz_Adres(core::Czytaj_FTP_Ini(fuzz::Folder(), fuzz::Folder() / "brak_klucza").serwer);
    } catch (const core::Blad&) {
    }
    return 0;
}
