// The print service (Drukuj_Raport) and the report layouts of the program folder. No database.
#include "core/modal_dialog.h"
#include "core/print_service.h"
#include "core/report_layouts.h"
#include "core/shared_state.h"
#include "message_script.h"
#include "platform/memtable/table.h"
#include "platform/os/program_folder.h"
#include "platform/report/preview_dialog.h"
#include "test_support.h"
#include "layout_guard.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
namespace mt = platform::memtable;

namespace {

// Each append_row lists its six values in the order of the columns: KONTO, NAZWA, POZIOM, RODZAJ,
// NUMUKL, REJFIN. A new column therefore needs a value at the same place in both rows. The caller
// owns the table and must keep it while a report uses it.
std::unique_ptr<mt::Table> Konta()
{
    auto t = std::make_unique<mt::Table>(std::vector<mt::Column>{mt::Column::text("KONTO", 25, "Konto"), mt::Column::text("NAZWA", 60, "Nazwa"),
                 mt::Column::text("POZIOM", 10), mt::Column::text("RODZAJ", 10), mt::Column::integer("NUMUKL"),
                 mt::Column::text("REJFIN", 10)});
    t->append_row({"130", "Rachunek bieżący", "1", "B", 0, "Z"});
    t->append_row({"401", "Zużycie materiałów i energii", "4", "B", 12, "N"});
    return t;
}

core::Stan_Wspolny Stan()
{
    core::Stan_Wspolny s;
    // The blanks around the name are deliberate: the tests expect "Urząd Testowy" without them, so
    // they prove that the firma parameter is trimmed.
    s.nzwskr = "  Urząd Testowy  ";
    s.Nazwa_Operatora = "Jan Nowak";
    return s;
}

// Four logo settings go through Parametry_Wydruku. An empty or blank one gives "", the Windows
// path C:\LOGO\herb.png loses its drive and lands at LOGO/herb.png under the program folder, and
// an absolute Unix path passes unchanged.
TEST(Drukuj_Raport, HandsOverFirmaOsobaAndTheMappedLogo)
{
    struct P {
        const char* logo;
        std::string oczekiwane;
    } przypadki[] = {
        {"", ""},
        {"   ", ""},
        {"C:\\LOGO\\herb.png", (platform::os::program_folder() / "LOGO" / "herb.png").string()},
        {"/usr/share/moxu/herb.png", "/usr/share/moxu/herb.png"},
    };
    for (const auto& p : przypadki) {
        // Each case starts from a fresh state, so the logo of one case cannot reach the next.
        auto s = Stan();
        s.logo = p.logo;
        const auto parametry = core::Parametry_Wydruku(s);
        EXPECT_EQ(parametry.at("firma"), "Urząd Testowy");
        EXPECT_EQ(parametry.at("osoba"), "Jan Nowak");
        EXPECT_EQ(parametry.at("logo"), p.oczekiwane) << p.logo;
    }
}

TEST(Drukuj_Raport, BothChartLayoutsPrintTheRowsFirmaAndOsoba)
{
    // The catcher is set up before the first print; the prints are then read back from it as text
    // instead of reaching a printer.
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("konrob"));
    tests::Skrypt skrypt;
    const auto konta = Konta();
    const auto& t = *konta;
    for (const char* szablon : {"konrob", "konrob1"}) {
        ASSERT_TRUE(core::Drukuj_Raport(Stan(), szablon, t)) << szablon;
        const std::string tekst = wydruki.Ostatni_Tekst();
        // rfind with position 0 can match only at the very start, so 0 means the text begins with
        // the firma. The line end straight after the name also shows that no blanks were left.
        EXPECT_EQ(tekst.rfind("Urząd Testowy\n", 0), 0u) << tekst;
        EXPECT_NE(tekst.find("Wykaz Kont Roboczych"), std::string::npos);
        EXPECT_NE(tekst.find("Rachunek bieżący"), std::string::npos);
        EXPECT_NE(tekst.find("Zużycie materiałów i energii"), std::string::npos);
        EXPECT_NE(tekst.find("Wydrukował: Jan Nowak"), std::string::npos);
    }
    // The prints are kept in the order of the loop: index 0 is konrob, which is landscape, and
    // index 1 is konrob1, which is portrait.
    EXPECT_EQ(wydruki.Wydruki()[0].orientacja, platform::report::Orientation::Landscape);
    EXPECT_EQ(wydruki.Wydruki()[1].orientacja, platform::report::Orientation::Portrait);
    // A faulty layout would be reported in a message box, so an empty script shows that both
    // prints went through without a complaint.
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST(Drukuj_Raport, OwnParametersJoinTheCommonOnes)
{
    const fs::path folder = tests::fresh_folder("wlasny");
    // Drukuj_Raport gets only a layout name and looks it up in raporty of the program folder, so
    // the test has to put its own layout there and remove it at the end.
    const fs::path szablon = platform::os::program_folder() / "raporty" / "test_wlasny.xml";
    fs::create_directories(szablon.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the print reads it.
    std::ofstream(szablon) << R"(<?xml version="1.0" encoding="UTF-8"?>
<report><header><line>{firma} {od}</line></header>
<columns><column field="KONTO" caption="Konto" width="25"/></columns></report>)";
    core::Wydruki_Do_Plikow wydruki(folder);
    // The header line "{firma} {od}" takes firma from the state and od from this call, which gives
    // "Urząd Testowy 2024-01-01".
    ASSERT_TRUE(core::Drukuj_Raport(Stan(), "test_wlasny", *Konta(), {{"od", "2024-01-01"}}));
    EXPECT_EQ(wydruki.Ostatni_Tekst().rfind("Urząd Testowy 2024-01-01\n", 0), 0u);
    fs::remove(szablon);
}

TEST(Drukuj_Raport, MissingOrFaultyLayoutIsShownAndNothingPrinted)
{
    const fs::path zly = platform::os::program_folder() / "raporty" / "test_zly.xml";
    fs::create_directories(zly.parent_path());
    // This layout exists and is well-formed XML, but its column asks for the field BRAK, which the
    // table from Konta() does not have.
    std::ofstream(zly) << R"(<?xml version="1.0" encoding="UTF-8"?>
<report><columns><column field="BRAK" caption="?" width="5"/></columns></report>)";
    core::Wydruki_Do_Plikow wydruki(tests::fresh_folder("brak"));
    tests::Skrypt skrypt;
    // Both failures must come back as false and not as an exception: first a layout with no file,
    // then one that does not fit the table.
    EXPECT_FALSE(core::Drukuj_Raport(Stan(), "nie_ma_takiego", *Konta()));
    EXPECT_FALSE(core::Drukuj_Raport(Stan(), "test_zly", *Konta()));
    EXPECT_TRUE(wydruki.Wydruki().empty());
    const auto teksty = skrypt.Teksty();
    // One box per failed call, in call order. The size is asserted because the next lines index
    // both texts.
    ASSERT_EQ(teksty.size(), 2u);
    EXPECT_EQ(teksty[0], "Brak szablonu wydruku --> raporty/nie_ma_takiego.xml");
    EXPECT_NE(teksty[1].find("test_zly.xml"), std::string::npos) << teksty[1];
    fs::remove(zly);
}

