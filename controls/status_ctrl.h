#pragma once
// The status strip of the main window: how many boxes were heard in the last interval.

#include "platform/ui/wnd.h"

class CPhonic;

class CStatusCtrl : public CWnd {
  public:
    // Nothing is drawn in the strip until a model is attached.
    void SetPhonic(CPhonic* phonic) { m_pPhonic = phonic; }

    CPhonic* m_pPhonic = nullptr;
    // Written by the model's alive sweep, which then invalidates the strip.
    int m_nAliveCount = 0;
    // A standing notice after the count (call records that wait to be stored); empty for none.
    CString m_strNotice;

  protected:
    // The strip is drawn by the erase; the default paint only validates.
    BOOL OnEraseBkgnd(CDC* dc) override;
};
