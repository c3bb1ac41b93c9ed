#pragma once
// Control ids of the backup dialog.

namespace BackupDialogIds {
enum : int {
    Template = 143,
    ExistingBackups = 1096,
    SetList = 1001,
    Progress = 1048,
    BackupFolder = 1015,
    From = 1017,
    FromLabel = 1094,
    To = 1018,
    ToLabel = 1093,
    KeepContactNames = 1088,
    AddToEarlier = 1097,
    ChooseFolder = 1044,
    ExistingBackupsButton = 1045,
    StartBackup = 1046,
    Note = 1069,
};
}
