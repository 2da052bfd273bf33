#pragma once
// State of the connection to the purchase service.
enum class IAPState : int { None = 0, Loading = 1, LoadSuccess = 2, LoadFailed = 3 };