TEST(Raporty, ShippedLayoutsAreCopiedAndAdaptedOnesKept)
{
    const fs::path folder = tests::fresh_folder("program");
    fs::create_directories(folder / "raporty");
    // A single word instead of XML stands for a layout the user has changed. It must survive
    // Uzupelnij_Raporty byte for byte, while konrob.xml, absent from the folder, is copied in.
    std::ofstream(folder / "raporty" / "konrob1.xml") << "przystosowany";
    core::Uzupelnij_Raporty(folder);
    EXPECT_TRUE(fs::exists(folder / "raporty" / "konrob.xml"));
    std::ifstream in(folder / "raporty" / "konrob1.xml");
    std::string tresc((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(tresc, "przystosowany");
    // Every shipped layout loads.
    for (const auto& plik : fs::directory_iterator(core::Folder_Raportow_Instalacji()))
        if (plik.path().extension() == ".xml")
            EXPECT_NO_THROW(platform::report::Layout::load(plik.path())) << plik.path();
}

TEST(Okno_Podgladu, OpensOnTheReportAndCloses)
{
    const auto konta = Konta();
    const auto& t = *konta;
    const platform::report::Report raport(platform::report::Layout::load(core::Folder_Raportow_Instalacji() / "konrob.xml"),
                                          t, {{"firma", "Urząd"}, {"osoba", "Jan"}, {"logo", ""}});
    int okna = 0;
    // The handler receives the dialog in place of its modal loop, and the value it returns serves
    // as the dialog's result. Without it the test would wait for a user.
    core::Przechwytywanie_Okien przechwyc([&](QDialog& okno) {
        ++okna;
        auto* podglad = dynamic_cast<platform::report::PreviewDialog*>(&okno);
        EXPECT_NE(podglad, nullptr);
        // The handler returns an int, so the ASSERT macros, which return nothing, cannot be used
        // here; a plain check keeps the null pointer from being used below.
        if (!podglad)
            return int(QDialog::Rejected);
        okno.show();
        tests::Sprawdz_Uklad_Okna(&okno);
        EXPECT_EQ(okno.objectName(), "ReportPreview");
        EXPECT_GE(podglad->page_count(), 1);
        for (const char* p : {"print", "save", "nextPage", "close"})
            EXPECT_NE(okno.findChild<QPushButton*>(p), nullptr) << p;
        // The click runs the button's slot at once, so the window is already hidden on the next
        // line and its result can be read.
        okno.findChild<QPushButton*>("close")->click();
        EXPECT_FALSE(okno.isVisible());
        return okno.result();
    });
    core::Pokaz_Wydruk(raport, "konrob");
    // The checks above run only if a window opens, so this count also proves that they ran, and
    // ran once.
    EXPECT_EQ(okna, 1);
}

}  // namespace
