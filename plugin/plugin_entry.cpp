#include "plugin/plugin_entry.h"

#include "plugin/toolbar.h"

#include <array>

namespace equandel {

namespace {

// The tables of the set-up, in the order they are imported, each with the lowest version accepted.
struct Wymagana_Tabela {
    Tabela_Hosta tabela;
    const char* nazwa;
    EqVersion wersja;
};
constexpr std::array<Wymagana_Tabela, 12> wymagane{{
    {Tabela_Hosta::Core, "Core", EQ_VERSION(5, 0)},
    {Tabela_Hosta::Cos, "Cos", EQ_VERSION(6, 0)},
    {Tabela_Hosta::PDModel, "PDModel", EQ_VERSION(6, 0)},
    {Tabela_Hosta::PDFEditWrite, "PDFEditWrite", EQ_VERSION(6, 0)},
    {Tabela_Hosta::PDFEditRead, "PDFEditRead", EQ_VERSION(6, 0)},
    {Tabela_Hosta::PDSysFont, "PDSysFont", EQ_VERSION(4, 0)},
    {Tabela_Hosta::PagePDEContent, "PagePDEContent", EQ_VERSION(6, 0)},
    {Tabela_Hosta::AcroView, "AcroView", EQ_VERSION(6, 0)},
    {Tabela_Hosta::PDSWrite, "PDSWrite", EQ_VERSION(6, 0)},
    {Tabela_Hosta::PDSRead, "PDSRead", EQ_VERSION(6, 0)},
    {Tabela_Hosta::Win, "Win", EQ_VERSION(5, 0)},
    {Tabela_Hosta::ASExtra, "ASExtra", EQ_VERSION(6, 0)},
}};

// Older hosts answer a lookup only at the exact version they hold: these are tried in turn.
constexpr std::array<EqVersion, 7> wersje_zastepcze{EQ_VERSION(5, 1), EQ_VERSION(5, 0), EQ_VERSION(4, 5),
                                                   EQ_VERSION(4, 0), EQ_VERSION(2, 3), EQ_VERSION(2, 2),
                                                   EQ_VERSION(2, 1)};

}  // namespace

EqBool Plug_In_Main(EqVersion offered_version, const EqStartData* start, EqPluginAnswer* answer)
{
    ResetState();
    if (!start || !answer)
        return false;
    State().HostMainWindow = start->host_main_window;
    State().ModuleInstance = start->module;
    answer->handshake_version = offered_version >= HandshakeVersion ? HandshakeVersion : offered_version;
    answer->setup = &ImportHostTables;
    return true;
}

const void* FindHostTable(const char* name, EqVersion version)
{
    const EqCoreTable* core = CoreTable();
    if (!core)
        return nullptr;
    return core->find_table(core->atom_from_name(name), version);
}

bool GetRequestedTable(const char* name, EqVersion required, ImportedTable& out)
{
    out = ImportedTable{};
    const EqCoreTable* core = CoreTable();
    if (!core)
        return false;
    const EqAtom atom = core->atom_from_name(name);
    const PluginState& s = State();
    if (s.SupportTable && s.SupportVersion != EQ_NO_VERSION && s.SupportVersion >= EQ_VERSION(6, 0)) {
        if (const void* t = core->find_table(atom, required)) {
            const EqVersion zgloszona = s.SupportTable->table_version(t);
            if (zgloszona != EQ_NO_VERSION) {
                out = {t, zgloszona};
                return true;
            }
        }
    }
    for (EqVersion v : wersje_zastepcze) {
        if (v < required)
            break;
        if (const void* t = core->find_table(atom, v)) {
            out = {t, v};
            return true;
        }
    }
    return false;
}

EqBool ImportHostTables(EqVersion handshake_version, EqSetupData* data)
{
    if (!data || handshake_version != HandshakeVersion || data->version != HandshakeVersion || !data->core)
        return false;
    PluginState& s = State();
    s.ExtensionId = data->extension;
    s.Tables[static_cast<std::size_t>(Tabela_Hosta::Core)] = {data->core, EQ_VERSION(2, 0)};

    // The support table at 6.0 first: without it no version of any table can be trusted, and the
    // import of the support table itself at 8.0 below fails.
    if (const void* t = FindHostTable("AcroSupport", EQ_VERSION(6, 0))) {
        s.SupportTable = static_cast<const EqAcroSupportTable*>(t);
        s.SupportVersion = s.SupportTable->table_version(t);
    }
    ImportedTable support;
    if (!GetRequestedTable("AcroSupport", EQ_VERSION(8, 0), support))
        return false;
    s.Tables[static_cast<std::size_t>(Tabela_Hosta::AcroSupport)] = support;

    for (const Wymagana_Tabela& w : wymagane) {
        ImportedTable t;
        if (!GetRequestedTable(w.nazwa, w.wersja, t))
            return false;
        s.Tables[static_cast<std::size_t>(w.tabela)] = t;
    }
    data->handshake_callback = &HandshakeCallback;
    return true;
}

EqBool HandshakeCallback(EqVersion handshake_version, EqHandshakeData* data)
{
    if (!data || handshake_version != HandshakeVersion)
        return false;
    data->extension_name = CoreTable()->atom_from_name(ExtensionName);
    data->export_tables = &ExportTables;
    data->import_replace_and_register = &BindHostServices;
    data->initialise = &InitPlugin;
    data->unload = &UnloadPlugin;
    return true;
}

EqBool ExportTables()
{
    return true;  // the plug-in offers no table of its own
}

EqBool BindHostServices()
{
    PluginState& s = State();
    // Either may be missing: each command looks the Forms table up again and says so; without the
    // sandbox the host runs unprotected.
    s.FormsTable = static_cast<const EqFormsTable*>(FindHostTable("Forms", EQ_FORMS_VERSION));
    s.SandboxTable = static_cast<const EqSandboxTable*>(FindHostTable("SandboxHFT", EQ_SANDBOX_VERSION));
    uint16_t major = 0;
    uint16_t minor = 0;
    AcroViewTable()->host_version(&major, &minor);
    return major > 8;
}

EqBool InitPlugin()
{
    CreateToolbar();
    return true;
}

EqBool UnloadPlugin()
{
    return true;  // nothing to release; the module stays mapped until the process ends
}

EqBool AlwaysEnabled(void*)
{
    (void)AcroViewTable()->active_document();
    return true;
}

}  // namespace equandel
