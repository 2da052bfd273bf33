#pragma once
// The toolkit's show-case: the package "kite/gallery" in a full-screen window, with every kind
// of node, a controller that switches pages every second, looping and one-shot transitions, a
// progress bar that fills, a grid list and a vector picture in a loader. `tessa --gallery` runs
// it; the render test compares a frame of it.
namespace gui {

class Window;

class Gallery {
  public:
    // Loads the package, attaches the stage to the engine and shows the gallery window.
    // Throws PackageError when the package is malformed.
    static Window* Show();
    static void Close();
};

}  // namespace gui
