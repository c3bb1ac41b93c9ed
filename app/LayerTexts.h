#pragma once
// Gives the ui layer its own few texts (data exchange, message box buttons) in the language of
// the loaded language file: UI texts 320-327, in the order of ui_texts::Text.

void InstallLayerTexts();
