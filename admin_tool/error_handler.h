#pragma once
// The general error handler of Sturno: every failure of an operation, a service run or the
// start-up is shown through the message service under the title "Sturno". Engine errors keep the
// engine's own wording (a failed service action carries the service's text), file errors name
// their file. None of the texts carries the administrator's password: the engine and the service
// manager never repeat it, and nothing of this tool puts it into a message.
#include <exception>

namespace admin_tool {

void Pokaz_Blad_Sturno(const std::exception& blad);

}  // namespace admin_tool
