#pragma once
// Calls into the app's Android part, the class "com.common.utils.Util" (its static "I" answers
// the instance), for what the engine does not offer. On the desktop the bridge opens the address
// in the browser and shows the text as the game's toast.
//
//   DeviceMgr::OpenURL("https://example.org/app");
//   DeviceMgr::ShowTip(QCore::QLocalization::I().Local("Exit_Game_tip"));
#include <string>

class DeviceMgr {
  public:
    static inline const std::string UtilClass = "com.common.utils.Util";

    static void OpenURL(const std::string& url);
    static void ShowTip(const std::string& msg);
};
