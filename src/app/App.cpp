/*
 * Turns the command line into a GameOptions and then does one job: check the assets, add a
 * picture, export or import progress, or run the engine. The first four return before the engine
 * is initialised. For a run, the object that drives the frames is created after Init and before
 * the frame loop. The exit code then joins three outcomes, the first failure winning: the engine's
 * own code, the input script's screenshots and the level viewer.
 */
#include "app/App.h"
#include "BuildPaths.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

#include "app/AddPictureCommand.h"
#include "app/AssetCheck.h"
#include "app/AutoPlayer.h"
#include "app/GameOptions.h"
#include "app/InputScriptPlayer.h"
#include "app/MainLoop.h"
#include "app/ProgressFile.h"
#include "data/LocalData.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InstallPaths.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "gui/Gallery.h"
#include "gui/TextLayout.h"
#include "puzzle/LevelViewer.h"
#include "puzzle/PictureImport.h"
#include "sdk/services/AdNetworkSettings.h"

namespace {

// "600x1000": both from 1 to 16384.
bool WindowSize(const std::string& text, int& width, int& height) {
    // Reads a number, a character and a number, and then wants the end of the text. "600x1000"
    // passes, while "600x1000px" stops before its end and is refused. The caller's width and
    // height are written only on success.
    std::istringstream in(text);
    char x = 0;
    int w = 0, h = 0;
    if (!(in >> w >> x >> h) || x != 'x' || !in.eof() || w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    width = w;
    height = h;
    return true;
}

// Each option is bound to a field of c by reference and filled in when the command line is parsed,
// so c has to outlive the parse.
void AddEngineFlags(CLI::App& cli, engine::EngineConfig& c) {
    cli.set_version_flag("--version", std::string("tessa ") + TESSA_VERSION,
                         "Print the version and exit");
    cli.add_flag("--headless", c.headless, "Run without a window or audio device");
    cli.add_option("--frames", c.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", c.dataDir, "Folder of the stored settings and logs");
    cli.add_option("--assets", c.assetsDir, "Asset folder")->check(CLI::ExistingDirectory);
    // A CLI11 check returns an empty string to accept a value and the error text to refuse it,
    // which is why the known language yields the empty string here.
    cli.add_option("--lang", c.lang,
                   "Language code or name (de, zh_TW, German), stored like the panel's choice")
        ->check([](const std::string& v) {
            return engine::Device::LanguageFromCodeOrName(v) == "Unknown" ? "unknown language: " + v
                                                                          : std::string();
        });
    cli.add_flag("--offline", c.offline, "Start with the network unreachable (F9 toggles)");
    cli.add_option("--seed", c.seed, "Seed of the random source");
    cli.add_option("--screenshot", c.screenshot, "Write a frame as PNG (the last, or --at-frame)");
    cli.add_option("--at-frame", c.atFrame, "Frame for --screenshot")->check(CLI::PositiveNumber);
    cli.add_flag("--quiet", c.quiet, "No log on the console");
    // The text is read twice. CLI11 runs the check before this callback, so a malformed size has
    // been refused by then and the result of WindowSize can be ignored here.
    cli.add_option_function<std::string>(
           "--window", [&c](const std::string& v) { WindowSize(v, c.width, c.height); },
           "Window size in points (headless: the frame in pixels), e.g. 600x1000")
        ->type_name("WxH")
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            return WindowSize(v, w, h) ? std::string() : "expected WIDTHxHEIGHT: " + v;
        });
    cli.add_flag("--fullscreen", c.fullscreen,
                 "Open on the desktop's full screen (F11 or Alt+Enter switch it)");
    cli.add_flag("--redraw-all", c.redrawAll,
                 "Draw every frame whole, changed or not (to measure what a frame costs)");
}

// The game's own flags go here.
void AddGameFlags(CLI::App& cli, GameOptions& options) {
    cli.add_flag("--gallery", options.gallery, "Show the UI toolkit's gallery");
    // The option is kept in a variable because --solved refers to it: CLI11 refuses --solved when
    // --view-level is not given.
    auto* view = cli.add_option("--view-level", options.viewLevel,
                                "Show only the puzzle of a level picture (e.g. /level/1001)");
    cli.add_flag("--solved", options.solved, "With --view-level: the home view")->needs(view);
    cli.add_flag("--check-assets", options.checkAssets,
                 "Check every shipped asset, list the problems and exit (1 when there are any)");
    cli.add_flag("--autoplay", options.autoplay,
                 "A built-in player plays the open levels in order (demos, end-to-end runs)");
    auto* exportProgress = cli.add_option("--export-progress", options.exportProgress,
                                          "Write the player's progress and settings to FILE, exit");
    cli.add_option("--import-progress", options.importProgress,
                   "Check FILE, keep the current progress under a backup key, store FILE's, exit")
        ->excludes(exportProgress);
    // Kept for --pieces, which is refused without it. The limits of --pieces come from
    // PictureImport, so the flag and the conversion share the same range.
    auto* addPicture = cli.add_option("--add-picture", options.addPicture,
                                      "Add an SVG picture to the player's pictures, exit")
                           ->excludes(exportProgress);
    cli.add_option("--pieces", options.pieces, "With --add-picture: cut into N pieces (5 to 160)")
        ->check(CLI::Range(PictureImport::MinPieces, PictureImport::MaxPieces))
        ->needs(addPicture);
    cli.add_option("--ads", options.ads,
                   "Simulated ad network: fill, latency, timeout, slow, showfail, video, skip, "
                   "interstitial (e.g. fill=0.9,latency=1.5)")
        ->check([](const std::string& v) {
            // Tries the text on a temporary settings object, only to see whether it throws, so a
            // bad entry is reported as a bad argument. The text itself is passed on by App::Main
            // after parsing.
            try {
                services::AdNetworkSettings().Apply(v);
                return std::string();
            } catch (const std::invalid_argument& e) {
                return std::string(e.what());
            }
        });
    cli.add_option_function<std::string>(
           "--input-script",
           [&options](const std::string& file) {
               // The script is loaded while the arguments are parsed. A file that does not load is
               // rethrown as a CLI11 validation error, which App::Main reports like any other bad
               // argument, with exit code 2, before the engine starts.
               try {
                   options.inputScript = InputScript::Load(file);
               } catch (const InputScript::Error& e) {
                   throw CLI::ValidationError("--input-script", file + ": " + e.what());
               }
           },
           "Play touches and keys at given frames from a file (see the README)")
        ->type_name("FILE");
}

// What the engine drives every frame, as far as the run's outcome depends on it.
struct FrameDrivers {
    // Null when the run has no input script. ScriptOutcome takes that as nothing to report.
    const InputScriptPlayer* script = nullptr;
    // Set only when the level viewer was chosen, so null for the gallery and the game.
    const LevelViewer* viewer = nullptr;
};

// Creates the object whose behaviour the engine drives every frame, and the script's player.
FrameDrivers CreateFrameDriver(const GameOptions& options) {
    // The order of the tests decides between the flags: --gallery wins over --view-level, and
    // --autoplay counts only when the game itself starts.
    FrameDrivers drivers;
    if (options.gallery) {
        gui::Gallery::Show();
    } else if (!options.viewLevel.empty()) {
        drivers.viewer = LevelViewer::Show(options.viewLevel, options.solved);
    } else {
        MainLoop::I();  // the game: its start-up opens the loading window
        if (options.autoplay)
            engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    }
    // Separate from the choice above, so a script can play into the gallery, the level viewer or
    // the game.
    if (options.inputScript)
        drivers.script = engine::GameObject::Create("InputScript")
                             ->AddComponent<InputScriptPlayer>(*options.inputScript);
    return drivers;
}

// A script's screenshot that the run ended before, or that could not be written, fails the run,
// like --at-frame and --screenshot do.
int ScriptOutcome(const InputScriptPlayer* player, int code) {
    // A code the engine already set passes through unchanged, so a failed run is not blamed on its
    // script as well.
    if (!player || code != 0)
        return code;
    // A failed write is tested before a missed frame; when a run has both, only the failed write
    // is reported.
    if (!player->FailedScreenshot().empty()) {
        std::cerr << "tessa: the input script's screenshot " << player->FailedScreenshot()
                  << " could not be written\n";
        return 1;
    }
    // The result is a frame number, with 0 meaning that no screenshot was missed.
    if (const int frame = player->MissedScreenshot()) {
        std::cerr << "tessa: no screenshot: the run ended at frame " << engine::Time::frameCount()
                  << ", before the input script's screenshot at frame " << frame << "\n";
        return 1;
    }
    return 0;
}

// Headless runs are for tests and demos: unpaced, one fixed 1/60 s step per frame, so a given
// frame always shows the same picture. Without --assets the assets are found from where the
// binary lives (installed or in the build folder), and the fonts with them.
void Finish(GameOptions& options) {
    if (options.engine.headless)
        options.engine.paced = false;
    // The asset folder has to be settled before the next statement, because the font folder is
    // derived from it.
    if (options.engine.assetsDir.empty())
        options.engine.assetsDir = engine::InstallPaths::AssetsDir();
    gui::TextLayout::SetFontDir(engine::InstallPaths::FontDir(options.engine.assetsDir));
}

}  // namespace

