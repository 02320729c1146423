// Demangling type-information names with the C++ ABI's demangler, each name
// kept for the rest of the run so that the texts handed out never move.
#include "Util/Serialization/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace serialization {

const char* demangledTypeName(const std::type_info& type)
{
    // Node-based, so the texts handed out never move.
    static std::map<std::type_index, std::string> names;
    auto found = names.find(type);
    if (found == names.end()) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
        found = names.emplace(type, status == 0 && demangled ? demangled.get() : type.name()).first;
    }
    return found->second.c_str();
}

}  // namespace serialization
