#pragma once
// The state of the scene layer beside the windows. The puzzle lives in windows, so the layer
// stays NONE for the whole run.
enum class GameStatus : int { NONE = 0, HIDE = 1, SHOWING = 2 };
