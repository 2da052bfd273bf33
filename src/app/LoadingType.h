#pragma once
// Why the loading window is open; this game opens it only at start-up (Login).
enum class LoadingType : int { Login = 0, Game = 1, BackToLogin = 2 };
