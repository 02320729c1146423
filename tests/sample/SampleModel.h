#pragma once
// The sample model of the serialization tests, the benchmarks and the text
// reader's fuzz target, described once.
//
// SampleLibrary is a content library on the scale of a large game's: records
// of units that mix an enum, ints, floats, a bool, strings with escapes, a
// nested block and a small container. SampleDocument holds every kind of value an
// archive passes: every number type, the three string types, an enum with
// gaps and a negative value, flags, nested blocks, containers of strings,
// blocks and containers, a pair, polymorphic pointers alone and in a
// container, and a byte block.

#include "Platform/System/CodePage1251.h"
#include "Util/Serialization/EnumDescriptor.h"
#include "Util/Serialization/PolymorphicPointer.h"
#include "Util/Serialization/Serialization.h"
#include "Xbuffer/Xbcore.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The content library.

enum SampleUnitKind { UNIT_INFANTRY, UNIT_VEHICLE, UNIT_AIRCRAFT, UNIT_BUILDING };

BEGIN_ENUM_DESCRIPTOR(SampleUnitKind, "SampleUnitKind")
REGISTER_ENUM(UNIT_INFANTRY, "Пехота"_cp1251)
REGISTER_ENUM(UNIT_VEHICLE, "Техника"_cp1251)
REGISTER_ENUM(UNIT_AIRCRAFT, "Авиация"_cp1251)
REGISTER_ENUM(UNIT_BUILDING, "Здание"_cp1251)
END_ENUM_DESCRIPTOR(SampleUnitKind)

struct SamplePlacement {
    float x = 0;
    float y = 0;
    float angle = 0;
    int layer = 0;

    void serialize(Archive& ar)
    {
        ar.serialize(x, "x", nullptr);
        ar.serialize(y, "y", nullptr);
        ar.serialize(angle, "angle", nullptr);
        ar.serialize(layer, "layer", nullptr);
    }
    bool operator==(const SamplePlacement&) const = default;
};

struct SampleRecord {
    SampleUnitKind kind = UNIT_INFANTRY;
    int id = 0;
    int cost = 0;
    float health = 0;
    float speed = 0;
    bool selectable = false;
    std::string name;
    std::string description;
    SamplePlacement placement;
    std::vector<int> upgrades;

    void serialize(Archive& ar)
    {
        ar.serialize(kind, "kind", nullptr);
        ar.serialize(id, "id", nullptr);
        ar.serialize(cost, "cost", nullptr);
        ar.serialize(health, "health", nullptr);
        ar.serialize(speed, "speed", nullptr);
        ar.serialize(selectable, "selectable", nullptr);
        ar.serialize(name, "name", nullptr);
        ar.serialize(description, "description", nullptr);
        ar.serialize(placement, "placement", nullptr);
        ar.serialize(upgrades, "upgrades", nullptr);
    }
    bool operator==(const SampleRecord&) const = default;
};

struct SampleLibrary {
    int version = 1;
    std::vector<SampleRecord> records;

    void serialize(Archive& ar)
    {
        ar.serialize(version, "Version", nullptr);
        ar.serialize(records, "records", nullptr);
    }
    bool operator==(const SampleLibrary&) const = default;
};

// The same records every run, made from a fixed pseudo-random sequence, with
// floats that the text formats keep exactly.
SampleLibrary makeSampleLibrary(int records);

// Every kind of value.

// Values with gaps and a negative one; the last is registered nowhere.
enum SampleKind { KIND_PLAIN, KIND_RARE = 4, KIND_LAST = -2, KIND_UNREGISTERED = 9 };

BEGIN_ENUM_DESCRIPTOR(SampleKind, "SampleKind")
REGISTER_ENUM(KIND_PLAIN, "Простой"_cp1251)
REGISTER_ENUM(KIND_RARE, "Редкий"_cp1251)
REGISTER_ENUM(KIND_LAST, "Последний"_cp1251)
END_ENUM_DESCRIPTOR(SampleKind)

struct SampleLeaf {
    int count = 1;
    float weight = 0.5f;
    std::string title = "leaf";
    PrmString note;

    void serialize(Archive& ar)
    {
        ar.serialize(count, "count", nullptr);
        ar.serialize(weight, "weight", nullptr);
        ar.serialize(title, "title", nullptr);
        ar.serialize(note, "note", nullptr);
    }
};

