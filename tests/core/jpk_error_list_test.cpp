// The JPK error lists: written in Windows-1250 with CR LF, read back under any case of their
// name, and a list whose bytes the code page lacks refused with a message naming it.
#include "core/jpk_error_list.h"
#include "core/routines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path sciezka = fs::temp_directory_path() / ("moxu_jpk_errors_" + std::to_string(::getpid()));
    Folder() { fs::create_directories(sciezka); }
    ~Folder() { fs::remove_all(sciezka); }
};

TEST(Lista_Bledow_JPK, WrittenAndReadBackUnderAnyCaseOfItsName)
{
    Folder f;
    EXPECT_FALSE(core::Czytaj_Liste_Bledow_JPK(f.sciezka, "JPK_VAT.TXT").has_value());
    core::Zacznij_Liste_Bledow_JPK(f.sciezka / "JPK_VAT.TXT", "Błędy pliku JPK_VAT");
    core::Dopisz_Blad_Listy_JPK(f.sciezka / "JPK_VAT.TXT", "Dokument FV 1: brak NIP-u");
    EXPECT_EQ(core::Czytaj_Liste_Bledow_JPK(f.sciezka, "jpk_vat.txt"),
              std::optional<std::string>("Błędy pliku JPK_VAT\r\nDokument FV 1: brak NIP-u\r\n"));
}

TEST(Lista_Bledow_JPK, AByteTheCodePageLacksIsRefusedNamingTheFile)
{
    Folder f;
    std::ofstream(f.sciezka / "JPK_VAT.TXT", std::ios::binary) << "L\x81sta";
    try {
        core::Czytaj_Liste_Bledow_JPK(f.sciezka, "JPK_VAT.TXT");
        FAIL() << "no error";
    } catch (const core::Blad& e) {
        EXPECT_NE(std::string(e.what()).find((f.sciezka / "JPK_VAT.TXT").string()), std::string::npos) << e.what();
    }
}

}  // namespace
