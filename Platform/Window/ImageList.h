#pragma once
// Equal-sized images cut from one bitmap strip; pixels of the mask colour are
// transparent.

#include "Platform/Window/Geometry.h"

#include <memory>

namespace platform {

class ImageListData;

class ImageList {
public:
    ImageList();
    ~ImageList();
    ImageList(ImageList&&) noexcept;
    ImageList& operator=(ImageList&&) noexcept;

    // Cuts bitmap resource bitmapId into images imageWidth pixels wide, as
    // high as the bitmap. growth is how many slots are added when images are
    // added later; it only matters for the capacity. False when the bitmap is
    // missing or narrower than one image.
    bool create(int bitmapId, int imageWidth, int growth, Color mask);

    int count() const;
    Size imageSize() const;
    const ImageListData* data() const { return data_.get(); }

private:
    std::unique_ptr<ImageListData> data_;
};

}  // namespace platform
