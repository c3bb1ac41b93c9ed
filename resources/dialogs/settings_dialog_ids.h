#pragma once
// Control ids of the settings dialog and of its number-rules and pop-up targets pages.

namespace SettingsDialogIds {
enum : int {
    Template = 1391,
    Tabs = 1029,
};
}

namespace NumberRulesPageIds {
enum : int {
    Template = 1396,
    IncomingPrefix = 1119,
    IncomingPrefixLabel = 1093,
    LocalAreaCode = 1019,
    LocalAreaCodeLabel = 1092,
    PrefixEnabled = 1120,
};
}

namespace PopupTargetsPageIds {
enum : int {
    Template = 160,
    BoxList = 1130,
    Address = 1176,
    AddressLabel = 1134,
    Save = 1083,
    LineCount = 32,
};
// The "line" and "pop-up" headers over each of the four columns of check boxes.
constexpr int kLineHeadings[4] = {1240, 1241, 1242, 1243};
constexpr int kPopupHeadings[4] = {1244, 1245, 1246, 1247};
// The check box of each line, line 1 first.
constexpr int kLineCheckBoxes[LineCount] = {
    1153, 1161, 1162, 1163, 1164, 1165, 1166, 1167,  // lines 1-8
    1172, 1173, 1174, 1175, 1177, 1178, 1179, 1180,  // lines 9-16
    1204, 1205, 1206, 1207, 1208, 1210, 1211, 1212,  // lines 17-24
    1226, 1227, 1228, 1229, 1230, 1231, 1232, 1233,  // lines 25-32
};
}  // namespace PopupTargetsPageIds
