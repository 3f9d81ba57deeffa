#pragma once
// The folder of a fuzz target's files: one per process (several targets run at once), made on
// first use, the program folder of the readers that default to it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

inline const std::filesystem::path& Folder()
{
    static const std::filesystem::path f = [] {
        auto p = std::filesystem::temp_directory_path() / ("moxu-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        ::setenv("MOXU_HOME", p.c_str(), 1);
        return p;
    }();
    return f;
}

// Writes the bytes as the named file of the folder, replacing what was there.
inline std::filesystem::path Zapisz(std::string_view nazwa, std::string_view bajty)
{
    const auto plik = Folder() / std::string(nazwa);
    std::ofstream f(plik, std::ios::binary | std::ios::trunc);
    f.write(bajty.data(), std::streamsize(bajty.size()));
    if (!f.flush())
        std::abort();
    return plik;
}

}  // namespace fuzz
