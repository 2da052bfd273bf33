// UI packages: the input is read and checked as a package; a malformed one throws PackageError
// (and registers nothing). Every item of a good one is built, put on the stage and drawn.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "support/HeadlessEngine.h"

namespace {

testsupport::HeadlessEngine* theEngine = nullptr;

// The engine shuts down (the stage with it) before the program's statics go.
void TearDown() {
    gui::Package::RemoveAllPackages();
    delete theEngine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testsupport::HeadlessEngine::Options o;
    o.failOnErrors = false;
    o.render = true;
    o.width = 375;  // half size: a frame is drawn per good input
    o.height = 667;
    theEngine = new testsupport::HeadlessEngine(o);
    engine::Log::SetQuiet(true);
    gui::Root::I();  // made first, so that it is still there when TearDown runs
    std::atexit(TearDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    gui::Package* package = nullptr;
    try {
        package = gui::Package::AddPackageFromText(text, "kite/fuzz");
    } catch (const gui::PackageError&) {
        if (gui::Package::GetByName("fuzz"))
            std::abort();  // a refused package must leave nothing registered
        return 0;
    }
    std::vector<gui::Node*> shown;
    for (const std::string& item : package->itemNames())
        if (std::unique_ptr<gui::Node> node = package->CreateItem(item))
            shown.push_back(gui::Root::I().AddChild(std::move(node)));
    engine::Engine::I().Step();
    for (gui::Node* node : shown) node->RemoveFromParent().reset();
    gui::Package::RemoveAllPackages();
    return 0;
}
