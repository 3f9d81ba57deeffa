#pragma once
// What both plug-in test programs share: the hosts of the handshake table and small fixtures.
#include "core/message_service.h"
#include "plugin/host/host.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace plugin_tests {

// A handshake case: how the host differs from the defaults, whether the plug-in loads, and lines
// that the host's record must hold in this order (and lines it must not hold).
struct Przypadek_Uscisku {
    const char* nazwa;
    std::function<void(eqhost::Host_Configuration&)> ustaw;
    bool zaladowana;
    std::vector<std::string> w_zapisie;
    std::vector<std::string> bez;
};

inline std::vector<Przypadek_Uscisku> Przypadki_Uscisku()
{
    using C = eqhost::Host_Configuration;
    auto trzymana = [](const char* t, EqVersion v, bool bez_wersji) {
        return [=](C& c) { c.registry[t] = {v, bez_wersji}; };
    };
    auto bez_tabeli = [](const char* t) { return [=](C& c) { c.registry.erase(t); }; };
    return {
        {"domyslny", [](C&) {}, true,
         {"PlugInMain -> 2.0", "setup -> true", "handshake -> QZ:e-Quandel2", "proc export_tables",
          "proc import_replace_and_register", "find_table Forms 1.2 -> found", "find_table SandboxHFT 2.0 -> found",
          "proc initialise", "protected_mode -> false"},
         {}},
        {"uscisk_1_0", [](C& c) { c.handshake_offered = EQ_VERSION(1, 0); }, false,
         {"PlugInMain 1.0", "PlugInMain -> 1.0", "setup -> false"}, {"handshake", "proc", "find_table"}},
        {"uscisk_3_0", [](C& c) { c.handshake_offered = EQ_VERSION(3, 0); }, true, {"PlugInMain -> 2.0"}, {}},
        {"ustawienia_1_0", [](C& c) { c.setup_version = EQ_VERSION(1, 0); }, false, {"setup -> false"},
         {"find_table", "handshake"}},
        {"bez_AcroSupport", bez_tabeli("AcroSupport"), false,
         {"find_table AcroSupport 6.0 -> none", "setup -> false"}, {"handshake"}},
        {"AcroSupport_6_0", trzymana("AcroSupport", EQ_VERSION(6, 0), false), false,
         {"find_table AcroSupport 6.0 -> found", "find_table AcroSupport 8.0 -> none", "setup -> false"}, {"handshake"}},
        {"Core_5_1_bez_wersji", trzymana("Core", EQ_VERSION(5, 1), true), true, {"find_table Core 5.1 -> found"}, {}},
        {"PDSysFont_4_5_bez_wersji", trzymana("PDSysFont", EQ_VERSION(4, 5), true), true,
         {"find_table PDSysFont 5.1 -> none", "find_table PDSysFont 5.0 -> none", "find_table PDSysFont 4.5 -> found"},
         {}},
        {"Core_4_0", trzymana("Core", EQ_VERSION(4, 0), false), false, {"find_table Core 5.0 -> none", "setup -> false"},
         {"find_table Core 4.5"}},
        {"PDModel_6_0_bez_wersji", trzymana("PDModel", EQ_VERSION(6, 0), true), false,
         {"find_table PDModel 6.0 -> found", "setup -> false"}, {"find_table PDModel 5.1"}},
        {"bez_Win", bez_tabeli("Win"), false, {"find_table Win 5.0 -> none", "setup -> false"}, {"handshake"}},
        {"host_8_2", [](C& c) { c.version_major = 8; c.version_minor = 2; }, false,
         {"host_version -> 8.2", "proc import_replace_and_register -> false"}, {"new_toolbar", "proc initialise"}},
        {"bez_Forms", bez_tabeli("Forms"), true, {"find_table Forms 1.2 -> none", "proc initialise"}, {}},
        {"tryb_chroniony", [](C& c) { c.protected_mode = true; }, true, {"protected_mode -> true"}, {}},
        {"bez_piaskownicy", bez_tabeli("SandboxHFT"), true, {"find_table SandboxHFT 2.0 -> none"}, {"protected_mode"}},
        {"pasek_istnieje", [](C& c) { c.toolbars.push_back({"QZ:E-Quandel", "E-Quandel"}); }, true,
         {"find_toolbar QZ:E-Quandel -> found", "append_button QZ:E-Quandel QZ:ShowXML",
          "append_button QZ:E-Quandel QZ:SaveXML", "append_button QZ:E-Quandel QZ:Log"},
         {"new_toolbar", "dock_toolbar"}},
    };
}

