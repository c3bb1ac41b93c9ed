// The main window's side of call records that cannot be stored: the status strip says how many
// wait and why, and a message box that waits for nothing tells the user once.
#include "app/PellithDlg.h"
#include "app/RecordStoreNotice.h"
#include "platform/ui/msgbox.h"

void CPellithDlg::ShowRecordStoreFault(plat::ado::WriteFault fault, size_t waiting, bool first) {
    const CString path = RecordDatabasePath();
    m_status.m_strNotice = RecordStoreStatusText(fault, waiting, path);
    m_status.Invalidate();
    // Not a modal loop: device events and input go on while the box is open.
    if (first)
        ShowMessageBoxWithoutWaiting(m_hWnd, RecordStoreFaultText(fault, path), CString(), MB_ICONWARNING);
}

void CPellithDlg::ClearRecordStoreFault() {
    m_status.m_strNotice.Empty();
    m_status.Invalidate();
}
