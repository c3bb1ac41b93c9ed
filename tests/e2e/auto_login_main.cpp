// e2e_auto_login <data root>: makes the program started on that data root log in by itself, for
// the scripts that run a built or installed program out of process.
#include <cstdio>
#include <filesystem>

#include "auto_login.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data root>\n", argv[0]);
        return 2;
    }
    std::string root = argv[1];
    if (root.back() != '/') root += '/';
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    if (!e2e::WriteAutoLogin(root)) {
        std::fprintf(stderr, "cannot write the remembered login in %s\n", root.c_str());
        return 1;
    }
    return 0;
}
