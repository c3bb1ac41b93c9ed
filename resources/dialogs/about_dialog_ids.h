#pragma once
// Control ids of the About box.

namespace AboutDialogIds {
enum : int {
    Template = 100,
    BuildDate = 1004,
    Version = 1005,
    HomePage = 1057,
    Mail = 1058,
    Company = 1105,
    Telephone = 1126
};
}
