#pragma once
// The object graph every fuzz input is read into: nested blocks, containers
// of strings and of blocks, an enum, every number type, PrmString, a
// polymorphic pointer and a byte block.

#include "Util/Serialization/EnumDescriptor.h"
#include "Util/Serialization/PolymorphicPointer.h"
#include "Util/Serialization/Serialization.h"
#include "Xbuffer/Xbcore.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum FuzzKind { KIND_PLAIN, KIND_RARE = 4, KIND_LAST = -2 };

struct FuzzLeaf {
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

struct FuzzShape {
    virtual ~FuzzShape() = default;
    virtual void serialize(Archive& ar) { ar.serialize(size, "size", nullptr); }
    int size = 1;
};

struct FuzzCircle : FuzzShape {
    void serialize(Archive& ar) override
    {
        FuzzShape::serialize(ar);
        ar.serialize(radius, "radius", nullptr);
    }
    double radius = 1;
};

struct FuzzPolygon : FuzzShape {
    void serialize(Archive& ar) override
    {
        FuzzShape::serialize(ar);
        ar.serialize(corners, "corners", nullptr);
    }
    std::vector<FuzzLeaf> corners;
};

struct FuzzRecord {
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
    FuzzKind kind = KIND_PLAIN;
    std::vector<int> flags;
    FuzzLeaf leaf;
    std::vector<std::string> tags;
    std::vector<FuzzLeaf> leaves;
    std::vector<std::vector<int>> grid;
    std::pair<int, std::string> pair;
    std::unique_ptr<FuzzShape> shape;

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
        const std::vector<int> read = ar.processBitFlags(flags, {"RED", "GREEN", "BLUE"}, {"r", "g", "b"}, "flags", nullptr);
        if (!ar.isOutput() && !(read.size() == 1 && read[0] == -1))
            flags = read;
        ar.serialize(leaf, "leaf", nullptr);
        ar.serialize(tags, "tags", nullptr);
        ar.serialize(leaves, "leaves", nullptr);
        ar.serialize(grid, "grid", nullptr);
        ar.serialize(pair, "pair", nullptr);
        ar.serialize(shape, "shape", nullptr);
    }

    // Text files cannot hold infinities or NaN; the round trip leaves them out.
    void makeFinite()
    {
        const auto finite = [](auto& value) {
            if (!std::isfinite(value))
                value = 0;
        };
        finite(f);
        finite(d);
        finite(leaf.weight);
        for (FuzzLeaf& each : leaves)
            finite(each.weight);
        if (auto* circle = dynamic_cast<FuzzCircle*>(shape.get()))
            finite(circle->radius);
        if (auto* polygon = dynamic_cast<FuzzPolygon*>(shape.get()))
            for (FuzzLeaf& corner : polygon->corners)
                finite(corner.weight);
    }
};

struct FuzzLibrary {
    int version = 0;
    FuzzRecord single;
    std::vector<FuzzRecord> records;
    XBuffer blob{16, true};
    bool withBlob = true;

    void serialize(Archive& ar)
    {
        ar.serialize(version, "version", nullptr);
        ar.serialize(single, "single", nullptr);
        ar.serialize(records, "records", nullptr);
        if (withBlob)
            ar.serialize(blob, "blob", nullptr);
    }

    void makeFinite()
    {
        single.makeFinite();
        for (FuzzRecord& record : records)
            record.makeFinite();
    }
};