// The classes behind a pointer: one with a field of its own, one with a
// name, and one that holds a container.
struct SampleShape {
    virtual ~SampleShape() = default;
    virtual void serialize(Archive& ar) { ar.serialize(size, "size", "Размер"_cp1251); }
    int size = 1;
};

struct SampleCircle : SampleShape {
    void serialize(Archive& ar) override
    {
        SampleShape::serialize(ar);
        ar.serialize(radius, "radius", nullptr);
    }
    double radius = 1;
};

struct SampleSquare : SampleShape {
    void serialize(Archive& ar) override
    {
        SampleShape::serialize(ar);
        ar.serialize(side, "side", nullptr);
        ar.serialize(name, "name", nullptr);
    }
    int side = 2;
    std::string name;
};

struct SamplePolygon : SampleShape {
    void serialize(Archive& ar) override
    {
        SampleShape::serialize(ar);
        ar.serialize(corners, "corners", nullptr);
    }
    std::vector<SampleLeaf> corners;
};

// The names of the flags, and their labels.
inline const std::vector<std::string> sampleFlagNames = {"RED", "GREEN", "BLUE"};
inline const std::vector<std::string> sampleFlagLabels = {"r", "g", "b"};

struct SampleValues {
    char c = 0;
    signed char sc = 0;
    unsigned char uc = 0;
    short s = 0;
    unsigned short us = 0;
    int i = 0;
    unsigned int ui = 0;
    long l = 0;
    unsigned long ul = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string name;
    PrmString comment;
    ComboListString choice{"one|two|three", "two"};
    SampleKind kind = KIND_PLAIN;
    std::vector<int> flags;  // positions in sampleFlagNames
    SampleLeaf leaf;
    std::vector<std::string> tags;
    std::vector<SampleLeaf> leaves;
    std::vector<std::vector<int>> grid;
    std::vector<double> series;
    std::pair<int, std::string> pair;
    std::unique_ptr<SampleShape> shape;
    std::vector<std::unique_ptr<SampleShape>> shapes;

    void serialize(Archive& ar)
    {
        ar.serialize(c, "c", nullptr);
        ar.serialize(sc, "sc", nullptr);
        ar.serialize(uc, "uc", nullptr);
        ar.serialize(s, "s", nullptr);
        ar.serialize(us, "us", nullptr);
        ar.serialize(i, "i", nullptr);
        ar.serialize(ui, "ui", nullptr);
        ar.serialize(l, "l", nullptr);
        ar.serialize(ul, "ul", nullptr);
        ar.serialize(f, "f", nullptr);
        ar.serialize(d, "d", nullptr);
        ar.serialize(b, "b", nullptr);
        ar.serialize(name, "name", nullptr);
        ar.serialize(comment, "comment", nullptr);
        ar.serialize(choice, "choice", nullptr);
        ar.serialize(kind, "kind", nullptr);
        const std::vector<int> read =
            ar.processBitFlags(flags, sampleFlagNames, sampleFlagLabels, "flags", nullptr);
        if (!ar.isOutput() && !(read.size() == 1 && read[0] == -1))
            flags = read;
        ar.serialize(leaf, "leaf", nullptr);
        ar.serialize(tags, "tags", nullptr);
        ar.serialize(leaves, "leaves", nullptr);
        ar.serialize(grid, "grid", nullptr);
        ar.serialize(series, "series", nullptr);
        ar.serialize(pair, "pair", nullptr);
        ar.serialize(shape, "shape", nullptr);
        ar.serialize(shapes, "shapes", nullptr);
    }
};

// A value of every kind in values: numbers at their extremes, texts with
// escapes, a null text, every class behind a pointer and a null one. Each
// reads back from the text exactly.
void fillEveryKind(SampleValues& values);

struct SampleDocument {
    int version = 0;
    SampleValues single;
    std::vector<SampleValues> records;
    XBuffer blob{16, true};
    bool withBlob = false;  // the text archives alone carry byte blocks

    void serialize(Archive& ar)
    {
        ar.serialize(version, "version", nullptr);
        ar.serialize(single, "single", nullptr);
        ar.serialize(records, "records", nullptr);
        if (withBlob)
            ar.serialize(blob, "blob", nullptr);
    }
};
