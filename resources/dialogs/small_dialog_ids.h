#pragma once
// Control ids of the message, progress, import-progress, export-mode and mobile-prefix dialogs.

namespace MessageDialogIds {
// The icon is a plain static (IDC_STATIC) showing the program's icon resource.
enum : int { Template = 1395, Text = 1106, Icon = -1 };
}

namespace ProgressDialogIds {
enum : int { Template = 150, Progress = 1048 };
}

// The phone-book import's progress, with Cancel (IDCANCEL).
namespace ImportProgressDialogIds {
enum : int { Template = 151, Progress = 1048 };
}

namespace ExportModeDialogIds {
enum : int { Template = 1394, CurrentPage = 1090, AllPages = 1091 };
}

namespace MobilePrefixDialogIds {
enum : int {
    Template = 1398,
    MobileNumber = 1021,
    MobileNumberLabel = 1092,
    AreaCode = 1019,
    AreaCodeLabel = 1093
};
}
