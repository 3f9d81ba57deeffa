#pragma once
// Where the program's support is reached: the e-mail address and the web address, read from
// setup.ini [Ogolne] keys kontakt_email and www. Neither key is written when the file is
// created; a missing key (or file) reads empty, and an empty address is offered nowhere.
#include <filesystem>
#include <string>

namespace core {

struct Dane_Kontaktowe {
    std::string email;
    std::string www;
};

// Both values trimmed. A file that cannot be read throws core::Blad.
Dane_Kontaktowe Czytaj_Dane_Kontaktowe(const std::filesystem::path& folder);

}  // namespace core
