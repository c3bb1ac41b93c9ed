#pragma once
// One call record as a row of the record view: its cells and the phone-book lookups of its number.
#include "platform/base/cstring.h"

class CDrawListCtrl;
struct CRecordObject;

// Column of the record view that holds the record's id ("Temp" for a row without a database row).
constexpr int kRecordIdColumn = 11;

// The record view's columns: the twelve titled ones, then the fill column.
void SetUpRecordColumns(CDrawListCtrl& list);

// Appends the record as a row; column 1 gets `ordinal`. Returns the row.
int AppendRecordRow(CDrawListCtrl& list, const CRecordObject& record, int ordinal);
