#include "admin_tool/archive_name.h"

namespace fs = std::filesystem;

namespace admin_tool {

std::string Stempel_Archiwum(const QDateTime& czas)
{
    return czas.toString("yyMMddHH").toStdString();
}

std::string Nazwa_Archiwum(const fs::path& folder, const std::string& stempel)
{
    std::string nazwa = stempel + ".arj";
    for (int n = 2;; ++n) {
        std::error_code ec;
        // A name taken by anything (a file, a folder, a dangling link) is passed over.
        if (!fs::exists(fs::symlink_status(folder / nazwa, ec)))
            return nazwa;
        nazwa = stempel + "_" + std::to_string(n) + ".arj";
    }
}

}  // namespace admin_tool
