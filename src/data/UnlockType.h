#pragma once
// What an unlock action opens.
enum class UnlockType : int {
    Tab = 0,
    Level = 1,
};
