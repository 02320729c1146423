#pragma once
// Icons from the program's resources.

#include "Platform/Window/Geometry.h"

#include <memory>

namespace platform {

class IconData;

class Icon {
public:
    Icon();
    // An empty icon when the resource is missing or not an image.
    static Icon load(int resourceId);

    bool valid() const { return data_ != nullptr; }
    Size size() const;
    const IconData* data() const { return data_.get(); }

private:
    std::shared_ptr<const IconData> data_;
};

// The size of a large icon as the window system shows it.
Size systemIconSize();

}  // namespace platform
