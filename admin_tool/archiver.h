#pragma once
// The archiver of the backup copies (ARJ). Its path is the key arj of the section Programy of
// setup.ini in Sturno's program folder, read each time it is to start; a missing or empty key
// means where Debian's arj package installs it. It is started only by an absolute path to an
// executable file, with an argument list (never a shell, never looked for in the working folder or
// on the search path), and waited for while the window keeps repainting.
#include "platform/os/outside_program.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace admin_tool {

inline constexpr std::string_view Klucz_Archiwizatora = "arj";
inline constexpr std::string_view Domyslny_Archiwizator = "/usr/bin/arj";
inline constexpr std::string_view Komunikat_Brak_Archiwizatora =
    "Nie można uruchomić programu ARJ (setup.ini [Programy], klucz arj) ... !!!";

class Archiwizator {
public:
    explicit Archiwizator(std::filesystem::path folder_programu) : folder_programu_(std::move(folder_programu)) {}

    // The program as setup.ini names it now (the default when the key is missing or empty).
    std::filesystem::path Program() const;

    // Adds `plik` of the working folder to the archive `archiwum` there ("a -i"). None when the
    // program may not start (Komunikat_Brak_Archiwizatora is the caller's to show).
    std::optional<platform::os::Program_Result> Dodaj(const std::filesystem::path& folder, const std::string& archiwum,
                                                      const std::string& plik) const;
    // Extracts every file of the archive into `folder`, without their stored folders ("e -y -i").
    std::optional<platform::os::Program_Result> Rozpakuj(const std::filesystem::path& archiwum,
                                                         const std::filesystem::path& folder) const;

private:
    std::optional<platform::os::Program_Result> Uruchom(const std::vector<std::string>& argumenty,
                                                        const std::filesystem::path& folder) const;
    std::filesystem::path folder_programu_;
};

}  // namespace admin_tool
