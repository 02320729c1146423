#pragma once
// A synthetic content library on the scale of a large game's: records that
// mix an enum, ints, floats, a bool, strings with escapes, a nested block and
// a small container. Each archive family describes the same fields.

#include "Platform/CodePage1251.h"
#include "Util/Serialization/EnumDescriptor.h"
#include "Util/Serialization/Serialization.h"

#include <cstdint>
#include <string>
#include <vector>

enum BenchUnitKind { UNIT_INFANTRY, UNIT_VEHICLE, UNIT_AIRCRAFT, UNIT_BUILDING };

BEGIN_ENUM_DESCRIPTOR(BenchUnitKind, "BenchUnitKind")
REGISTER_ENUM(UNIT_INFANTRY, "Пехота"_cp1251)
REGISTER_ENUM(UNIT_VEHICLE, "Техника"_cp1251)
REGISTER_ENUM(UNIT_AIRCRAFT, "Авиация"_cp1251)
REGISTER_ENUM(UNIT_BUILDING, "Здание"_cp1251)
END_ENUM_DESCRIPTOR(BenchUnitKind)

struct BenchPlacement {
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
    bool operator==(const BenchPlacement&) const = default;
};

struct BenchRecord {
    BenchUnitKind kind = UNIT_INFANTRY;
    int id = 0;
    int cost = 0;
    float health = 0;
    float speed = 0;
    bool selectable = false;
    std::string name;
    std::string description;
    BenchPlacement placement;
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
    bool operator==(const BenchRecord&) const = default;
};

struct BenchLibrary {
    int version = 1;
    std::vector<BenchRecord> records;

    void serialize(Archive& ar)
    {
        ar.serialize(version, "Version", nullptr);
        ar.serialize(records, "records", nullptr);
    }
    bool operator==(const BenchLibrary&) const = default;
};

// The same data every run: floats that the text formats keep exactly.
BenchLibrary makeLibrary(int records);
