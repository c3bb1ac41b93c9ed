#pragma once
// What the phone-book commands need of the main window: its contact list and tree, and the record
// list row its context menu was opened on. Every call comes on the UI thread.

#include <vector>

#include "controls/list_tree_box.h"

class CImageList;
class CWnd;
struct CUserInfo;

class CPhoneBookHost : public CListTreeOwner {
  public:
    // Owner of the dialogs and message boxes.
    virtual CWnd* GetWindow() = 0;
    virtual CListTreeBox* GetContactTree() = 0;
    // The tree's pictures for the contact chooser; none is allowed.
    virtual CImageList* GetContactImages() = 0;
    // The window's contact list, which owns its records.
    virtual const std::vector<CUserInfo*>& GetContacts() const = 0;
    // Frees every record of the contact list and empties it.
    virtual void FreeContacts() = 0;
    // Appends a record of every UserB row to the contact list.
    virtual void LoadPersons() = 0;
    // The record-list row the context menu was opened on, -1 for none, and a cell of a row.
    virtual int GetRecordMenuRow() const = 0;
    virtual CString GetRecordCell(int row, int column) const = 0;
};
