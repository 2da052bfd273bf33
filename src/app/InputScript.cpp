/*
 * Turns script text into a list of single-frame steps sorted by frame. Parse hands each line to
 * ParseLine, which splits it into words, checks them and appends one or more steps; keys, the
 * wheel and the pad go through ParseDeviceCommand. Commands that last several frames are expanded
 * here, so whoever plays the list need not track durations. The first bad line throws an Error
 * carrying its line number, and no partial script is returned.
 */
#include "app/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Gamepads.h"

namespace {

using Step = InputScript::Step;
using Kind = InputScript::Kind;

// Without a `#`, find gives npos and substr keeps the whole line. Splitting on white space also
// drops the carriage return that Load's binary reading leaves at the end of a CR LF line.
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
    // Reading up to the end of the word sets eof, so leftovers are refused: "12" passes, while
    // "12px", or "1.5" read as an int, stops early and throws.
    if (!(in >> value) || !in.eof())
        throw InputScript::Error(line, std::string(what) + " is not a number: " + word);
    return value;
}

// `n` counts "at" and the frame too: "at 120 tap 375 600" has 5 words.
void ExpectWords(const std::vector<std::string>& w, size_t n, int line, const char* usage) {
    if (w.size() != n)
        throw InputScript::Error(line, std::string("expected ") + usage);
}

glm::vec2 Point(const std::vector<std::string>& w, size_t at, int line) {
    return {Number<float>(w[at], line, "x"), Number<float>(w[at + 1], line, "y")};
}

// A key name with its modifier prefixes ("Shift+Tab").
std::pair<int, int> KeyCode(const std::string& word, int line) {
    static const std::pair<const char*, int> kMods[] = {{"Shift+", engine::KeyModShift},
                                                        {"Ctrl+", engine::KeyModCtrl},
                                                        {"Alt+", engine::KeyModAlt}};
    std::string name = word;
    int mods = engine::KeyModNone;
    // Passes repeat until one strips nothing, so the order of the prefixes is free:
    // "Ctrl+Shift+Tab" loses "Ctrl+" in the first pass and "Shift+" in the second. The size check
    // leaves a bare "Shift+" whole, and it then goes to the key lookup as a name.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, mod] : kMods) {
            const std::string p = prefix;
            if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
                mods |= mod;
                name = name.substr(p.size());
                found = true;
            }
        }
    }
    if (name == "back")
        return {SDLK_ESCAPE, mods};
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN)
        throw InputScript::Error(line, "unknown key: " + word);
    return {key, mods};
}

int Frames(const std::string& word, int line) {
    const int frames = Number<int>(word, line, "frames");
    if (frames < 1)
        throw InputScript::Error(line, "it lasts at least one frame");
    return frames;
}

float Deflection(const std::string& word, int line) {
    const float v = Number<float>(word, line, "the stick");
    if (v < -1 || v > 1)
        throw InputScript::Error(line, "the stick goes from -1 to 1: " + word);
    return v;
}

Step StepAt(int frame, Kind kind) {
    Step s;
    s.frame = frame;
    s.kind = kind;
    return s;
}

Step KeyAt(int frame, std::pair<int, int> key, bool down) {
    Step s = StepAt(frame, Kind::Key);
    s.key = key.first;
    s.mods = key.second;
    s.down = down;
    return s;
}

Step PadAt(int frame, engine::PadButton button, bool down) {
    Step s = StepAt(frame, Kind::Pad);
    // Shares the field with key codes; the step's kind decides how the number is read, and the
    // player casts it back to a PadButton.
    s.key = static_cast<int>(button);
    s.down = down;
    return s;
}

