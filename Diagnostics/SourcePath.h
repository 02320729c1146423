#pragma once
// The name by which a report cites its source file: the path under the source
// root without extension ("Util/Serialization/lib/XPrmArchive"). The build
// maps the source root away from __FILE__; the extension is cut here, at
// compile time.

#include <cstddef>

namespace diagnostics {

template <std::size_t N>
struct SourcePath {
    char text[N]{};

    constexpr explicit SourcePath(const char (&file)[N])
    {
        std::size_t end = N - 1;
        for (std::size_t i = N - 1; i-- > 0;) {
            if (file[i] == '/')
                break;
            if (file[i] == '.') {
                end = i;
                break;
            }
        }
        for (std::size_t i = 0; i < end; ++i)
            text[i] = file[i];
    }
};

}  // namespace diagnostics
