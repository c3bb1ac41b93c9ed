#pragma once
// One call record as a row of the record view: its cells and the phone-book lookups of its number.
#include "platform/base/cstring.h"

class CDrawListCtrl;
struct CRecordObject;

// Column of the record view that holds the record's id ("Temp" for a row without a database row).
constexpr int kRecordIdColumn = 11;

// Widths of the record view's twelve columns and of the channel view's eight.
inline constexpr int kRecordColumnWidths[12] = {20, 50, 50, 80, 100, 70, 100, 100, 120, 100, 180, 0};
inline constexpr int kChannelColumnWidths[8] = {120, 50, 80, 100, 100, 100, 100, 80};

// The record view's columns: the twelve titled ones, then the fill column.
void SetUpRecordColumns(CDrawListCtrl& list);
// Titles and widths of the existing columns in the loaded language, for either view.
void SetRecordColumnTitles(CDrawListCtrl& list);
void SetChannelColumnTitles(CDrawListCtrl& list);

// Appends the record as a row; column 1 gets `ordinal`. Returns the row.
int AppendRecordRow(CDrawListCtrl& list, const CRecordObject& record, int ordinal);
