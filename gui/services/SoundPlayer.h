#pragma once

#include <memory>
#include <string>

// Plays a sound file without waiting for it; a file that cannot be played is left unheard.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const std::string& path) = 0;
};

// The desktop's sound output (silent when the program was built without Qt Multimedia).
std::unique_ptr<ISoundPlayer> DesktopSoundPlayer();
