#pragma once
// Eksport_Dokumentow: the "PC" documents of the open journal's letter in the system month, dated
// within a range, written to the day's text file (yyyymmdd.TXT in the program folder) for a party
// outside the system: per document "description#amount#date" and CR LF, in Windows-1250.
//
// The file is written through a temporary file renamed over the day's file at the end, so a
// failure (a read error, an amount that does not fit) leaves the day's file as it was; when
// appending, the temporary file starts with the day's file's bytes.
#include "platform/db/db.h"
#include "platform/money/money.h"

#include <QDate>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registration {

struct Parametry_Eksportu {
    std::string litera;            // Typ_Dziennika: every leading account of the letter
    int miesiac = 0;               // Miesiac_Ksiegowy: the system month's tables
    std::string nazwa_miesiaca;    // its name, for the final message
    std::string obro;              // "T": no sounds
    std::filesystem::path folder;  // the program folder
    QDate dzisiaj;                 // names the file
    std::string od, do_;           // the date range, yyyy-mm-dd as typed (compared as texts)
    bool zerowanie = true;         // true: overwrite the day's file; false: append to it
};

// "20240402.TXT".
std::string Nazwa_Pliku_Eksportu(QDate dzien);

// The record of one document: OPIS1 without its padding, each "#" a blank, cut to 100; the amount
// with "," as the separator (none: "0"), refused with the codec's message when longer than 13;
// DOKDAT as yyyy-mm-dd. `plik` names the file in the refusal.
std::string Rekord_Eksportu(std::string_view opis1, const std::optional<platform::Money>& kwota, QDate dokdat,
                            const std::filesystem::path& plik);

// The final message.
std::string Komunikat_Konca_Eksportu(std::string_view nazwa_miesiaca, std::string_view plik);

// A date field of the window: every check that fails, in the order year, month, day (the day's
// limit of February follows the accounting year `rok_ksiegowy`, two digits).
std::vector<std::string> Sprawdz_Pole_Daty(std::string_view tekst, int rok_ksiegowy);

struct Rezultat_Eksportu {
    bool zapisany = false;
    int dokumenty = 0;       // records written by this run
    std::string komunikat;   // what was shown
};

class Eksport_Dokumentow {
public:
    Eksport_Dokumentow(platform::db::Database& baza, Parametry_Eksportu parametry);

    // The whole run: status texts through `status`, the bar through `pasek` (one step per
    // document read, then 100), the final message or the failure shown.
    Rezultat_Eksportu Eksportuj(const std::function<void(const std::string&)>& status = {},
                                const std::function<void(int)>& pasek = {});

    std::filesystem::path Plik() const;

private:
    platform::db::Database& baza_;
    Parametry_Eksportu p_;
};

}  // namespace registration
