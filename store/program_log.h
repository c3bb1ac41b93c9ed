#pragma once
// The program's daily log: log/YYYY-MM-DD.log under the data root, written while m_Log is set.
#include <string>

// Formats an 8-bit printf message (cut to 2047 bytes) and appends it with a time stamp.
void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends one line: "YYYY-MM-DD hh:mm:ss mmm    " and the message bytes.
void AppendLogFile(const std::string& message);

// Removes program logs whose last write is seven or more days ago (by local calendar date).
void PurgeOldLogs();

// The log folder: "log/" under the data root.
std::string ProgramLogFolder();
