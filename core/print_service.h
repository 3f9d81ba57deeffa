#pragma once
// The one print service of MOXU: every printing window hands it the base name of its layout
// (raporty/<name>.xml of the program folder), its in-memory table and the parameters of its own;
// the service adds what every print carries (firma, osoba, logo) and opens the print preview,
// from which the operator prints or saves the report as PDF, HTML or text.
//
//   Drukuj_Raport(dm.Stan(), "konrob", lista.Tabela());
//
// Test mode: while a Wydruki_Do_Plikow object lives, no preview opens; each report is written to
// a file of its folder instead, and what was printed is recorded.
#include "platform/report/report.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace core {

struct Stan_Wspolny;

// firma = nzwskr, osoba = Nazwa_Operatora, logo = the logo file of FJ_BAZA as a path of this
// machine (a Windows path such as "C:\LOGO\herb.png" mapped into the program folder), each
// trimmed; an empty logo stays empty.
platform::report::Parameters Parametry_Wydruku(const Stan_Wspolny& stan);

// Loads the layout, fills it from the table's visible rows and shows the preview. A missing layout
// ("Brak szablonu wydruku --> raporty/<name>.xml"), a faulty one (its message names the file) or
// a failed rendering is shown, and nothing is printed. `wlasne` are the report's own parameters
// (they may also replace the common three). True when the report was shown.
bool Drukuj_Raport(const Stan_Wspolny& stan, std::string_view szablon, const platform::memtable::Table& dane,
                   const platform::report::Parameters& wlasne = {}, QWidget* rodzic = nullptr);

// Shows a report built elsewhere (a layout made in code) the same way; `nazwa` names it in
// the test mode's record.
void Pokaz_Wydruk(const platform::report::Report& raport, std::string_view nazwa, QWidget* rodzic = nullptr);

enum class Format_Wydruku { Tekst, Pdf, Html };

class Wydruki_Do_Plikow {
public:
    struct Wydruk {
        std::string szablon;                      // base name of the layout (or the name given)
        platform::report::Parameters parametry;
        platform::report::Orientation orientacja;
        int wiersze = 0;                          // rows of data printed
        std::filesystem::path plik;               // <folder>/<szablon>-<n>.<txt|pdf|html>
    };

    explicit Wydruki_Do_Plikow(std::filesystem::path folder, Format_Wydruku format = Format_Wydruku::Tekst);
    ~Wydruki_Do_Plikow();
    Wydruki_Do_Plikow(const Wydruki_Do_Plikow&) = delete;
    Wydruki_Do_Plikow& operator=(const Wydruki_Do_Plikow&) = delete;

    const std::vector<Wydruk>& Wydruki() const { return wydruki_; }
    // The text of the last report written (text format only).
    std::string Ostatni_Tekst() const;

private:
    friend void Pokaz_Wydruk(const platform::report::Report&, std::string_view, QWidget*);
    std::filesystem::path folder_;
    Format_Wydruku format_;
    std::vector<Wydruk> wydruki_;
    Wydruki_Do_Plikow* poprzednie_;
};

}  // namespace core
