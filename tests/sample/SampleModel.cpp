// The sample model's classes registered, and the content library's records made.
#include "tests/sample/SampleModel.h"

#include <cstdint>
#include <limits>

REGISTER_POLYMORPHIC_CLASS(SampleShape, SampleCircle, "Круг"_cp1251);
REGISTER_POLYMORPHIC_CLASS(SampleShape, SampleSquare, "Квадрат"_cp1251);
REGISTER_POLYMORPHIC_CLASS(SampleShape, SamplePolygon, "Многоугольник"_cp1251);

SampleLibrary makeSampleLibrary(int records)
{
    SampleLibrary library;
    library.records.reserve(static_cast<std::size_t>(records));
    std::uint32_t random = 12345;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return random >> 8;
    };
    for (int i = 0; i < records; ++i) {
        SampleRecord record;
        record.kind = static_cast<SampleUnitKind>(next() % 4);
        record.id = i;
        record.cost = static_cast<int>(next() % 5000) - 100;
        record.health = static_cast<float>(next() % 4096) / 8;
        record.speed = static_cast<float>(next() % 1000) / 4;
        record.selectable = next() % 2 == 0;
        record.name = "Unit_" + std::to_string(next() % 100000);
        record.description = "A \"fast\" unit\nfrom C:\\Data\\Units\\" + std::to_string(i) + " with a longer text";
        record.placement = {static_cast<float>(next() % 2048) / 2, static_cast<float>(next() % 2048) / 2,
                          static_cast<float>(next() % 360), static_cast<int>(next() % 8)};
        record.upgrades.resize(next() % 4 + 1);
        for (int& upgrade : record.upgrades)
            upgrade = static_cast<int>(next() % 300);
        library.records.push_back(std::move(record));
    }
    return library;
}

void fillEveryKind(SampleValues& values)
{
    values.c = 127;
    values.sc = -128;
    values.uc = 255;
    values.s = -32768;
    values.us = 65535;
    values.i = std::numeric_limits<int>::min();
    values.ui = std::numeric_limits<unsigned int>::max();
    values.l = std::numeric_limits<long>::min();
    values.ul = std::numeric_limits<unsigned long>::max();
    values.f = 392.25f;
    values.d = -2.5e-7;
    values.b = true;
    values.name = "say \"hi\";\\ C:\\Games\\";
    values.comment = PrmString(nullptr);
    values.choice.setValue("three");
    values.kind = KIND_LAST;
    values.flags = {0, 2};
    values.leaf = {3, 0.125f, "line\r\nbreak\tand tab", PrmString("0")};
    values.tags = {"a b", "", "// not a comment /* either */"};
    values.leaves = {SampleLeaf{}, SampleLeaf{-7, 1e-3f, "\"", PrmString("")}};
    values.grid = {{1, 7}, {}, {-2147483647 - 1}};
    values.series = {0.5, -1234.5, 1e-9, 0};
    values.pair = {-3, "three"};
    auto square = std::make_unique<SampleSquare>();
    square->size = 4;
    square->name = "four \"sides\"";
    values.shape = std::move(square);
    auto circle = std::make_unique<SampleCircle>();
    circle->radius = 2.5;
    auto polygon = std::make_unique<SamplePolygon>();
    polygon->corners.resize(2);
    polygon->corners[1].title = "corner";
    values.shapes.push_back(std::move(circle));
    values.shapes.push_back(nullptr);
    values.shapes.push_back(std::move(polygon));
}
