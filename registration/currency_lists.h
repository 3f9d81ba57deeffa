#pragma once
// The currency list and the rate list of the registration: "WALUTA.TXT" (one currency per line,
// its code in the first three characters) and "KURS.TXT" (rates, the first line the default) from
// the program folder, text files kept by hand: UTF-8 when valid, else Windows-1250 (core/text_file.h).
#include <filesystem>
#include <string>
#include <vector>

namespace registration {

struct Listy_Walut {
    std::vector<std::string> waluty;  // lines of WALUTA.TXT, in file order
    std::vector<std::string> kursy;   // lines of KURS.TXT
};

// A file that is missing or unreadable gives an empty list. The names are
// found without regard to letter case.
Listy_Walut Czytaj_Listy_Walut(const std::filesystem::path& folder);

}  // namespace registration
