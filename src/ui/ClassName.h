#pragma once
// The unqualified, demangled name of a class ("PopUI" for typeid(PopUI)); used where a
// component or child is named after its class.
#include <string>
#include <typeinfo>

std::string ClassName(const std::type_info& type);
