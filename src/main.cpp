// Entry point: parses the command line and runs the engine.
#include "app/App.h"

int main(int argc, char** argv) { return App::Main(argc, argv); }
