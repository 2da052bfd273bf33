#pragma once
// Named result codes of the action responses (NetMessageBase::result). The bag's failed daily
// month-card reward uses 4001, which has no name.
struct ActionErrorCode {
    static constexpr int Common_Succeed = 0;
    static constexpr int Common_Error = 1;         // refused; the component showed its own prompt
    static constexpr int Common_TableInvalid = 2;  // no level or tab with that id
    static constexpr int Param_Invalid = 3;
};
