#pragma once
// What the record list needs of the main window: its column list, the view mode, the buttons
// and radio buttons under the list, and the page text's drawing. Every call comes on the UI thread.
#include "platform/ui/types.h"

class CDrawListCtrl;
class CWnd;

// Controls of the main window that the record list drives.
namespace RecordListIds {
constexpr UINT kFirst = 1015;
constexpr UINT kPrevious = 1016;
constexpr UINT kNext = 1017;
constexpr UINT kLast = 1018;
constexpr UINT kDelete = 1019;
constexpr UINT kAdvanced = 1020;
constexpr UINT kExport = 1021;
constexpr UINT kRadioToday = 0x10013;
constexpr UINT kRadioRecent = 0x10014;
constexpr UINT kRadioLocal = 0x10015;
constexpr UINT kRadioMonitor = 0x10016;
constexpr UINT kMenuDelete = 32780;
}  // namespace RecordListIds

class CRecordListOwner {
  public:
    virtual ~CRecordListOwner() = default;

    // The window's one column list and the window that owns the message boxes.
    virtual CDrawListCtrl* GetRecordList() = 0;
    virtual CWnd* GetOwnerWindow() = 0;
    // 0 call records, 1 live channels.
    virtual int GetListViewMode() const = 0;
    virtual void SetListViewMode(int mode) = 0;

    // A button of the row under the list (RecordListIds).
    virtual void EnableButton(UINT id, BOOL enable) = 0;
    // A radio button of the filter row: its check, and whether it is shown.
    virtual void SetRadioCheck(UINT id, int check) = 0;
    virtual void ShowRadio(UINT id, BOOL show) = 0;
    // Draws the record list's page text (CRecordList::GetPageText) at once.
    virtual void DrawPageText() = 0;
    // Fills the channel view's rows after the monitor view's columns were set up.
    virtual void RebuildChannelRows() = 0;
};
