// The JPK markings of a document: the code table of each JPK_V7M variant, the pre-ticking and the
// "O&K" rewrite of the markings logic (pure), and the windows TForm101 and TForm103 offscreen.
#include "core/message_service.h"
#include "core/modal_dialog.h"
#include "layout_guard.h"
#include "message_script.h"
#include "platform/text/text.h"
#include "vat/document_markings.h"
#include "vat/jpk_markings_window.h"
#include "window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace txt = platform::text;

namespace {

using Kody = std::vector<std::string>;

Kody Kody_Wariantu(int wariant)
{
    Kody k;
    for (const auto& m : vat::Kody_Oznaczen_JPK(wariant))
        k.emplace_back(m.kod);
    return k;
}

Kody GTU(int od, int do_)
{
    Kody k;
    for (int i = od; i <= do_; ++i)
        k.push_back((i < 10 ? "GTU_0" : "GTU_") + std::to_string(i));
    return k;
}

// Joins two code lists in order. The operands are standard library types, so argument-dependent
// lookup does not find this operator; it works for code inside this namespace. The left list is
// taken by value and extended.
Kody operator+(Kody a, const Kody& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Makes one flag per code of the variant, in table order, which is the form Zapisz takes. A code
// the variant does not have is dropped silently, so a misspelt code in a case shows up later as a
// missing marking.
std::vector<bool> Flagi(int wariant, const Kody& zaznaczone)
{
    std::vector<bool> f;
    for (const auto& m : vat::Kody_Oznaczen_JPK(wariant))
        f.push_back(std::find(zaznaczone.begin(), zaznaczone.end(), std::string(m.kod)) != zaznaczone.end());
    return f;
}

// The reverse of Flagi. Flag i belongs to entry i of the variant's table, so the flags must not be
// longer than that table.
Kody Zaznaczone(int wariant, const std::vector<bool>& flagi)
{
    Kody k;
    const auto& kody = vat::Kody_Oznaczen_JPK(wariant);
    for (std::size_t i = 0; i < flagi.size(); ++i)
        if (flagi[i])
            k.emplace_back(kody[i].kod);
    return k;
}

// A currency description of exactly 100 characters: 6 for the rate, 89 blanks, and 5 for the tail,
// which sits at places 96 to 100.
const std::string Waluta = "4,2345" + std::string(89, ' ') + "0EUR$";

// ---- Code table ---------------------------------------------------------------------------------

TEST(Kody_Oznaczen, EachVariantListsItsCodesInOrder)
{
    // Ten codes common to both variants. Variant 4 has 13 + 2 + 10 + 1 = 26 codes, variant 5 has
    // 13 + 2 + 10 + 2 = 27. The order matters because box numbers and flags are positions in this
    // table.
    const Kody wspolne = {"TP", "TT_WNT", "TT_D", "MR_T", "MR_UZ", "I_42", "I_63", "B_SPV", "B_SPV_DOSTAWA",
                          "B_MPV_PROWIZJA"};
    EXPECT_EQ(Kody_Wariantu(4), (GTU(1, 13) + Kody{"SW", "EE"} + wspolne + Kody{"MPP"}));
    EXPECT_EQ(Kody_Wariantu(5), (GTU(1, 13) + Kody{"WSTO_EE", "IED"} + wspolne + Kody{"KorektaPodstawy", "IMP"}));
    EXPECT_TRUE(Kody_Wariantu(1).empty());
    for (int wariant : {4, 5}) {
        const auto& kody = vat::Kody_Oznaczen_JPK(wariant);
        for (std::size_t i = 0; i < kody.size(); ++i) {
            EXPECT_EQ(kody[i].lewy_panel, i < 13) << kody[i].kod;
            if (!(wariant == 5 && i == 25))
                EXPECT_EQ(kody[i].napis, kody[i].kod);
        }
    }
    // Index 25 is KorektaPodstawy, the one caption that differs from its code. The blank at its
    // end is part of the comparison.
    EXPECT_EQ(vat::Kody_Oznaczen_JPK(5)[25].napis, "KorektaPodstawyOpodt ");
}

// ---- Pre-ticking --------------------------------------------------------------------------------

TEST(Oznaczenia_Dokumentu, PreTicksWholeItemsOfItsOwnVariant)
{
    // The cases show what counts as a whole item: B_SPV_DOSTAWA does not tick B_SPV, a GTU_1 cut
    // off at the end ticks nothing, codes without an opening bracket are ignored, and codes of the
    // other variant are passed over.
    struct P {
        std::string tekst;
        Kody v4, v5;
    } przypadki[] = {
        {"2022-03-15 [GTU_06,TP,]", {"GTU_06", "TP"}, {"GTU_06", "TP"}},
        {"2022-03-15 [B_SPV_DOSTAWA,]", {"B_SPV_DOSTAWA"}, {"B_SPV_DOSTAWA"}},
        {"2022-03-15 [WSTO_EE,IED,]", {}, {"WSTO_EE", "IED"}},
        {"[SW,EE,MPP,]", {"SW", "EE", "MPP"}, {}},
        {"2022-03-15 [KorektaPodstawy,IMP,]", {}, {"KorektaPodstawy", "IMP"}},
        {"   2022-03-15 [TP,]", {"TP"}, {"TP"}},
        {"2022-03-15 GTU_06, TP", {}, {}},
        {"[GTU_01,GTU_1", {"GTU_01"}, {"GTU_01"}},
        {"4,2345" + std::string(5, ' ') + txt::pad("[GTU_06,]", 84) + "0EUR$", {"GTU_06"}, {"GTU_06"}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        EXPECT_EQ(Zaznaczone(4, vat::Oznaczenia_Dokumentu(4, core::Drugi_Opis(p.tekst)).Zaznacz_Oznaczenia()), p.v4);
        EXPECT_EQ(Zaznaczone(5, vat::Oznaczenia_Dokumentu(5, core::Drugi_Opis(p.tekst)).Zaznacz_Oznaczenia()), p.v5);
    }
}

// ---- "O&K" ----------------------------------------------------------------------------------------

TEST(Oznaczenia_Dokumentu, OkWritesWholeCodesKeepsOtherOwnersAndNamesWhatIsLeftOut)
{
    const Kody wszystkie_5 = Kody_Wariantu(5);
    // Starts at index 12, so it holds GTU_13 and the 14 codes behind it. TP among them would still
    // fit, as the full list case shows, yet it is left out: once a code does not fit, nothing
    // after it is written.
    const Kody po_gtu_12(wszystkie_5.begin() + 12, wszystkie_5.end());
    // The open list takes 1 + 12 x 7 = 85 characters, so it ends at place 96 behind the date and
    // its blank. TP and a comma reach 99, and the closing bracket fills place 100.
    const std::string lista_12 = "[GTU_01,GTU_02,GTU_03,GTU_04,GTU_05,GTU_06,GTU_07,GTU_08,GTU_09,GTU_10,GTU_11,GTU_12,";
    const std::string z_jedynka = txt::pad("2022-03-15", 99) + "1";
    // The rewrite keeps ten characters, a blank and the list from place 12. So "uwagi" after the
    // date is dropped, and a text without a date keeps "Faktura za". Blanks in front of a date are
    // removed, and an empty description keeps a single blank. A 1 at place 100 stays there; with a
    // full list it takes the place of the closing bracket.
    struct P {
        const char* nazwa;
        int wariant;
        std::string otrzymany;  // as 100 characters
        Kody zaznaczone;
        std::string po;         // the whole 100 characters
        Kody pominiete;
    } przypadki[] = {
        {"date, two codes", 4, "2022-03-15", {"GTU_06", "TP"}, txt::pad("2022-03-15 [GTU_06,TP,]", 100), {}},
        {"nothing ticked", 4, "2022-03-15 [GTU_06,TP,]", {}, txt::pad("2022-03-15 ", 100), {}},
        {"empty description", 4, "", {"GTU_06"}, txt::pad(" [GTU_06,]", 100), {}},
        {"no date", 4, "Faktura za prąd 03/2024", {"TP"}, txt::pad("Faktura za [TP,]", 100), {}},
        {"date after blanks", 4, "       2022-03-15 uwagi", {"GTU_01"}, txt::pad("2022-03-15 [GTU_01,]", 100), {}},
        {"every GTU", 4, "2022-03-15", GTU(1, 13), txt::pad("2022-03-15 " + lista_12 + "]", 100), {"GTU_13"}},
        {"every box of TForm103", 5, "2022-03-15", wszystkie_5, txt::pad("2022-03-15 " + lista_12 + "]", 100),
         po_gtu_12},
        {"every GTU, empty description", 4, "", GTU(1, 13), txt::pad(" " + lista_12 + "]", 100), {"GTU_13"}},
        {"transfer mark", 4, z_jedynka, {"GTU_06"}, txt::pad("2022-03-15 [GTU_06,]", 99) + "1", {}},
        {"transfer mark, full list", 4, z_jedynka, GTU(1, 12) + Kody{"TP"},
         txt::pad("2022-03-15 " + lista_12 + "TP,", 99) + "1", {}},
        {"full list", 4, "2022-03-15", GTU(1, 12) + Kody{"TP"}, "2022-03-15 " + lista_12 + "TP,]", {}},
        {"currency document", 4, Waluta, {"GTU_06"}, "4,2345" + std::string(5, ' ') + txt::pad("[GTU_06,]", 84) + "0EUR$",
         {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        vat::Oznaczenia_Dokumentu o(p.wariant, core::Drugi_Opis(p.otrzymany));
        EXPECT_EQ(o.Zapisz(Flagi(p.wariant, p.zaznaczone)), p.pominiete);
        const core::Drugi_Opis& opis = o.Opis();
        ASSERT_EQ(txt::length(p.po), 100u);
        EXPECT_EQ(opis.Tekst(), p.po);
        Kody zapisane;
        // Reading back must give the ticked codes minus the left-out ones. The vectors can be
        // compared directly because the cases name their codes in table order.
        for (const auto& k : p.zaznaczone)
            if (std::find(p.pominiete.begin(), p.pominiete.end(), k) == p.pominiete.end())
                zapisane.push_back(k);
        EXPECT_EQ(Zaznaczone(p.wariant, o.Zaznacz_Oznaczenia()), zapisane);
        // GTU_10, GTU_11 and GTU_12 begin with this text, so the check proves that codes are
        // compared whole and not by their start.
        EXPECT_FALSE(opis.Ma_Oznaczenie("GTU_1"));
        const std::string trim = txt::trim(p.po);
        EXPECT_EQ(opis.Data_JPK(), trim.starts_with("2022-03-15") ? "2022-03-15" : "");
    }
    // In a currency document the list gets a field of its own: 6 for the rate, 5 blanks, 84 for
    // the list and 5 for the tail make 100. The rate must therefore read as before.
    vat::Oznaczenia_Dokumentu waluta(4, core::Drugi_Opis(Waluta));
    waluta.Zapisz(Flagi(4, {"GTU_06"}));
    ASSERT_TRUE(waluta.Opis().Kurs());
    EXPECT_EQ(double(*waluta.Opis().Kurs()), 4.2345);
    EXPECT_TRUE(waluta.Opis().Jest_Walutowy());
    EXPECT_EQ(vat::Komunikat_Pominietych({"GTU_13", "SW"}),
              "Nie wszystkie oznaczenia JPK zmieściły się w opisie dokumentu, pominięto : GTU_13, SW ... !!!");
}

// ---- Windows offscreen ------------------------------------------------------------------------------

std::vector<std::string> Napisy(QGroupBox* panel)
{
    // Follows Qt's child list, which keeps the order in which the boxes were added to the panel;
    // the comparison with the code table rests on that order.
    std::vector<std::string> n;
    for (auto* p : panel->findChildren<QCheckBox*>())
        n.push_back(p->objectName().toStdString() + "=" + p->text().toStdString());
    return n;
}

TEST(Okna_Oznaczen, CaptionsAndPanelsInPlaceOrder)
{
    struct P {
        std::function<std::unique_ptr<vat::Okno_Oznaczen_JPK>(const core::Drugi_Opis&)> otworz;
        const char* nazwa;
        const char* tytul;
        int wariant;
    } przypadki[] = {
        {[](const core::Drugi_Opis& o) { return std::make_unique<vat::TForm101>(o, true); }, "TForm101",
         "Oznaczenia dot. dostawy i świadczonych usług-4", 4},
        {[](const core::Drugi_Opis& o) { return std::make_unique<vat::TForm103>(o, true); }, "TForm103",
         "Oznaczenia dot. dostawy i świadczonych usług-5", 5},
    };
    tests::Skrypt skrypt;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto f = p.otworz(core::Drugi_Opis());
        f->show();
        tests::Sprawdz_Uklad_Okna(f.get());
        EXPECT_EQ(f->objectName().toStdString(), p.nazwa);
        EXPECT_EQ(f->windowTitle().toStdString(), p.tytul);
        const auto& kody = vat::Kody_Oznaczen_JPK(p.wariant);
        std::vector<std::string> lewy, prawy;
        // Box names count from 1 and the table from 0: index 12 is CheckBox13, the last on the
        // left, and index 13 is CheckBox14, the first on the right.
        for (std::size_t i = 0; i < kody.size(); ++i)
            (i < 13 ? lewy : prawy)
                .push_back("CheckBox" + std::to_string(i + 1) + "=" + std::string(kody[i].napis));
        EXPECT_EQ(Napisy(f->Lewy_Panel()), lewy);
        EXPECT_EQ(Napisy(f->Prawy_Panel()), prawy);
        EXPECT_EQ(prawy.size(), p.wariant == 4 ? 13u : 14u);
        EXPECT_EQ(f->Przycisk_OK()->objectName().toStdString(), "BitBtn1");
        EXPECT_EQ(f->Przycisk_OK()->text().toStdString(), "O&K");
        EXPECT_EQ(f->Przycisk_Wyjscia()->objectName().toStdString(), "BitBtn12");
        EXPECT_EQ(f->Przycisk_Wyjscia()->text().toStdString(), "&Wyjście");
        for (int i = 1; i <= f->Liczba_Pol(); ++i)
            EXPECT_FALSE(f->Pole(i)->isChecked());
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST(Okna_Oznaczen, TicksOnceSoAClearedBoxStaysClear)
{
    tests::Skrypt skrypt;
    vat::TForm101 f(core::Drugi_Opis("2022-03-15 [GTU_06,]"), true);
    f.show();
    ASSERT_TRUE(f.Pole(6)->isChecked());
    f.Pole(6)->click();
    // Another window shown and closed over the markings window.
    {
        QDialog inne(&f);
        inne.show();
        f.activateWindow();
        inne.close();
    }
    // Hiding and showing runs the show handling a second time. If the ticks were set again then,
    // box 6 would come back from the description and OK would write the code the user had cleared.
    f.hide();
    f.show();
    EXPECT_FALSE(f.Pole(6)->isChecked());
    f.Przycisk_OK()->click();
    ASSERT_TRUE(f.Wynik());
    EXPECT_EQ(f.Wynik()->Tekst(), txt::pad("2022-03-15 ", 100));
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

TEST(Okna_Oznaczen, LeftOutCodesAreNamedAfterTheSound)
{
    for (bool dzwieki : {true, false}) {
        SCOPED_TRACE(dzwieki);
        tests::Skrypt skrypt;
        vat::TForm101 f(core::Drugi_Opis("2022-03-15"), dzwieki);
        f.show();
        for (int i = 1; i <= 13; ++i)
            f.Pole(i)->setChecked(true);
        f.Przycisk_OK()->click();
        // The whole list of shown messages is compared, so there must be exactly one warning. The
        // window is accepted all the same: the codes that fit are kept and the rest are just
        // named.
        EXPECT_EQ(skrypt.Pokazane(),
                  (std::vector<core::Pokazany_Komunikat>{
                      {core::Rodzaj_Komunikatu::Ostrzezenie, std::string(core::Tytul_Domyslny),
                       "Nie wszystkie oznaczenia JPK zmieściły się w opisie dokumentu, pominięto : GTU_13 ... !!!"}}));
        EXPECT_EQ(skrypt.Dzwieki(), dzwieki ? std::vector<std::string>{"mail.wav"} : std::vector<std::string>{});
        EXPECT_EQ(f.result(), QDialog::Accepted);
        ASSERT_TRUE(f.Wynik());
        EXPECT_FALSE(f.Wynik()->Ma_Oznaczenie("GTU_13"));
        EXPECT_TRUE(f.Wynik()->Ma_Oznaczenie("GTU_12"));
    }
}

TEST(Okna_Oznaczen, ExitAndEscapeGiveNothingBack)
{
    tests::Skrypt skrypt;
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        vat::TForm103 f(core::Drugi_Opis("2022-03-15 [GTU_06,]"), true);
        f.show();
        // Box 7 is not in the description, so there is a change to lose. After either way out
        // Wynik must be empty, not a copy of the description received.
        f.Pole(7)->setChecked(true);
        if (escape) {
            f.Pole(7)->setFocus();
            tests::Nacisnij(f.Pole(7), Qt::Key_Escape);
        } else {
            f.Przycisk_Wyjscia()->click();
        }
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.Wynik());
    }
    EXPECT_TRUE(skrypt.Pokazane().empty());
}

}  // namespace
