#include "app/PellithApp.h"

int main() {
    CPellithApp app;
    return app.Run();
}
