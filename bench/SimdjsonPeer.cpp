// The content library read with simdjson's on-demand reader, its fields asked
// for in the order they were written; the parser keeps its buffers from one
// text to the next.
#include "JsonPeers.h"

#include <simdjson.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

struct SimdjsonReader::Parser {
    simdjson::ondemand::parser parser;
};

SimdjsonReader::SimdjsonReader() : parser_(std::make_unique<Parser>()) {}

SimdjsonReader::~SimdjsonReader() = default;

const char* SimdjsonReader::implementation()
{
    return simdjson::get_active_implementation()->name().c_str();
}

std::string SimdjsonReader::padded(std::string text)
{
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    return text;
}

namespace {

// Fields are asked for in the order they were written, by find_field, which
// only looks ahead: the on-demand reader's fastest lookup.
int integer(simdjson::ondemand::object& object, std::string_view name)
{
    return static_cast<int>(static_cast<std::int64_t>(object.find_field(name)));
}

float real(simdjson::ondemand::object& object, std::string_view name)
{
    return static_cast<float>(static_cast<double>(object.find_field(name)));
}

void text(simdjson::ondemand::object& object, std::string_view name, std::string& out)
{
    const std::string_view value = object.find_field(name);
    out.assign(value);
}

void readRecord(simdjson::ondemand::object object, SampleRecord& record)
{
    record.kind = static_cast<SampleUnitKind>(integer(object, "kind"));
    record.id = integer(object, "id");
    record.cost = integer(object, "cost");
    record.health = real(object, "health");
    record.speed = real(object, "speed");
    record.selectable = static_cast<bool>(object.find_field("selectable"));
    text(object, "name", record.name);
    text(object, "description", record.description);
    simdjson::ondemand::object placement = object.find_field("placement");
    record.placement.x = real(placement, "x");
    record.placement.y = real(placement, "y");
    record.placement.angle = real(placement, "angle");
    record.placement.layer = integer(placement, "layer");
    record.upgrades.clear();
    for (std::int64_t upgrade : object.find_field("upgrades").get_array())
        record.upgrades.push_back(static_cast<int>(upgrade));
}

}  // namespace

void SimdjsonReader::read(const std::string& paddedText, SampleLibrary& library)
{
    try {
        const simdjson::padded_string_view view(paddedText.data(), paddedText.size(), paddedText.capacity());
        simdjson::ondemand::document document = parser_->parser.iterate(view);
        simdjson::ondemand::object root = document.find_field("library");
        library.version = integer(root, "Version");
        library.records.clear();
        for (simdjson::ondemand::object record : root.find_field("records").get_array())
            readRecord(record, library.records.emplace_back());
    } catch (const simdjson::simdjson_error& error) {
        std::fprintf(stderr, "simdjson: %s\n", error.what());
        std::exit(1);
    }
}
