#pragma once
// Opening a produced file (a workbook, a PDF) with the program the desktop has for it: the
// system's /usr/bin/xdg-open (Debian package xdg-utils), started by absolute path with the file
// as its one argument, never through a shell. The program does not wait for it.
//
// A session without a screen (QT_QPA_PLATFORM=offscreen, as every test runs) has no desktop to
// open anything on: nothing is started there and the call counts as done. Tests that look at
// what would have been opened install a Recorded_Desktop_Open.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// Starts the opener and returns without waiting for it. False when the opener is missing or
// cannot be started. When it starts but later ends with a failure (no program for the file, the
// program failing), on_failure runs on the Qt event loop's thread.
bool open_with_desktop(const std::filesystem::path& file, std::function<void()> on_failure = {});

// Whether the desktop has an opener at all (/usr/bin/xdg-open exists); in test mode the
// recorder's `succeed`. Windows check it before they ask for a file to open with it.
bool desktop_open_available();

// The same for an address: a new message ("mailto:...") or a web page ("https:...", "http:...").
// Any other text is refused (false) without starting anything, so a value from a settings file
// can never reach the opener as one of its options or as a local file. Recorded in test mode
// like a file.
bool open_address_with_desktop(std::string_view address, std::function<void()> on_failure = {});

// Test mode: while an object of this class lives, open_with_desktop starts nothing, records each
// file and answers `succeed` (false: as if the opener were missing). One at a time; the previous
// mode comes back at its end.
class Recorded_Desktop_Open {
public:
    explicit Recorded_Desktop_Open(bool succeed = true);
    ~Recorded_Desktop_Open();
    Recorded_Desktop_Open(const Recorded_Desktop_Open&) = delete;
    Recorded_Desktop_Open& operator=(const Recorded_Desktop_Open&) = delete;

    const std::vector<std::filesystem::path>& opened() const { return opened_; }

private:
    friend bool open_with_desktop(const std::filesystem::path&, std::function<void()>);
    friend bool start_opener(const std::string&, std::function<void()>);
    friend bool desktop_open_available();
    Recorded_Desktop_Open* previous_;
    bool succeed_;
    std::vector<std::filesystem::path> opened_;
};

}  // namespace platform::os
