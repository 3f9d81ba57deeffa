// Templates handed over by users (.xlsx workbooks, .docx documents): any bytes are read and filled
// or refused with Template_Error; the filled copy is written and the reader never crashes.
#include "fuzz_folder.h"
#include "platform/template/spreadsheet_template.h"
#include "platform/template/word_template.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto szablon = fuzz::Zapisz("SZABLON", std::string_view(reinterpret_cast<const char*>(data), size));
    const auto kopia = fuzz::Folder() / "KOPIA";
    try {
        platform::templ::Spreadsheet_Template t(szablon);
        t.set_number("[001]", "-1250.5");
        t.save(kopia);
    } catch (const platform::templ::Template_Error&) {
    }
    try {
        platform::templ::Word_Template t(szablon);
        t.replace("[001]", "1 250,50");
        t.save(kopia);
    } catch (const platform::templ::Template_Error&) {
    }
    return 0;
}
