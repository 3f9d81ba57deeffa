/*
 * Gathers the labels of the RB prints from two sources: the xml.ini settings, read again on each
 * call, and the shared state with its setup settings, used as it stands in memory. The overload
 * without a folder passes on the program folder, so both give the same set of keys.
 */
#include "budget_expenditures/rb_header.h"

#include "core/routines.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"

namespace budget_expenditures {

namespace text = platform::text;

platform::report::Parameters Naglowek_RB(const core::Stan_Wspolny& stan, const std::filesystem::path& folder)
{
    const core::Ustawienia_XML xml = core::Czytaj_XML_Ini(folder);
    const core::Ustawienia_Setup& s = stan.Setup;
    return {
        {"wk", text::trim(xml.wk)},
        {"pk", text::trim(xml.pk)},
        {"gk", text::trim(xml.gk)},
        {"gt", text::trim(xml.gt)},
        {"nzw1", text::trim(stan.nzwpe1.str())},
        {"nzw2", text::trim(stan.nzwpe2.str())},
        {"adr1", text::trim(stan.adr1.str())},
        {"adr2", text::trim(stan.adr2.str())},
        {"regon", text::trim(stan.regon.str())},
        {"adrz1", text::trim(s.adrz1)},
        {"adrz2", text::trim(s.adrz2)},
        {"adrz3", text::trim(s.adrz3)},
        {"dan1", text::trim(s.dane1)},
        {"dan2", text::trim(s.dane2)},
        {"dan3", text::trim(s.dane3)},
    };
}

platform::report::Parameters Naglowek_RB(const core::Stan_Wspolny& stan)
{
    return Naglowek_RB(stan, platform::os::program_folder());
}

std::string Data_Max(const core::Stan_Wspolny& stan)
{
    const int miesiac = stan.Miesiac_Ksiegowy;
    // Rok_Ksiegowy counts from 2000 and has to stay within 0..99, since the text puts a fixed 20
    // before its two digits: year 24, month 2 gives 29/02/2024.
    return std::to_string(core::Dni_Miesiaca(2000 + stan.Rok_Ksiegowy, miesiac)) + "/" + core::Dwie_Cyfry(miesiac) +
           "/20" + core::Dwie_Cyfry(stan.Rok_Ksiegowy);
}

}  // namespace budget_expenditures
