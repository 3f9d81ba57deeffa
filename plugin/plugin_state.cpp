#include "plugin/plugin_state.h"

namespace equandel {

PluginState& State()
{
    // Made on first use, not when the module is mapped: nothing of the plug-in runs at load.
    static PluginState stan;
    return stan;
}

void ResetState()
{
    State() = PluginState{};
}

const ImportedTable& Imported(Tabela_Hosta t)
{
    return State().Tables[static_cast<std::size_t>(t)];
}

const EqCoreTable* CoreTable()
{
    return static_cast<const EqCoreTable*>(Imported(Tabela_Hosta::Core).table);
}

const EqAcroSupportTable* AcroSupportTable()
{
    return static_cast<const EqAcroSupportTable*>(Imported(Tabela_Hosta::AcroSupport).table);
}

const EqAcroViewTable* AcroViewTable()
{
    return static_cast<const EqAcroViewTable*>(Imported(Tabela_Hosta::AcroView).table);
}

const EqWinTable* WinTable()
{
    return static_cast<const EqWinTable*>(Imported(Tabela_Hosta::Win).table);
}

}  // namespace equandel
