#include "app/LayerTexts.h"

#include "platform/ui/layer_texts.h"
#include "store/language.h"

namespace {
constexpr int kFirstLayerText = 320;
}  // namespace

void InstallLayerTexts() {
    // Read at each showing, so a language switch needs nothing more.
    ui_texts::set_provider(
        [](ui_texts::Text text) { return GetLangText(kFirstLayerText + static_cast<int>(text)); });
}
