#include "skin_env.h"

namespace {
[[maybe_unused]] auto* const g_skin = ::testing::AddGlobalTestEnvironment(new SkinEnvironment);
}
