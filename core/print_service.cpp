/*
 * Fills report layouts with a table and parameters, then shows the result in a preview or writes
 * it to a file. Both routes meet in Pokaz_Wydruk, where a file-scope pointer to the innermost live
 * recorder decides between them. Recorders chain through the pointer they replaced, so they must
 * be destroyed in reverse order of creation.
 */
#include "core/print_service.h"

#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "core/report_layouts.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "platform/os/program_folder.h"
#include "platform/report/preview_dialog.h"
#include "platform/text/text.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
namespace rep = platform::report;

namespace core {
namespace {

Wydruki_Do_Plikow* do_plikow = nullptr;

}  // namespace

rep::Parameters Parametry_Wydruku(const Stan_Wspolny& stan)
{
    const std::string logo = platform::text::trim(stan.logo.str());
    return {
        {"firma", platform::text::trim(stan.nzwskr.str())},
        {"osoba", platform::text::trim(stan.Nazwa_Operatora)},
        {"logo", logo.empty() ? std::string() : Mapuj_Sciezke(logo, platform::os::program_folder())},
    };
}

bool Drukuj_Raport(const Stan_Wspolny& stan, std::string_view szablon, const platform::memtable::Table& dane,
                   const rep::Parameters& wlasne, QWidget* rodzic)
{
    // Loading, filling and showing, file writing included, share this handler, so a std::exception
    // from any of them ends in the error box and false.
    try {
        const rep::Layout uklad = rep::Layout::load(Sciezka_Szablonu(szablon, platform::os::program_folder()));
        rep::Parameters parametry = Parametry_Wydruku(stan);
        // Own parameters are copied last, so one named "firma" replaces the common value.
        for (const auto& [nazwa, wartosc] : wlasne)
            parametry[nazwa] = wartosc;
        const rep::Report raport(uklad, dane, std::move(parametry));
        Pokaz_Wydruk(raport, szablon, rodzic);
        return true;
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
        return false;
    }
}

void Pokaz_Wydruk(const rep::Report& raport, std::string_view nazwa, QWidget* rodzic)
{
    if (auto* p = do_plikow) {
        const char* rozszerzenie = p->format_ == Format_Wydruku::Tekst ? ".txt"
                                   : p->format_ == Format_Wydruku::Pdf ? ".pdf"
                                                                       : ".html";
        // The number counts all prints of this recorder, not those of one name: "konrob-1.txt" may
        // be followed by "bilans-2.txt".
        const fs::path plik =
            p->folder_ / (std::string(nazwa) + "-" + std::to_string(p->wydruki_.size() + 1) + rozszerzenie);
        switch (p->format_) {
        case Format_Wydruku::Tekst: raport.write_text(plik); break;
        case Format_Wydruku::Pdf: raport.write_pdf(plik); break;
        case Format_Wydruku::Html: raport.write_html(plik); break;
        }
        // Recorded after the write, so a write that throws leaves no entry and its number is used
        // again.
        p->wydruki_.push_back({std::string(nazwa), raport.parameters(), raport.layout().orientation,
                               raport.row_count(), plik});
        return;
    }
    rep::PreviewDialog podglad(raport, rodzic);
    Pokaz_Modalnie(podglad);
}

Wydruki_Do_Plikow::Wydruki_Do_Plikow(fs::path folder, Format_Wydruku format)
    : folder_(std::move(folder)), format_(format), poprzednie_(do_plikow)
{
    // This comes before the pointer is set: if it throws, no destructor runs to reset the pointer.
    fs::create_directories(folder_);
    do_plikow = this;
}

Wydruki_Do_Plikow::~Wydruki_Do_Plikow()
{
    do_plikow = poprzednie_;
}

std::string Wydruki_Do_Plikow::Ostatni_Tekst() const
{
    if (wydruki_.empty())
        return {};
    std::ifstream in(wydruki_.back().plik, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace core
