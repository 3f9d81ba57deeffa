#pragma once
// The files of one run written all or none (the bank statement files of a month, one per bank
// account): each file goes into a temporary file in its target's folder; Zatwierdz() hands them to
// the platform's group commit (platform::os::commit_atomically), which checks that every target is
// absent or a plain file and only then renames them into place. A failure before the renames
// removes every temporary file and leaves the targets as they were; a failing rename puts back the
// files already renamed. Failures throw Blad naming the file and the reason.
#include "core/ini_file.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace core {

class Zapis_Grupy_Plikow {
public:
    Zapis_Grupy_Plikow() = default;
    ~Zapis_Grupy_Plikow();
    Zapis_Grupy_Plikow(const Zapis_Grupy_Plikow&) = delete;
    Zapis_Grupy_Plikow& operator=(const Zapis_Grupy_Plikow&) = delete;

    // Starts the next file of the group; its bytes go through the returned writer.
    Zapis_Atomowy& Dodaj(const std::filesystem::path& plik);
    // Renames every file of the group into place, or none.
    void Zatwierdz();

    std::size_t Ile() const { return pliki_.size(); }

private:
    std::vector<std::unique_ptr<Zapis_Atomowy>> pliki_;
};

}  // namespace core
