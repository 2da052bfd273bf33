#include "data/LocalUserInfo.h"

#include "data/RecordJson.h"

nlohmann::ordered_json LocalUserInfo::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (BindID)
        j["BindID"] = *BindID;
    j["RegisterTime"] = RegisterTime.ToIso8601();
    j["LoginTime"] = LoginTime.ToIso8601();
    j["SendCloudTime"] = SendCloudTime.ToIso8601();
    j["LoginCount"] = LoginCount;
    j["LoginDayNum"] = LoginDayNum;
    if (RoleName)
        j["RoleName"] = *RoleName;
    if (AvatarURL)
        j["AvatarURL"] = *AvatarURL;
    if (Extra)
        j["Extra"] = *Extra;
    j["DiamondValue"] = DiamondValue;
    return j;
}

LocalUserInfo LocalUserInfo::FromJson(const nlohmann::json& obj) {
    LocalUserInfo info;
    RecordJson::Read(obj, "BindID", info.BindID);
    RecordJson::Read(obj, "RegisterTime", info.RegisterTime);
    RecordJson::Read(obj, "LoginTime", info.LoginTime);
    RecordJson::Read(obj, "SendCloudTime", info.SendCloudTime);
    RecordJson::Read(obj, "LoginCount", info.LoginCount);
    RecordJson::Read(obj, "LoginDayNum", info.LoginDayNum);
    RecordJson::Read(obj, "RoleName", info.RoleName);
    RecordJson::Read(obj, "AvatarURL", info.AvatarURL);
    RecordJson::Read(obj, "Extra", info.Extra);
    RecordJson::Read(obj, "DiamondValue", info.DiamondValue);
    return info;
}
