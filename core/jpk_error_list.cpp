/*
 * Writes the error lists line by line and reads them back whole. Starting a list and appending to
 * it share one helper and differ only in the open mode. The file is opened and closed again for
 * each line, so no handle is kept between calls and a finished line does not depend on later ones.
 */
#include "core/jpk_error_list.h"

#include "core/exchange_records.h"
#include "core/ini_file.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <memory>
#include <system_error>

namespace core {
namespace {

void Dopisz(const std::filesystem::path& plik, std::string_view linia, const char* tryb)
{
    // Encoded before the file is opened, so an exception here leaves an existing list untouched
    // even in "wb" mode.
    const std::string bajty = platform::text::encode(linia, platform::text::CodePage::Windows1250) + "\r\n";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(plik.c_str(), tryb), &std::fclose);
    if (!f)
        throw Blad(Komunikat_Bledu_Zapisu(plik, errno));
    // Output is buffered, so a full disk may show only at the flush; a complete fwrite alone
    // proves little.
    if (std::fwrite(bajty.data(), 1, bajty.size(), f.get()) != bajty.size() || std::fflush(f.get()) != 0)
        throw Blad(Komunikat_Bledu_Zapisu(plik, errno));
    // Ownership is taken back so that the result of fclose can be checked. Had the pointer kept
    // it, its deleter would close the file a second time.
    std::FILE* surowy = f.release();
    if (std::fclose(surowy) != 0)
        throw Blad(Komunikat_Bledu_Zapisu(plik, errno));
}

}  // namespace

void Utworz_Folder_JPK(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec))
        throw Blad(Komunikat_Bledu_Zapisu(folder, ENOTDIR));
    // The return value is false for a folder that exists already, so the error code decides
    // instead.
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw Blad(Komunikat_Bledu_Zapisu(folder, ec.value()));
}

void Zacznij_Liste_Bledow_JPK(const std::filesystem::path& plik, std::string_view naglowek)
{
    // "w" truncates: the list of an earlier run is gone whatever happens next.
    Dopisz(plik, naglowek, "wb");
}

void Dopisz_Blad_Listy_JPK(const std::filesystem::path& plik, std::string_view linia)
{
    Dopisz(plik, linia, "ab");
}

std::optional<std::string> Czytaj_Liste_Bledow_JPK(const std::filesystem::path& folder, std::string_view nazwa_pliku)
{
    const auto plik = Znajdz_Plik(folder / std::string(nazwa_pliku));
    std::error_code ec;
    // A folder bearing the list's name counts as no list, not as an error.
    if (!plik || !std::filesystem::is_regular_file(*plik, ec))
        return std::nullopt;
    std::ifstream we(*plik, std::ios::binary);
    if (!we)
        throw Blad("Nie można odczytać pliku " + plik->string() + " ... !!!");
    std::ostringstream bajty;
    bajty << we.rdbuf();
    try {
        return platform::text::decode(bajty.str(), platform::text::CodePage::Windows1250);
    } catch (const platform::text::DecodeError& e) {
        // A list changed by hand may hold a byte the code page lacks: the window says so.
        throw Blad("Nie można odczytać pliku " + plik->string() + " ... !!!\r" + e.what());
    }
}

}  // namespace core
