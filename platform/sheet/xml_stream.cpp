#include "platform/sheet/xml_stream.h"

namespace plat::sheet {

const char* local_name(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

const char* attribute(const char** attributes, const char* local) {
    for (size_t i = 0; attributes[i]; i += 2)
        if (std::strcmp(local_name(attributes[i]), local) == 0) return attributes[i + 1];
    return nullptr;
}

}  // namespace plat::sheet
