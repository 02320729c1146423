#pragma once
// Fonts by face, height, weight and character set. Height as the window
// services take it: negative for the character height in pixels, positive for
// the cell height (character plus internal leading), 0 for the default size.

#include <memory>
#include <string>

namespace platform {

inline constexpr int fontWeightNormal = 400;
inline constexpr int fontWeightBold = 700;
inline constexpr int charSetDefault = 1;
inline constexpr int charSetCyrillic = 204;

struct FontDescription {
    int height = 0;
    int weight = fontWeightNormal;
    int charSet = charSetDefault;
    std::string face;  // bytes of the current code page
};

struct FontMetrics {
    int height = 0;           // ascent + descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    // (width of "A".."Z" "a".."z" / 26 + 1) / 2: the horizontal dialog base unit
    int averageWidth = 0;
};

class FontData;

class Font {
public:
    Font();
    explicit Font(const FontDescription& description);
    // A font of the given point size at the window services' 96 pixels an inch.
    static Font fromPoints(const std::string& face, int points, int weight = fontWeightNormal);

    bool valid() const { return data_ != nullptr; }
    const FontDescription& description() const;
    // The family the face resolved to on this machine.
    std::string resolvedFace() const;
    FontMetrics metrics() const;

    const FontData* data() const { return data_.get(); }

private:
    std::shared_ptr<const FontData> data_;
};

}  // namespace platform
