#pragma once
// Eksport_Miesiaca: one month of the books written to the five exchange files another database
// reads back (core/exchange_records.h): the month's documents (EX<mm>D.TXT) and entry lines
// (EX<mm>Z.TXT), the contractors (ROZR.TXT), the opening balance (BO.TXT) and the chart of
// accounts (ZPLK.TXT), in the program folder.
//
// The five reads run in the caller's transaction, which the export panel starts as a read-only
// snapshot: the files show one committed state, so no entry reaches the entry file without its
// document or the other way round. The records stream from the cursors through the codec into
// temporary files; the five files replace the earlier ones together, only when every one of them is
// complete. A refused value (a number, amount or date too long for its field), a query error or a
// write error leaves every earlier file byte-identical. The export changes nothing in the database.
#include "admin_tool/operation_runner.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {
class Transaction;
}

namespace admin_tool {

class Eksport_Miesiaca {
public:
    // folder: where the files go (the program folder); miesiac 1..12 (core::Blad otherwise);
    // rok: the calendar year of the export, which dates an opening-balance item without a due
    // date (31 December of it).
    Eksport_Miesiaca(std::filesystem::path folder, int miesiac, int rok);

    // The five files in the order they are written.
    const std::vector<std::filesystem::path>& Pliki() const { return pliki_; }

    // Reads the five tables in the caller's transaction and writes the files, reporting the status
    // text and the bar position of each file through postep.
    void Wykonaj(platform::db::Transaction& tr, Postep_Operacji& postep) const;

    // Tests only: called with the file's index (0..4) once its query has been opened.
    std::function<void(std::size_t)> Po_Zapytaniu;

    // "Export Danych za  [Marzec 2025]  zakończony pomyślnie ...." and the files' paths.
    static std::string Komunikat_Konca(int miesiac, std::string_view rok, const std::vector<std::filesystem::path>& pliki);

private:
    std::filesystem::path folder_;
    int miesiac_;
    int rok_;
    std::vector<std::filesystem::path> pliki_;
};

}  // namespace admin_tool
