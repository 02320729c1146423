// Tests of fonts and image lists.
#include "Platform/Window/Font.h"
#include "Platform/Window/ImageList.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Resources.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform;

TEST(Font, IsMadeByFaceHeightAndWeight)
{
    const Font characterHeight(FontDescription{-11, fontWeightNormal, charSetCyrillic, "DejaVu Sans"});
    EXPECT_EQ(qtFont(characterHeight).pixelSize(), 11);
    EXPECT_EQ(characterHeight.resolvedFace(), "DejaVu Sans");
    EXPECT_EQ(characterHeight.description().charSet, charSetCyrillic);
    EXPECT_FALSE(QFontInfo(qtFont(characterHeight)).bold());

    // A positive height is the cell: the largest font whose cell fits.
    const Font cell(FontDescription{13, fontWeightNormal, charSetCyrillic, "DejaVu Sans"});
    EXPECT_LE(cell.metrics().height, 13);
    const Font larger(FontDescription{-(qtFont(cell).pixelSize() + 1), fontWeightNormal, charSetCyrillic, "DejaVu Sans"});
    EXPECT_GT(larger.metrics().height, 13);

    const Font bold(FontDescription{-11, fontWeightBold, charSetDefault, "DejaVu Sans"});
    EXPECT_TRUE(QFontInfo(qtFont(bold)).bold());

    EXPECT_EQ(Font::fromPoints("DejaVu Sans", 8).description().height, -11) << "8 points at 96 pixels an inch";
    EXPECT_FALSE(Font(FontDescription{-11, 400, charSetCyrillic, "Tahoma"}).resolvedFace().empty())
        << "a missing face falls back to an installed one";
}

TEST(ImageList, TheProgramsStripHoldsFourteenImagesWithMagentaTransparent)
{
    ImageList images;
    ASSERT_TRUE(images.create(146, 16, 3, rgb(0xFF00FF)));
    EXPECT_EQ(images.count(), 14);
    EXPECT_EQ(images.imageSize(), (Size{16, 16}));
    for (int index = 0; index < images.count(); ++index) {
        const QImage image = qtImage(images, index).toImage();
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        EXPECT_GT(opaque, 10) << "image " << index << " shows something";
        EXPECT_LT(opaque, 256) << "image " << index << " has a transparent background";
    }
}

TEST(ImageList, TheProgramsStripIsDrawnForOneAndAHalfAndTwiceTheScale)
{
    ImageList images;
    ASSERT_TRUE(images.create(146, 16, 3, rgb(0xFF00FF)));
    // Drawn for the scale, or for the next one up and made smaller; 3x has
    // none larger than 2x.
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (int index = 0; index < images.count(); ++index) {
            const QPixmap pixmap = qtImage(images, index, ratio);
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio) << "image " << index << " at " << ratio;
            EXPECT_EQ(pixmap.size(), QSize(qRound(16 * ratio), qRound(16 * ratio))) << "image " << index << " at " << ratio;
        }
    }
    // The round images (the drop-down mark and the rows' circles) are no
    // 16-pixel picture blown up, neither doubled nor smoothed.
    for (const int index : {6, 8, 9}) {
        const QImage base = qtImage(images, index).toImage().convertToFormat(QImage::Format_ARGB32);
        for (const qreal ratio : {1.5, 2.0}) {
            const QImage drawn = qtImage(images, index, ratio).toImage().convertToFormat(QImage::Format_ARGB32);
            for (const auto mode : {Qt::FastTransformation, Qt::SmoothTransformation})
                EXPECT_NE(drawn, base.scaled(drawn.size(), Qt::IgnoreAspectRatio, mode)) << "image " << index << " at " << ratio;
        }
    }
}

// A strip of two 2x1 images: magenta, red | almost magenta, blue.
const std::vector<unsigned char>& testStrip()
{
    static const std::vector<unsigned char> bytes = [] {
        QImage image(4, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(255, 0, 255));
        image.setPixel(1, 0, qRgb(255, 0, 0));
        image.setPixel(2, 0, qRgb(254, 0, 255));
        image.setPixel(3, 0, qRgb(0, 0, 255));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return std::vector<unsigned char>(png.begin(), png.end());
    }();
    return bytes;
}

TEST(ImageList, IsCutFromABitmapWithOnlyTheExactMaskColourTransparent)
{
    Font(FontDescription{});  // makes the application, which images need
    addResource(ResourceType::bitmap, 9001, testStrip());
    ImageList images;
    ASSERT_TRUE(images.create(9001, 2, 3, rgb(0xFF00FF)));
    ASSERT_EQ(images.count(), 2);
    const QImage first = qtImage(images, 0).toImage();
    const QImage second = qtImage(images, 1).toImage();
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
    EXPECT_EQ(first.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(second.pixel(0, 0), qRgb(254, 0, 255));
    EXPECT_EQ(second.pixel(1, 0), qRgb(0, 0, 255));

    EXPECT_FALSE(images.create(4711, 16, 3, rgb(0xFF00FF))) << "no such bitmap";
    EXPECT_EQ(images.count(), 0);
    EXPECT_FALSE(images.create(9001, 5, 3, rgb(0xFF00FF))) << "narrower than one image";
}

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

TEST(ImageList, TakesTheStripsDrawnForOtherScalesThatHoldTheSameImagesLarger)
{
    Font(FontDescription{});  // makes the application, which images need
    const auto keep = [](const QByteArray& png) {
        static std::vector<std::vector<unsigned char>> kept;
        return std::span<const unsigned char>(kept.emplace_back(png.begin(), png.end()));
    };
    // At 2x: two 4x2 images, green with a magenta corner | yellow.
    QImage twice(8, 2, QImage::Format_RGB32);
    twice.fill(qRgb(0, 255, 0));
    twice.setPixel(0, 0, qRgb(255, 0, 255));
    for (int x = 4; x < 8; ++x)
        for (int y = 0; y < 2; ++y)
            twice.setPixel(x, y, qRgb(255, 255, 0));
    addResource(ResourceType::bitmap, 9002, testStrip());
    addResource(ResourceType::bitmap, 9002, keep(pngOf(twice)), 200);
    // At 1.5x a strip of the wrong size: left out.
    addResource(ResourceType::bitmap, 9002, keep(pngOf(QImage(5, 1, QImage::Format_RGB32))), 150);
    EXPECT_EQ(resourceScales(ResourceType::bitmap, 9002), (std::vector<int>{100, 150, 200}));

    ImageList images;
    ASSERT_TRUE(images.create(9002, 2, 3, rgb(0xFF00FF)));
    ASSERT_EQ(images.count(), 2);
    EXPECT_EQ(images.imageSize(), (Size{2, 1}));
    const QImage first = qtImage(images, 0, 2.0).toImage();
    EXPECT_EQ(first.size(), QSize(4, 2));
    EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0) << "the mask colour is transparent at every scale";
    EXPECT_EQ(first.pixel(3, 1), qRgb(0, 255, 0));
    EXPECT_EQ(qtImage(images, 1, 2.0).toImage().pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(qtImage(images, 1, 1.0).toImage().pixel(1, 0), qRgb(0, 0, 255));
    // 1.5x comes from the 2x strip.
    const QImage between = qtImage(images, 1, 1.5).toImage();
    EXPECT_EQ(between.size(), QSize(3, 2));
    EXPECT_EQ(between.pixel(1, 1), qRgb(255, 255, 0));
}

}  // namespace
