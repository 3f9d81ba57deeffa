#pragma once
// The report layouts of the program folder: raporty/<name>.xml, copied there from the
// installation on the first start and read at every print, so that a unit may adapt a layout
// without a new program.
#include <filesystem>
#include <string_view>

namespace core {

// The layouts shipped with the program: <program's folder>/raporty, else
// <program's folder>/../share/moxu/raporty, else (a program run from its build tree) the source
// tree's raporty. Empty when none of them exists.
std::filesystem::path Folder_Raportow_Instalacji();

// Copies every shipped layout that the program folder's raporty/ lacks (creating the folder), and
// the shipped description of the year opening (opis_otwarcia.txt, beside the layouts) into the
// program folder when it has none. Files already there are never overwritten: they may have been
// adapted. Errors are passed on.
void Uzupelnij_Raporty(const std::filesystem::path& folder_programu);

// <program folder>/raporty/<szablon>.xml ("konrob" -> .../raporty/konrob.xml), after
// Uzupelnij_Raporty.
std::filesystem::path Sciezka_Szablonu(std::string_view szablon, const std::filesystem::path& folder_programu);

}  // namespace core
