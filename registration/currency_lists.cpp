#include "registration/currency_lists.h"

#include "platform/text/text.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace registration {

namespace fs = std::filesystem;
namespace text = platform::text;

namespace {

std::optional<fs::path> Znajdz(const fs::path& folder, const std::string& nazwa)
{
    std::error_code ec;
    for (const auto& w : fs::directory_iterator(folder, ec))
        if (w.is_regular_file(ec) && text::equal_ignoring_case(w.path().filename().string(), nazwa))
            return w.path();
    return std::nullopt;
}

std::vector<std::string> Linie(const fs::path& folder, const std::string& nazwa)
{
    std::vector<std::string> linie;
    const auto plik = Znajdz(folder, nazwa);
    if (!plik)
        return linie;
    std::ifstream we(*plik, std::ios::binary);
    std::ostringstream bajty;
    bajty << we.rdbuf();
    std::string tresc;
    try {
        tresc = text::decode(bajty.str(), text::CodePage::Windows1250);
    } catch (const text::DecodeError&) {
        return linie;
    }
    std::size_t od = 0;
    while (od < tresc.size()) {
        std::size_t koniec = tresc.find('\n', od);
        if (koniec == std::string::npos)
            koniec = tresc.size();
        std::string linia = tresc.substr(od, koniec - od);
        if (!linia.empty() && linia.back() == '\r')
            linia.pop_back();
        linie.push_back(std::move(linia));
        od = koniec + 1;
    }
    return linie;
}

}  // namespace

Listy_Walut Czytaj_Listy_Walut(const fs::path& folder)
{
    return {Linie(folder, "WALUTA.TXT"), Linie(folder, "KURS.TXT")};
}

}  // namespace registration
