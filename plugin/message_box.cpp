/*
 * Shows texts through the host's tables, looked up in the plug-in state at each call, so a call
 * made before the set-up has imported them is harmless.
 */
#include "plugin/message_box.h"

#include "plugin/plugin_state.h"

namespace equandel {

int32_t PluginMessageBox(EqWindow owner, const std::string& caption, const std::string& text, int32_t icon,
                         int32_t buttons)
{
    const EqWinTable* win = WinTable();
    if (!win)
        return EQ_ANSWER_CANCEL;
    return win->message_box(owner, caption.c_str(), text.c_str(), icon, buttons);
}

void AlertNote(const std::string& text)
{
    if (const EqAcroViewTable* view = AcroViewTable())
        view->alert_note(text.c_str());
}

}  // namespace equandel
