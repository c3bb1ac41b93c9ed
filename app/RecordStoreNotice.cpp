#include "app/RecordStoreNotice.h"

#include "platform/base/files.h"
#include "store/language.h"

namespace {

// The block and items of these texts in the language files.
constexpr const char* kBlock = "UserDlg6";
enum : int {
    kDiskFullText = 60,
    kReadOnlyText = 61,
    kTableShapeText = 62,
    kOtherText = 63,
    kWaitingText = 64,
    kDiskFullWord = 65,
    kReadOnlyWord = 66,
    kTableShapeWord = 67,
    kOtherWord = 68,
};

int ItemOf(plat::ado::WriteFault fault, bool word) {
    switch (fault) {
        case plat::ado::WriteFault::DiskFull:
            return word ? kDiskFullWord : kDiskFullText;
        case plat::ado::WriteFault::ReadOnly:
            return word ? kReadOnlyWord : kReadOnlyText;
        case plat::ado::WriteFault::TableShape:
            return word ? kTableShapeWord : kTableShapeText;
        default:
            return word ? kOtherWord : kOtherText;
    }
}

}  // namespace

CString RecordDatabasePath() {
    return CString::FromUtf8(plat::data_root() + "database/dbR.mdb");
}

CString RecordStoreFaultText(plat::ado::WriteFault fault, const CString& path) {
    return FillLangText(GetLangBlockText(kBlock, ItemOf(fault, false)), {path});
}

CString RecordStoreStatusText(plat::ado::WriteFault fault, size_t waiting, const CString& path) {
    CString count;
    count.Format(u"%d", static_cast<int>(waiting));
    CString waitingText = GetLangBlockText(kBlock, kWaitingText);
    waitingText.Replace(CString(u"%d"), count);
    return waitingText + CString(u" \u2014 ") + GetLangBlockText(kBlock, ItemOf(fault, true)) +
           CString(u": ") + path;
}
