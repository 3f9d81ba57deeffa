#include "core/file_group.h"

#include "core/routines.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace core {

namespace fs = std::filesystem;

Zapis_Grupy_Plikow::~Zapis_Grupy_Plikow() = default;

Zapis_Atomowy& Zapis_Grupy_Plikow::Dodaj(const fs::path& plik)
{
    pliki_.push_back(std::make_unique<Zapis_Atomowy>(plik));
    return *pliki_.back();
}

void Zapis_Grupy_Plikow::Zatwierdz()
{
    for (const auto& p : pliki_) {
        std::error_code ec;
        const auto stan = fs::symlink_status(p->Plik(), ec);
        if (!ec && fs::exists(stan) && !fs::is_regular_file(stan))
            throw Blad(Komunikat_Bledu_Zapisu(p->Plik(), EISDIR));
    }
    // The earlier version of each target is kept under a second name (a hard link) until every
    // rename succeeded, so a failing rename can put the group back as it was.
    struct Kopia {
        fs::path plik;
        fs::path zapas;  // empty: the target did not exist
    };
    std::vector<Kopia> zrobione;
    auto wycofaj = [&] {
        for (auto it = zrobione.rbegin(); it != zrobione.rend(); ++it) {
            std::error_code ec;
            if (it->zapas.empty())
                fs::remove(it->plik, ec);
            else
                fs::rename(it->zapas, it->plik, ec);
        }
    };
    try {
        for (const auto& p : pliki_) {
            Kopia k{p->Plik(), {}};
            std::error_code ec;
            if (fs::exists(p->Plik(), ec)) {
                k.zapas = p->Plik();
                k.zapas += ".moxu-zapas";
                fs::remove(k.zapas, ec);
                if (::link(p->Plik().c_str(), k.zapas.c_str()) != 0)
                    throw Blad(Komunikat_Bledu_Zapisu(p->Plik(), errno));
            }
            zrobione.push_back(k);
            try {
                p->Zatwierdz();
            } catch (...) {
                std::error_code ec2;
                if (!k.zapas.empty())
                    fs::remove(k.zapas, ec2);
                zrobione.pop_back();
                throw;
            }
        }
    } catch (...) {
        wycofaj();
        pliki_.clear();
        throw;
    }
    for (const Kopia& k : zrobione) {
        std::error_code ec;
        if (!k.zapas.empty())
            fs::remove(k.zapas, ec);
    }
    pliki_.clear();
}

}  // namespace core
