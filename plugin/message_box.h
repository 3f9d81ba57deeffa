#pragma once
// The host's boxes as the plug-in shows them: the Win table's message box and AcroView's alert
// note. Both do nothing (a box answers Cancel) when the host has not handed the table over.
#include "plugin/host_interface.h"

#include <string>

namespace equandel {

inline constexpr const char* ErrorCaption = "Błąd";

// The button pressed (EQ_ANSWER_*).
int32_t PluginMessageBox(EqWindow owner, const std::string& caption, const std::string& text, int32_t icon,
                         int32_t buttons);
void AlertNote(const std::string& text);

}  // namespace equandel
