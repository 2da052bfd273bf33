#include "engine/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/Log.h"

namespace {

// The bodies are JavaScript.
// clang-format off
EM_ASYNC_JS(void, WaitForFrame, (), {
    await new Promise((resolve) => requestAnimationFrame(resolve));
});

// 1 when written; else 0, with the browser's reason on the page's console.
EM_ASYNC_JS(int, SyncStorage, (), {
    const err = await new Promise((resolve) => FS.syncfs(false, resolve));
    if (err) console.error("tessa: IndexedDB refused the data folder: " + (err.message || err));
    return err ? 0 : 1;
});
// clang-format on

}  // namespace

namespace engine {

void Browser::WaitForAnimationFrame() {
    WaitForFrame();
}

bool Browser::WriteBackStorage() {
    if (SyncStorage())
        return true;
    Log::Write(LogLevel::Error,
               "cannot write the data folder to the browser's storage (IndexedDB)");
    return false;
}

}  // namespace engine

#endif
