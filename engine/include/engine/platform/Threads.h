#pragma once
// Whether this build may start threads. A web page without cross-origin isolation has no
// shared memory and so no threads: work that would run on a thread of its own (the store's
// writer, the cloud folder's file work, decoding) then runs on the caller, in the same order.
namespace engine {

class Threads {
  public:
    static bool available();
    // Tests run the thread-less paths natively; a build without threads ignores it.
    static void setAvailable(bool available);
};

} // namespace engine
