#pragma once
// The program: parses the command line (CLI11), sets up the engine and runs the frame loop.
// Exit codes: 0 success, 2 bad arguments (usage on stderr), 1 a fatal error (message on stderr).
//
// Adding a flag: declare it in GameOptions, register it in App.cpp's AddGameFlags. The object
// that drives the frames is created in App.cpp's CreateFrameDriver.
struct App {
    static int Main(int argc, char** argv);
};
