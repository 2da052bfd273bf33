#pragma once
// The scene layer's data: this game keeps none there (levels live in the game screen).
class GameDataCtrl {};
