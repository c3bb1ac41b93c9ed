// What every fuzzer shares: a scratch data root of its own (logs and input files go there,
// nowhere else) and a way to hand an input to a reader that takes a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// Made on first use, set as the program's data root, removed when the fuzzer ends.
inline const std::string& ScratchRoot() {
    // Never destroyed: the handler that removes the folder runs after static destructors.
    static const std::string* const root = [] {
        char folder[] = "/tmp/pellith-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        auto* path = new std::string(std::string(folder) + "/");
        setenv("PELLITH_DATA_DIR", path->c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchRoot(), ignored);
        });
        return path;
    }();
    return *root;
}

// The input as the file `name` under the scratch root; its path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = ScratchRoot() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzz
