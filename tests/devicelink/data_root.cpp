// Every run of these tests gets a data root of its own, made before the library log is first
// used and removed afterwards.
#include "temp_dir.h"

#include <stdlib.h>

namespace {
struct OwnDataRoot {
    TempDir dir;
    OwnDataRoot() { setenv("PELLITH_DATA_DIR", dir.path().c_str(), 1); }
};
OwnDataRoot own_data_root;
}  // namespace
