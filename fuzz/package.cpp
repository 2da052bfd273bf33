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

// The stage is emptied and the engine shut down before the program's statics go.
void TearDown() {
    gui::Root::I().Reset();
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
    std::vector<std::unique_ptr<gui::Node>> items;
    for (const std::string& item : package->itemNames())
        if ((items.emplace_back(package->CreateItem(item))))
            gui::Root::I().AddChild(items.back().get());
    engine::Engine::I().Step();
    items.clear();
    gui::Root::I().Reset();
    gui::Package::RemoveAllPackages();
    return 0;
}
