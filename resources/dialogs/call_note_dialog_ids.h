#pragma once
// Control ids of the call-note window.

namespace CallNoteDialogIds {
enum : int {
    Template = 1392,
    StartTime = 1010,
    Name = 1005,
    Number = 1021,
    State = 1070,
    Note = 1026,
    StartTimeLabel = 1092,
    NameLabel = 1093,
    NumberLabel = 1059,
    StateLabel = 1060,
    NoteLabel = 1061
};
}
