#pragma once
// The one tear-down of the run. Whatever lives for the whole run (the game's singletons, the
// toolkit's stage, its fonts and textures) records at its creation how it is taken down;
// Engine::Shutdown destroys the scene's objects, then runs these steps in reverse order of
// recording, then closes SDL — so nothing outlives what it was built on.
//
//   static Root* root = nullptr;
//   if (!root) { root = new Root(); engine::Teardown::Record([] { delete root; root = nullptr; });
//   }
#include <functional>

namespace engine {

class Teardown {
  public:
    static void Record(std::function<void()> step);
    // Runs every recorded step, the last recorded first; steps recorded while it runs (a
    // singleton asked for by a destructor) run too. The list is empty afterwards.
    static void RunAll();
};

}  // namespace engine
