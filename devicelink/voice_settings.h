#pragma once

#include <string>

// Name of the sound output device: the library's "tarvel.ini" (beside its log), section
// "audio", key "device"; "default" when not set.
std::string sound_device_name();
