// The synthetic content library, made from a fixed pseudo-random sequence so
// that every run and every archive family gets the same data.
#include "ContentLibrary.h"

BenchLibrary makeLibrary(int records)
{
    BenchLibrary library;
    library.records.reserve(static_cast<std::size_t>(records));
    std::uint32_t random = 12345;
    const auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return random >> 8;
    };
    for (int i = 0; i < records; ++i) {
        BenchRecord record;
        record.kind = static_cast<BenchUnitKind>(next() % 4);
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
