#pragma once
// The rows of the contact tree: a plain node and its three kinds (group, person, file). Each
// node knows its place, draws its own row and opens or closes the in-place rename of its name.

#include <vector>

#include "platform/ui/wnd.h"

class CListTree;
class CEditQ;

class CTreeBasicObject {
  public:
    explicit CTreeBasicObject(CListTree* tree);
    virtual ~CTreeBasicObject();
    CTreeBasicObject(const CTreeBasicObject&) = delete;
    CTreeBasicObject& operator=(const CTreeBasicObject&) = delete;

    // Draws the row on a DC whose viewport origin already accounts for the scroll offset.
    virtual void Draw(CDC* dc);
    // For a row outside the drawn area: places the icon and name rectangles (hit tests and the
    // rename editor read them) and leaves the DC as Draw would, without drawing.
    virtual void Place(CDC* dc);
    // -1 basic, 0 group, 1 person, 2 file.
    virtual int GetType() const { return -1; }

    void SetRect(int left, int top, int right, int bottom) { m_rect.SetRect(left, top, right, bottom); }
    int GetLevel() const { return m_level; }
    void SetLevel(int level) { m_level = level; }
    void AddChild(CTreeBasicObject* child) { m_children.push_back(child); }

    // Opens the rename editor over the name (nothing for a hidden node).
    void BeginEdit();
    // Takes the editor's text as the name and closes the editor.
    void EndEdit();

    CWnd* m_pOwnerWnd;
    CListTree* m_pTree;
    CTreeBasicObject* m_pParent = nullptr;
    CRect m_rect;
    CRect m_rcText;
    CRect m_rcIcon;
    int m_level = 0;
    CString m_strName;
    // A person's contact record (CUserInfo*); 0 for groups. Pointer-sized: it holds a pointer.
    uintptr_t m_data = 0;
    std::vector<CTreeBasicObject*> m_children;
    int m_expanded = 1;
    int m_selected = 0;

  protected:
    // The row as every kind draws it: icon, name and, when selected, the highlight behind it.
    // highlightPad: how far the highlight reaches above and below the name.
    void DrawRow(CDC* dc, const CFont& font, HBITMAP icon, int highlightPad, bool paint = true);
};

class CTreeObjectGroup : public CTreeBasicObject {
  public:
    using CTreeBasicObject::CTreeBasicObject;
    void Draw(CDC* dc) override;
    void Place(CDC* dc) override;
    int GetType() const override { return 0; }
};

class CTreeObjectPerson : public CTreeBasicObject {
  public:
    using CTreeBasicObject::CTreeBasicObject;
    void Draw(CDC* dc) override;
    void Place(CDC* dc) override;
    int GetType() const override { return 1; }
};

class CTreeObjectFile : public CTreeBasicObject {
  public:
    using CTreeBasicObject::CTreeBasicObject;
    void Draw(CDC* dc) override;
    void Place(CDC* dc) override;
    int GetType() const override { return 2; }
};
