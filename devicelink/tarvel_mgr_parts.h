// Empty forms of the manager's members whose parts of the library are still to come (the voice
// path). Each part replaces its form here with the real type of the same name; the manager
// already calls them the way the real ones are called.
#pragma once

#include <cstdio>
#include <memory>

namespace Sound {
class CSoundDevice {
  public:
    virtual ~CSoundDevice() = default;
    bool open() { return false; }
    bool play_stop() { return false; }
    void close() {}
};
}  // namespace Sound

class PacketFifo {};
class PcmFifo {};
class PcmRing {};
struct AgcState {};
struct VoiceDecoders {};  // high-pass filter, G.729A state, MP3 decoder and its parameters
