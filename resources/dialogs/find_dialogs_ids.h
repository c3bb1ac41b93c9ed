#pragma once
// Control ids of the query panel, the contact search and the contact chooser.

namespace QueryDialogIds {
enum : int {
    Template = 137,
    Find = 1023,
    Kind = 1019,
    KindLabel = 1092,
    Contact = 1020,
    ContactLabel = 1059,
    DateRange = 1016,
    FromDate = 1017,
    ToDate = 1018,
    ToDateLabel = 1093,
    Note = 1010,
    NoteLabel = 1061,
    Number = 1021,
    NumberLabel = 1060,
    FindIcon = 144,
};
}

namespace SearchDialogIds {
enum : int {
    Template = 1397,
    Name = 1005,
    Find = 1023,
    NameLabel = 1092,
};
}

namespace UserChooseIds {
enum : int {
    Template = 145,
    Tree = 1078,
    HiddenList = 1051,
};
}
