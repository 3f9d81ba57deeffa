#pragma once
// The plug-in's process-wide state. The host calls the plug-in on its user-interface thread only,
// one entry at a time, so the state needs no lock. PlugInMain starts it afresh: a host that loads
// the plug-in again (the tests do, many times in one process) finds nothing of the previous one.
#include "plugin/host_interface.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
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

// The taxpayer's identification as the form's scripts answered it; a field stays empty (no value)
// when its script gave no answer.
struct SignerFields {
    std::optional<std::string> Identifier;  // the NIP, or the PESEL when the NIP is null
    std::optional<std::string> Surname;
    std::optional<std::string> FirstName;
    std::optional<std::string> BirthDate;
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
    // The wizard's document: the form's XML in canonical form, later the declaration with the
    // authorising data (or the signature document); empty when none was had. DocumentBase64 is
    // what the gateway receives.
    std::string DocumentText;
    std::string DocumentBase64;
    // DocumentText indented for display, lines ended by CR LF.
    QString DisplayXml;
    equandel::SignerFields SignerFields;
    // The amount typed on the authorising-data page, normalised.
    std::string IncomeAmount;
    // The taxpayer files with authorising data instead of a signature (the wizard sets it).
    bool UseAuthorisingData = false;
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
