#pragma once
// What a box's address and port must look like for the device link to reach the box.

#include "platform/base/cstring.h"

// A dotted IPv4 address (four decimal parts 0-255, no leading zeros) or a host name (labels of
// letters, digits and hyphens, beginning with a letter, as the device link looks names up only
// then).
bool IsBoxAddress(const CString& address);
// A decimal port from 1 to 65535, digits only.
bool IsBoxPort(const CString& port);
