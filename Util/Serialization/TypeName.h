#pragma once
// The run-time type name of a type: what archives pass as typeName and what
// the editor factory is keyed by. It is the demangled type-information name
// ("float", "RangedWrapperf", "GameOptions::Option"): stable within a build,
// unique per type, readable in the edit tree.

#include <typeinfo>

namespace serialization {

// The demangled name of a type, kept for the rest of the run.
const char* demangledTypeName(const std::type_info& type);

}  // namespace serialization

template <class T>
const char* typeName()
{
    static const char* const name = serialization::demangledTypeName(typeid(T));
    return name;
}
