#pragma once
// The full name of a C++ type written with dots between namespaces and class:
// TypeName<QCore::AudioMgr>() is "QCore.AudioMgr", TypeName<GameMgr>() is "GameMgr".
#include <string>
#include <typeinfo>

namespace QCore {

// The demangled name of a type_info, "::" written as ".".
std::string DottedTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DottedTypeName(typeid(T));
}

}  // namespace QCore
