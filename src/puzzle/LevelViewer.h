#pragma once
// `tessa --view-level ADDRESS`: a window with only the picture puzzle for one level picture,
// for content authors. The level starts scattered (drag with one finger to play; the finish
// runs as in the game, and taps replay the shine once it has ended); with `solved` it shows the
// home view. The tables and the package "05_game" are loaded first; a picture that cannot be
// read is logged and ends the run (failed() says so, and the program exits 1).
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "gui/WindowSlot.h"
#include "puzzle/CompPictureShape.h"

class LevelViewer : public engine::Behaviour {
  public:
    // Creates the viewer on a scene object that lives for the whole run.
    static LevelViewer* Show(const std::string& address, bool solved);

    void Start() override;
    void Update() override;

    std::string address;
    bool solved = false;
    // Whether the picture was read and laid out (false until loaded or when it failed).
    bool loaded() const { return _loaded; }
    CompPictureShape* puzzle() const { return _puzzle; }
    // Whether the picture could not be shown (logged; the run was asked to end).
    bool failed() const { return _failed; }

  private:
    engine::Routine Load();
    // False when the picture cannot be shown.
    bool Build();
    void HandleTouch();

    gui::WindowSlot<gui::Window> _window;
    CompPictureShape* _puzzle = nullptr;
    bool _loaded = false;
    bool _failed = false;
    glm::vec2 _touchPrevPos{0, 0};
};
