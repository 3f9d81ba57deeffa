#pragma once
// The two sounds of the program ("notify.wav" at the end of a long operation, "mail.wav" before a
// warning or on an operator's message), played from the program folder without waiting.
#include <string>
#include <string_view>
#include <vector>

namespace platform::os {

// Plays the sound file of that name from the program folder (the name found without regard to
// case) through the system's ALSA player /usr/bin/aplay, without a shell and without waiting.
// A missing file or player is skipped silently: a sound is never worth an error.
void play_sound(std::string_view file_name);

// Test mode: while an object of this class lives, play_sound plays nothing and records each name
// asked for, in order. One at a time; the previous mode comes back at its end.
class Silent_Sounds {
public:
    Silent_Sounds();
    ~Silent_Sounds();
    Silent_Sounds(const Silent_Sounds&) = delete;
    Silent_Sounds& operator=(const Silent_Sounds&) = delete;

    std::vector<std::string> played() const;

private:
    Silent_Sounds* previous_;
    std::vector<std::string> played_;
    friend void play_sound(std::string_view file_name);
};

}  // namespace platform::os
