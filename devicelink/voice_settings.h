#pragma once

#include <string>

// Name of the sound output device: "tarvel.ini" beside the program, section "audio", key
// "device"; "default" when not set.
std::string sound_device_name();
