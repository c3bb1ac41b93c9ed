#include "app/PellithApp.h"
#include "platform/ui/msgbox.h"

int main() {
    ui_hooks::record_message_boxes_from_environment();
    CPellithApp app;
    return app.Run();
}
