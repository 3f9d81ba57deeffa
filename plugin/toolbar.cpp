/*
 * Puts the plug-in's toolbar into the host through the host's function tables and supplies the
 * button pictures. CreateToolbar finds or makes the bar, settles ProtectedMode in the shared
 * plug-in state, builds the buttons from a small table and appends them in a second pass.
 * OnRegisterCommand is one of the procedures in that table and reads the mode when it is called,
 * so CreateToolbar has to run first.
 */
#include "plugin/toolbar.h"

#include "plugin/commands.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"

#include <cstdint>

namespace equandel {

// The PNG bytes, generated from plugin/images/ at build time.
extern const unsigned char Obraz_131[];
extern const std::size_t Obraz_131_Rozmiar;
extern const unsigned char Obraz_132[];
extern const std::size_t Obraz_132_Rozmiar;
extern const unsigned char Obraz_134[];
extern const std::size_t Obraz_134_Rozmiar;

std::span<const unsigned char> ButtonImage(int number)
{
    switch (number) {
    case 131: return {Obraz_131, Obraz_131_Rozmiar};
    case 132: return {Obraz_132, Obraz_132_Rozmiar};
    case 134: return {Obraz_134, Obraz_134_Rozmiar};
    default: return {};
    }
}

namespace {

struct Przycisk {
    const char* nazwa;
    int obraz;
    const char* etykieta;
    int32_t priorytet;
    EqExecuteProc wykonaj;
    bool zawsze_wlaczony;
};

}  // namespace

void CreateToolbar()
{
    const EqAcroViewTable* view = AcroViewTable();
    const EqCoreTable* core = CoreTable();
    const EqAtom nazwa = core->atom_from_name(ToolbarName);

    // Only creation and docking depend on this test. The buttons below are made and appended on
    // each call, also to a bar that was found here.
    if (!view->find_toolbar(nazwa)) {
        EqToolbar nowy = view->new_toolbar(nazwa, ToolbarTitle);
        const EqDockPosition polozenie{false, EQ_DOCK_DEFAULT, nullptr, 1, -1, -1, true};
        view->dock_toolbar(nowy, EQ_DOCK_OWN_WINDOW, &polozenie);
        view->dock_toolbar(nowy, EQ_DOCK_EXTERNAL_WINDOW, &polozenie);
    }

    PluginState& s = State();
    // The flag is only raised here. Without a sandbox table, or when it reports no protected mode,
    // the earlier value stays.
    if (s.SandboxTable && s.SandboxTable->protected_mode())
        s.ProtectedMode = true;

    // Row order is the order on the bar. Each picture number must be one ButtonImage knows,
    // otherwise the button is made from an empty span. A false last field leaves the button
    // without an enabled procedure of its own.
    const Przycisk przyciski[] = {
        {"QZ:ShowXML", 131, "Przedstaw dane", 1100, &OnShowXmlCommand, true},
        {"QZ:SaveXML", 132, "Podpisz i wyślij", 1100, &OnSignAndSendCommand, true},
        {"QZ:Log", 134, "Rejestr wysyłek", 800, &OnRegisterCommand, false},
    };
    // The size here and the loop bound both have to equal the number of rows in the table above.
    EqButton utworzone[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Przycisk& p = przyciski[i];
        const auto obraz = ButtonImage(p.obraz);
        EqButton b = view->new_button(core->atom_from_name(p.nazwa), obraz.data(), obraz.size(), false, false);
        view->set_button_label(b, p.etykieta, p.priorytet);
        view->set_execute_proc(b, p.wykonaj, nullptr);
        if (p.zawsze_wlaczony)
            view->set_enabled_proc(b, &AlwaysEnabled, reinterpret_cast<void*>(std::intptr_t{8}));
        utworzone[i] = b;
    }

    // Looked up again by name, because the bar made above is known only inside its own block; a
    // found and a new bar then take the same path.
    EqToolbar pasek = view->find_toolbar(nazwa);
    for (EqButton b : utworzone) {
        view->set_shown_in(b, EQ_SHOWN_IN_OWN_WINDOW | EQ_SHOWN_IN_EXTERNAL_WINDOW);
        view->append_button(pasek, b);
    }
}

void OnRegisterCommand(void*)
{
    // The register through the broker (protected mode) and the register dialog come with their
    // own parts of the plug-in; until then the button does nothing.
    if (State().ProtectedMode)
        return;
}

}  // namespace equandel