Step StickAt(int frame, glm::vec2 deflection) {
    Step s = StepAt(frame, Kind::Stick);
    s.position = deflection;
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
    // Lines may stand in any order, and a long command appends steps far ahead: "at 10 hold Right
    // 30" followed by "at 20 tap 5 5" gives frames 10, 40, 20, 21, which become 10, 20, 21, 40.
    // The sort must be stable so that steps of one frame keep the script's order. The player's
    // cursors walk the list once and rely on this order.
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
        // For "at 200 drag 300 700 500 700 30" the finger goes down at 200, move 15 puts it at x
        // 400 in frame 215, move 30 reaches x 500 in frame 230, and it lifts at 231. The cast to
        // float matters: an integer i / frames would be 0 until the last move.
        _steps.push_back(TouchAt(frame, engine::TouchPhase::Began, from));
        for (int i = 1; i <= frames; ++i)
            _steps.push_back(TouchAt(frame + i, engine::TouchPhase::Moved,
                                     from + (to - from) * (static_cast<float>(i) / frames)));
        _steps.push_back(TouchAt(frame + frames + 1, engine::TouchPhase::Ended, to));
    } else if (ParseDeviceCommand(w, frame, number)) {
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
    } else if (command == "drop") {
        // The path is cut from the raw line because splitting into words would lose its inner
        // spaces. The first "drop" found is the command itself, as only "at" and a number come
        // before it. "at 290 drop my pics/boat.svg # note" gives "my pics/boat.svg".
        const std::string code = line.substr(0, line.find('#'));
        std::string file = code.substr(code.find("drop") + 4);
        file.erase(0, file.find_first_not_of(" \t"));
        // If nothing but blanks followed, the erase above has already emptied the string; the
        // search then returns npos, npos + 1 wraps to 0, and the string stays empty for the check
        // below.
        file.erase(file.find_last_not_of(" \t\r") + 1);
        if (file.empty())
            throw Error(number, "expected \"drop FILE\"");
        Step s = StepAt(frame, Kind::Drop);
        s.file = file;
        _steps.push_back(s);
    } else if (command == "quit") {
        ExpectWords(w, 3, number, "\"quit\"");
        _steps.push_back(StepAt(frame, Kind::Quit));
    } else {
        throw Error(number, "unknown command: " + command);
    }
}

// Reads from w[3] on, after "at", the frame and the command. It appends nothing before returning
// false, so ParseLine can go on to try its remaining commands with the same words.
bool InputScript::ParseDeviceCommand(const std::vector<std::string>& w, int frame, int number) {
    const std::string& command = w[2];
    if (command == "key") {
        ExpectWords(w, 4, number, "\"key NAME\"");
        const auto key = KeyCode(w[3], number);
        _steps.push_back(KeyAt(frame, key, true));
        _steps.push_back(KeyAt(frame + 1, key, false));
    } else if (command == "hold") {
        ExpectWords(w, 5, number, "\"hold KEY FRAMES\"");
        const auto key = KeyCode(w[3], number);
        _steps.push_back(KeyAt(frame, key, true));
        // A bad length throws after the key's press was appended; that does no harm, since the
        // exception discards the whole script being parsed.
        _steps.push_back(KeyAt(frame + Frames(w[4], number), key, false));
    } else if (command == "wheel") {
        if (w.size() != 6 && w.size() != 7)
            throw Error(number, "expected \"wheel X Y DY\" or \"wheel X Y DY DX\"");
        Step s = StepAt(frame, Kind::Wheel);
        s.position = Point(w, 3, number);
        // The vertical turn comes first in the script, so the sixth word is y and the optional
        // seventh is x, which otherwise stays 0.
        s.notches.y = Number<float>(w[5], number, "notches");
        if (w.size() == 7)
            s.notches.x = Number<float>(w[6], number, "notches");
        _steps.push_back(s);
    } else if (command == "pad") {
        ExpectWords(w, 4, number, "\"pad BUTTON\"");
        const auto button = engine::Gamepads::ButtonFromName(w[3]);
        if (!button)
            throw Error(number, "unknown pad button: " + w[3]);
        _steps.push_back(PadAt(frame, *button, true));
        _steps.push_back(PadAt(frame + 1, *button, false));
    } else if (command == "stick") {
        ExpectWords(w, 6, number, "\"stick DX DY FRAMES\"");
        const glm::vec2 deflection{Deflection(w[3], number), Deflection(w[4], number)};
        // The deflection travels in the step's position. The stick holds its place until told
        // otherwise, so a second step at the end returns it to the centre.
        _steps.push_back(StickAt(frame, deflection));
        _steps.push_back(StickAt(frame + Frames(w[5], number), {0, 0}));
    } else {
        return false;
    }
    return true;
}