// Whether `linie` appear in the record in this order (each a prefix of a record line).
inline ::testing::AssertionResult W_Kolejnosci(const std::vector<std::string>& zapis, const std::vector<std::string>& linie)
{
    std::size_t i = 0;
    for (const std::string& l : linie) {
        while (i < zapis.size() && zapis[i].rfind(l, 0) != 0)
            ++i;
        if (i == zapis.size()) {
            std::string calosc;
            for (const auto& z : zapis)
                calosc += "\n  " + z;
            return ::testing::AssertionFailure() << "brak (w kolejności) \"" << l << "\" w zapisie:" << calosc;
        }
        ++i;
    }
    return ::testing::AssertionSuccess();
}

inline bool Zawiera_Poczatek(const std::vector<std::string>& zapis, const std::string& poczatek)
{
    for (const auto& z : zapis)
        if (z.rfind(poczatek, 0) == 0)
            return true;
    return false;
}

// Runs every handshake case with a fresh host and `laduj` (the module, or the linked entry); `dalej`
// checks what the program can see beyond the host.
inline void Sprawdz_Przypadki_Uscisku(const std::function<bool(eqhost::Host&)>& laduj,
                                      const std::function<void(const Przypadek_Uscisku&, eqhost::Host&)>& dalej = {})
{
    for (const Przypadek_Uscisku& p : Przypadki_Uscisku()) {
        SCOPED_TRACE(p.nazwa);
        core::Skrypt_Komunikatow skrypt([](const std::string& o) { ADD_FAILURE() << o; });
        eqhost::Host_Configuration c;
        p.ustaw(c);
        eqhost::Host host(c);
        QWidget okno;
        host.Set_Main_Window(&okno);
        EXPECT_EQ(laduj(host), p.zaladowana);
        EXPECT_EQ(host.Loaded(), p.zaladowana);
        EXPECT_EQ(host.Status(), p.zaladowana ? eqhost::Loaded_Status : eqhost::Not_Loaded_Status);
        EXPECT_TRUE(W_Kolejnosci(host.Record(), p.w_zapisie));
        for (const std::string& b : p.bez)
            EXPECT_FALSE(Zawiera_Poczatek(host.Record(), b)) << b;
        // A refusal shows nothing: the host's status line says it.
        EXPECT_TRUE(skrypt.Pokazane().empty());
        if (dalej)
            dalej(p, host);
    }
}

// A fixture declaration: the form's fields (XML of <pole> elements), or no form model at all.
inline std::string Dokument(const std::string& pola, bool z_formularzem = true)
{
    std::string d = "<dokument plik=\"PIT-37.pdf\">";
    if (z_formularzem)
        d += "<formularz korzen=\"Deklaracja1\">" + pola + "</formularz>";
    d += "<xfa:datasets xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\"><xfa:data><Deklaracja><A>1</A><B>2</B>"
         "</Deklaracja></xfa:data></xfa:datasets></dokument>";
    return d;
}

// Runs `krok` once the modal window `nazwa` is up.
inline void gdy_modalne(const QString& nazwa, std::function<void(QWidget*)> krok, int proby = 200)
{
    QTimer::singleShot(10, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == nazwa) {
            krok(w);
            return;
        }
        if (proby > 0)
            gdy_modalne(nazwa, krok, proby - 1);
        else
            ADD_FAILURE() << "nie pojawiło się okno " << nazwa.toStdString();
    });
}

}  // namespace plugin_tests
