#pragma once
// Who is logged on to this machine: the name the activity log writes beside the operator's.
#include <string>

namespace platform::os {

// The login name of the user running the program, as the system gives it: the password database
// entry of the effective user id, else $LOGNAME, else $USER; empty when none is known.
std::string os_login_name();

}  // namespace platform::os
