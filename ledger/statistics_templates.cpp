/*
 * Puts a statement's amounts into a Word or Excel template, finding each place by the position's
 * number in brackets, and saves the result as a new file. Old formats are refused first; then the
 * template is loaded, filled and saved inside one try block. A failure there ends in a message and
 * an empty result, so the desktop opens a copy only after its save has returned.
 */
#include "ledger/statistics_templates.h"

#include "core/export_file.h"
#include "core/message_service.h"
#include "core/routines.h"
#include "platform/os/desktop_open.h"
#include "platform/template/spreadsheet_template.h"
#include "platform/template/word_template.h"
#include "platform/text/text.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>

namespace ledger {
namespace {

namespace fs = std::filesystem;

}  // namespace

// Three digits are the least width, not a limit: 7 gives "[007]" and 1234 gives "[1234]". The
// longest 64-bit number takes 20 characters, so with brackets and terminator 23 of the 32 bytes
// are enough.
std::string Znacznik_Pozycji(std::int64_t lp)
{
    char b[32];
    std::snprintf(b, sizeof b, "[%03lld]", static_cast<long long>(lp));
    return b;
}

std::string Komunikat_Blednego_Szablonu(const std::string& nazwa, const std::string& powod)
{
    return "Nie można odczytać szablonu " + nazwa + ": " + powod + " ... !!!";
}

std::optional<fs::path> Wypelnij_Szablon_Zestawienia(const fs::path& szablon, bool word,
                                                     std::vector<Wartosc_Pozycji> wartosci)
{
    const std::string nazwa = szablon.filename().string();
    // Lower-cased so that "RAPORT.XLS" is caught too. Only the old format of the chosen kind is
    // refused here; any other extension goes on to the template class.
    const std::string rozszerzenie = platform::text::lower(szablon.extension().string());
    if (rozszerzenie == (word ? ".doc" : ".xls")) {
        core::Pokaz_Blad(word ? "Szablon " + nazwa + " ma stary format .doc, zapisz go w edytorze tekstu jako .docx ... !!!"
                              : "Szablon " + nazwa +
                                    " ma stary format .xls, zapisz go w arkuszu kalkulacyjnym jako .xlsx ... !!!");
        return std::nullopt;
    }
    // Sorting makes the messages about missing placeholders come in LP order; equal numbers keep
    // the order they were given in.
    std::stable_sort(wartosci.begin(), wartosci.end(),
                     [](const Wartosc_Pozycji& a, const Wartosc_Pozycji& b) { return a.lp < b.lp; });
    fs::path kopia;
    try {
        if (word) {
            platform::templ::Word_Template t(szablon);
            for (const Wartosc_Pozycji& w : wartosci)
                t.replace(Znacznik_Pozycji(w.lp), w.kwota.display());
            kopia = core::Nowy_Plik_Eksportu(szablon.stem().string(), QDateTime::currentDateTime(), ".docx");
            t.save(kopia);
        } else {
            platform::templ::Spreadsheet_Template t(szablon);
            for (const Wartosc_Pozycji& w : wartosci) {
                const std::string znacznik = Znacznik_Pozycji(w.lp);
                // A missing placeholder is reported and the loop goes on, so the copy is still
                // written with the remaining amounts. The document branch above reports no missing
                // placeholder.
                if (!t.set_number(znacznik, core::Liczba_Z_Kropka(w.kwota)))
                    core::Pokaz_Informacje("Brak pola " + znacznik + " w pliku Excel-a");
            }
            kopia = core::Nowy_Plik_Eksportu(szablon.stem().string(), QDateTime::currentDateTime(), ".xlsx");
            t.save(kopia);
        }
    } catch (const platform::templ::Template_Error& e) {
        // The reason names the file already; the message names the template as chosen.
        std::string powod = e.what();
        const std::string przedrostek = szablon.string() + ": ";
        // Searching from position 0 matches only at the very start, so the same path later in the
        // text is left alone.
        if (powod.rfind(przedrostek, 0) == 0)
            powod = powod.substr(przedrostek.size());
        core::Pokaz_Blad(Komunikat_Blednego_Szablonu(nazwa, powod));
        return std::nullopt;
    } catch (const std::exception& e) {
        core::Pokaz_Blad(Komunikat_Blednego_Szablonu(nazwa, e.what()));
        return std::nullopt;
    }
    platform::os::open_with_desktop(kopia);
    return kopia;
}

}  // namespace ledger
