#pragma once
// The page around the browser build (Emscripten); nothing of it exists in desktop builds.
//
// The frame loop waits for the page's next animation frame instead of sleeping, and a flush of
// the stored settings is durable once the data folder, which lives in the browser's storage
// (IndexedDB), has been written back. Both suspend the program (Asyncify) and let the page run.
#ifdef __EMSCRIPTEN__

namespace engine {

class Browser {
  public:
    // Returns at the page's next animation frame; the page handles its events meanwhile.
    static void WaitForAnimationFrame();
    // Writes the data folder back to the browser's storage and waits for it; false (logged, the
    // browser's reason on the page's console) when the storage refused.
    static bool WriteBackStorage();
};

}  // namespace engine

#endif
