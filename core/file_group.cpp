/*
 * Collects writers and commits their temporary files together; whether that succeeds or throws
 * FileError, the group ends up empty.
 */
#include "core/file_group.h"

#include "core/routines.h"

namespace core {

namespace fs = std::filesystem;

Zapis_Grupy_Plikow::~Zapis_Grupy_Plikow() = default;

Zapis_Atomowy& Zapis_Grupy_Plikow::Dodaj(const fs::path& plik)
{
    // Held by unique_ptr, so a returned reference stays valid while later calls make the vector
    // grow.
    pliki_.push_back(std::make_unique<Zapis_Atomowy>(plik));
    return *pliki_.back();
}

void Zapis_Grupy_Plikow::Zatwierdz()
{
    std::vector<platform::os::AtomicFile*> grupa;
    for (const auto& p : pliki_)
        grupa.push_back(&p->Plik_Tymczasowy());
    try {
        platform::os::commit_atomically(grupa);
    } catch (const platform::os::FileError& e) {
        pliki_.clear();
        throw Blad(Komunikat_Bledu_Zapisu(e.file(), e.code().value()));
    }
    pliki_.clear();
}

}  // namespace core
