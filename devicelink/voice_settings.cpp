#include "devicelink/voice_settings.h"

#include "platform/base/files.h"
#include "platform/base/profile.h"

std::string sound_device_name() {
    return plat::profile_get_string("audio", "device", "default", plat::data_root() + "tarvel.ini");
}
