#pragma once
// What the query panel needs of the main window.

#include <vector>

#include "store/ado_db.h"

struct CUserInfo;

class CQueryOwner {
  public:
    virtual ~CQueryOwner() = default;
    // Shows the call records of the query (flag 0: from the query panel).
    virtual void OnQuery(const SqlQuery& query, int flag) = 0;
    // The main window's contact list, in list order.
    virtual const std::vector<CUserInfo*>& GetContactList() const = 0;
};
