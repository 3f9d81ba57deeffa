#pragma once
// The names of the archive copies a restore leaves in the database folder: an eight-digit stamp of
// the hour (two digits each of the year, the month, the day and the hour) with ".arj". The
// archiver adds to an archive that already exists, so a second restore within the same hour
// would replace the earlier copy inside it: every restore gets a name of its own instead.
#include <QDateTime>

#include <filesystem>
#include <string>

namespace admin_tool {

// "yyMMddHH" of the given local time: 2021-03-15 09:41 gives "21031509".
std::string Stempel_Archiwum(const QDateTime& czas);

// The first of <stamp>.arj, <stamp>_2.arj, <stamp>_3.arj, ... that names nothing in the folder.
std::string Nazwa_Archiwum(const std::filesystem::path& folder, const std::string& stempel);

}  // namespace admin_tool
