#include "registration/currency_lists.h"

#include "core/text_file.h"

namespace registration {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Linie(const fs::path& folder, const char* nazwa)
{
    try {
        if (auto linie = core::Czytaj_Plik_Tekstowy(folder / nazwa))
            return std::move(*linie);
    } catch (const std::exception&) {
        // An unreadable list offers nothing, as a missing one.
    }
    return {};
}

}  // namespace

Listy_Walut Czytaj_Listy_Walut(const fs::path& folder)
{
    return {Linie(folder, "WALUTA.TXT"), Linie(folder, "KURS.TXT")};
}

}  // namespace registration
