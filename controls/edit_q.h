#pragma once
// The single-line editor the contact tree opens over a node's name to rename it. Losing the
// focus tells the tree to end the rename; so does Enter, keeping the typed name, and Esc, which
// puts the old name back first. The editor takes both keys before the dialog around the tree can
// read them as its OK and Cancel.

#include "platform/ui/controls.h"

class CTreeBasicObject;

// Posted to the tree to end an open rename (also by the tree itself at every press).
constexpr unsigned WM_TREE_END_EDIT = WM_APP + 1003;

class CEditQ : public CEdit {
  public:
    CEditQ() = default;
    ~CEditQ() override;

    BOOL PreTranslateMessage(MSG* msg) override;

    CTreeBasicObject* m_pNode = nullptr;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void AskTreeToEnd();
};
