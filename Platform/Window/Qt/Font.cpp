// Fonts of the toolkit made from face, height and weight, and their metrics.
#include "Platform/Window/Font.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtBridge.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace platform {
namespace {

int cellHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// A positive height asks for the cell height: the largest character size
// whose cell still fits.
int characterSizeForCell(QFont font, int cell)
{
    int size = cell;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (cellHeight(font) <= cell)
            break;
    }
    return size;
}

}  // namespace

Font::Font() = default;

Font::Font(const FontDescription& description)
{
    application();
    auto data = std::make_shared<FontData>();
    data->description = description;
    QFont font(shownText(description.face));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight == 0 ? fontWeightNormal
                                                                                   : description.weight,
                                                         1, 1000)));
    // The character set needs no choice here: the toolkit takes glyphs a
    // face lacks from another face.
    if (description.height < 0)
        font.setPixelSize(-description.height);
    else if (description.height > 0)
        font.setPixelSize(characterSizeForCell(font, description.height));
    data->font = font;
    data_ = std::move(data);
}

Font Font::fromPoints(const std::string& face, int points, int weight)
{
    // Points to pixels at 96 pixels an inch, rounded as the window services do.
    const int pixels = (points * 96 + 36) / 72;
    return Font(FontDescription{-pixels, weight, charSetDefault, face});
}

const FontDescription& Font::description() const
{
    static const FontDescription none;
    return data_ ? data_->description : none;
}

std::string Font::resolvedFace() const
{
    return data_ ? typedText(QFontInfo(data_->font).family()) : std::string();
}

FontMetrics Font::metrics() const
{
    if (!data_)
        return {};
    const QFontMetrics metrics(data_->font);
    FontMetrics result;
    result.ascent = metrics.ascent();
    result.descent = metrics.descent();
    result.height = result.ascent + result.descent;
    result.externalLeading = metrics.leading();
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    result.averageWidth = (letters / 26 + 1) / 2;
    return result;
}

const QFont& qtFont(const Font& font)
{
    static const QFont fallback;
    return font.data() ? font.data()->font : fallback;
}

}  // namespace platform
