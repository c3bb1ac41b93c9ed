#pragma once
// The box list file "rova.dat": one line "host;line count;credentials" per box, the credentials
// being the enciphered "user:password" in the credential field form (never holding ';').

#include <string>
#include <vector>

#include "dialogs/device_entry.h"

class rc6_base;

// The file beside the program (under the data root).
std::string DeviceFilePath();

enum class DeviceFileResult {
    NotOpened,    // the file could not be read: nothing changed
    WriteFailed,  // the new file could not replace the old one, which stays (logged)
    Replaced,     // the host's line was replaced in place
    Appended,     // the host was new: its line was added at the end
    Rewritten,    // a delete rewrote the file
};

// Replaces the line of the host, or appends one; lines without three fields are dropped.
DeviceFileResult SaveDeviceLine(const std::string& path, const rc6_base& cipher, const std::string& host,
                                const std::string& credentials, int lineCount);
// Removes every line of the host ("delete rova:%s"); lines without two fields are dropped.
DeviceFileResult DeleteDeviceLines(const std::string& path, const std::string& host);
// Replaces the list with the file's boxes; false (the list unchanged) when it cannot be opened.
bool LoadDeviceLines(const std::string& path, const rc6_base& cipher, std::vector<DeviceEntry>& devices);
