#pragma once
// Control ids of the box list page of the settings dialog.

namespace BoxListPageIds {
enum : int {
    Template = 162,
    Address = 1154,
    AddressLabel = 1177,
    Port = 1135,
    PortLabel = 1178,
    LineCount = 1179,
    LineCountLabel = 1193,
    UserName = 1182,
    UserNameLabel = 1181,
    Password = 1131,
    PasswordLabel = 1180,
    Confirmation = 1132,
    ConfirmationLabel = 1184,
    BoxList = 1191,
    Add = 1013,
    Delete = 1187,
};
}
