#pragma once
// The activity log: one line in Log.txt of the program folder for every program start and end and
// for every addition, change and deletion in the dictionaries. The main window creates the one
// writer of the run, Log_Programu; the log viewer (TForm98) shows the file.
//
// A line, in Windows-1250 and ended by CR LF:
//   2024-03-05 09:05:07  Usunięcie konta [130] w Wykazie Struktur (uzytkownik: jkowal --> Jan Nowak)
// (the time is left out at exactly midnight, as the log files made over the years show it).
#include <QDateTime>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace core {

// The file name the program writes; the viewer finds it without regard to case.
inline constexpr std::string_view Nazwa_Pliku_Logu = "Log.txt";

// <program folder>/Log.txt.
std::filesystem::path Sciezka_Logu();

class TPlikRejestrowania {
public:
    // Where the operator's name comes from at each line (the shared state's Nazwa_Operatora):
    // the writer lives from the main window's creation, before and after operators change.
    using Zrodlo_Operatora = std::function<std::string()>;
    using Zegar = std::function<QDateTime()>;

    // uzytkownik: the login name of the system's user, read once (at most 256 characters kept);
    // zegar: the current moment. Tests give both.
    TPlikRejestrowania(std::filesystem::path nazwaPliku, Zrodlo_Operatora nazwa_operatora,
                       std::string uzytkownik = Uzytkownik_Systemu(), Zegar zegar = &QDateTime::currentDateTime);

    // Appends one line, creating the file when missing. A file that cannot be opened or written
    // throws std::system_error; the caller shows it (and a start or end of the program goes on).
    void Dopisz(std::string_view tekst) const;

    // The line Dopisz writes, as UTF-8 without the line end.
    std::string Linia(std::string_view tekst) const;

    static std::string Uzytkownik_Systemu();

    std::filesystem::path nazwaPliku;
    std::string uzytkownik;

private:
    Zrodlo_Operatora nazwa_operatora_;
    Zegar zegar_;
};

}  // namespace core
