#pragma once
// A blocking network call run off the UI thread: the calling thread waits in a local event loop
// that repaints but takes no input (the window also disables its controls), so the window stays
// drawn while the network answers. The call's exception comes back to the caller.
#include <functional>

namespace platform::net {

void run_off_ui_thread(const std::function<void()>& work);

}  // namespace platform::net
