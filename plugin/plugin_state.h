#pragma once
// The plug-in's process-wide state. The host calls the plug-in on its user-interface thread only,
// one entry at a time, so the state needs no lock. PlugInMain starts it afresh: a host that loads
// the plug-in again (the tests do, many times in one process) finds nothing of the previous one.
#include "plugin/host_interface.h"

#include <array>
#include <cstddef>
#include <string>

namespace equandel {

// The imported tables, in the order of their import after AcroSupport.
enum class Tabela_Hosta : std::size_t {
    Core, Cos, PDModel, PDFEditWrite, PDFEditRead, PDSysFont, PagePDEContent, AcroView, PDSWrite, PDSRead, Win,
    ASExtra, AcroSupport, Liczba
};

struct ImportedTable {
    const void* table = nullptr;
    EqVersion version = 0;
};

struct PluginState {
    EqModule ModuleInstance = nullptr;
    EqWindow HostMainWindow = nullptr;
    EqExtension ExtensionId = nullptr;
    std::array<ImportedTable, static_cast<std::size_t>(Tabela_Hosta::Liczba)> Tables{};
    // The support table found at 6.0 during the set-up and the version it reported: it answers
    // the versions of the other tables.
    const EqAcroSupportTable* SupportTable = nullptr;
    EqVersion SupportVersion = 0;
    const EqFormsTable* FormsTable = nullptr;
    const EqSandboxTable* SandboxTable = nullptr;
    bool ProtectedMode = false;
    EqDocument ActiveDocument = nullptr;
    // What the last command obtained (the form's XML and its display text).
    std::string DocumentText;
    std::string DisplayText;
    // How many times the sign-and-send wizard was started (its stand-in counts the runs).
    int WizardRuns = 0;
};

// The one instance, made on first use.
PluginState& State();
// Starts the state afresh.
void ResetState();

// The imported tables, typed.
const ImportedTable& Imported(Tabela_Hosta t);
const EqCoreTable* CoreTable();
const EqAcroSupportTable* AcroSupportTable();
const EqAcroViewTable* AcroViewTable();
const EqWinTable* WinTable();

}  // namespace equandel