int App::Main(int argc, char** argv) {
    GameOptions options;
    CLI::App cli{"Tessa: a picture-puzzle game", "tessa"};
    AddEngineFlags(cli, options.engine);
    AddGameFlags(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version, with exit code 0. cli.exit prints their
        // text, while real errors get the message, the usage text and code 2.
        if (e.get_exit_code() == 0)
            return cli.exit(e);  // --help, --version
        std::cerr << "tessa: " << e.what() << "\n\n" << cli.help();
        return 2;
    }
    // Comes before the commands below, since the asset check and the progress import use the asset
    // folder that it fills in.
    Finish(options);
    engine::Log::SetQuiet(options.engine.quiet);  // the progress commands log without the engine
    services::AdNetworkSettings::SetCommandLine(options.ads);
    // From here on the first matching command runs and returns, so the order of these tests
    // decides when several are given: the asset check comes before the picture, and the picture
    // before the progress commands.
    if (options.checkAssets)
        return AssetCheck::Main(options.engine.assetsDir.string());
    if (!options.addPicture.empty())
        return AddPictureCommand::Main(options.engine.dataDir, options.addPicture, options.pieces);
    if (!options.exportProgress.empty())
        return ProgressFile::ExportMain(options.engine.dataDir, options.exportProgress);
    if (!options.importProgress.empty()) {
        engine::Resources::SetRoot(options.engine.assetsDir);  // the language table
        return ProgressFile::ImportMain(options.engine.dataDir, options.importProgress);
    }
    auto& engine = engine::Engine::I();
    if (!engine.Init(options.engine))
        return 1;
    // The driver objects are created only once Init has succeeded, and before Run, so they are
    // there from the first frame.
    const FrameDrivers drivers = CreateFrameDriver(options);
    // The script's and the viewer's outcomes are read after the last frame but before Shutdown,
    // while the objects behind the pointers are still in place.
    int code = ScriptOutcome(drivers.script, engine.Run());
    // Asked only while the code is still 0, so an earlier failure keeps its own message and code.
    if (code == 0 && drivers.viewer && drivers.viewer->failed()) {
        std::cerr << "tessa: cannot show " << options.viewLevel
                  << "; the log (tessa.log in the data folder) says why\n";
        code = 1;
    }
    // Reached by failed runs as well as good ones, and placed before Shutdown so that the flush
    // happens while the engine is still up.
    LocalData::FlushNow();
    engine.Shutdown();
    return code;
}
