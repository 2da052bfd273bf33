#include "app/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using Step = InputScript::Step;
using Kind = InputScript::Kind;

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A whole word as a number, else the reason.
template <typename T>
T Number(const std::string& word, int line, const char* what) {
    std::istringstream in(word);
    T value{};
    if (!(in >> value) || !in.eof())
        throw InputScript::Error(line, std::string(what) + " is not a number: " + word);
    return value;
}

void ExpectWords(const std::vector<std::string>& w, size_t n, int line, const char* usage) {
    if (w.size() != n)
        throw InputScript::Error(line, std::string("expected ") + usage);
}

glm::vec2 Point(const std::vector<std::string>& w, size_t at, int line) {
    return {Number<float>(w[at], line, "x"), Number<float>(w[at + 1], line, "y")};
}

int KeyCode(const std::string& name, int line) {
    if (name == "back")
        return SDLK_ESCAPE;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN)
        throw InputScript::Error(line, "unknown key: " + name);
    return key;
}

Step StepAt(int frame, Kind kind) {
    Step s;
    s.frame = frame;
    s.kind = kind;
    return s;
}

Step TouchAt(int frame, engine::TouchPhase phase, glm::vec2 p) {
    Step s = StepAt(frame, Kind::Touch);
    s.phase = phase;
    s.position = p;
    return s;
}

}  // namespace

InputScript::Error::Error(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), _line(line) {}

InputScript InputScript::Parse(const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) script.ParseLine(line, ++number);
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw Error(0, "cannot read " + file);
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

void InputScript::ParseLine(const std::string& line, int number) {
    const std::vector<std::string> w = Words(line);
    if (w.empty())
        return;
    if (w[0] != "at" || w.size() < 3)
        throw Error(number, "expected \"at FRAME COMMAND ...\"");
    const int frame = Number<int>(w[1], number, "frame");
    if (frame < 1)
        throw Error(number, "frames count from 1");
    const std::string& command = w[2];
    if (command == "tap") {
        ExpectWords(w, 5, number, "\"tap X Y\"");
        const glm::vec2 p = Point(w, 3, number);
        _steps.push_back(TouchAt(frame, engine::TouchPhase::Began, p));
        _steps.push_back(TouchAt(frame + 1, engine::TouchPhase::Ended, p));
    } else if (command == "drag") {
        ExpectWords(w, 8, number, "\"drag X1 Y1 X2 Y2 FRAMES\"");
        const glm::vec2 from = Point(w, 3, number), to = Point(w, 5, number);
        const int frames = Number<int>(w[7], number, "frames");
        if (frames < 1)
            throw Error(number, "a drag lasts at least one frame");
        _steps.push_back(TouchAt(frame, engine::TouchPhase::Began, from));
        for (int i = 1; i <= frames; ++i)
            _steps.push_back(TouchAt(frame + i, engine::TouchPhase::Moved,
                                     from + (to - from) * (static_cast<float>(i) / frames)));
        _steps.push_back(TouchAt(frame + frames + 1, engine::TouchPhase::Ended, to));
    } else if (command == "key") {
        ExpectWords(w, 4, number, "\"key NAME\"");
        Step s = StepAt(frame, Kind::Key);
        s.key = KeyCode(w[3], number);
        _steps.push_back(s);
    } else if (command == "network") {
        ExpectWords(w, 4, number, "\"network on\" or \"network off\"");
        if (w[3] != "on" && w[3] != "off")
            throw Error(number, "expected \"network on\" or \"network off\"");
        Step s = StepAt(frame, Kind::Network);
        s.online = w[3] == "on";
        _steps.push_back(s);
    } else if (command == "screenshot") {
        ExpectWords(w, 4, number, "\"screenshot FILE.png\"");
        Step s = StepAt(frame, Kind::Screenshot);
        s.file = w[3];
        _steps.push_back(s);
    } else if (command == "quit") {
        ExpectWords(w, 3, number, "\"quit\"");
        _steps.push_back(StepAt(frame, Kind::Quit));
    } else {
        throw Error(number, "unknown command: " + command);
    }
}
