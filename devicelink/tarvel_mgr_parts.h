// Empty forms of the manager's members whose parts of the library are still to come (the
// monitor clients). Each part replaces its form here with the real type of the
// same name; the manager already calls them the way the real ones are called.
#pragma once

#include <memory>

class RTMClient {
public:
    void close() {}
};
template <class T>
using RefPtr = std::shared_ptr<T>;
