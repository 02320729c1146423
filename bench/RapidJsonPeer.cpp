// The content library through RapidJSON: written with its writer, keys by
// their known length as a caller tuned for speed writes them, and read back
// from its DOM. A member that is missing ends the program.
#include "JsonPeers.h"

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// A key by the length the compiler knows, as a caller tuned for speed writes it.
template <std::size_t size>
void key(Writer& writer, const char (&name)[size])
{
    writer.Key(name, size - 1);
}

void writeRecord(Writer& writer, const SampleRecord& record)
{
    writer.StartObject();
    key(writer, "kind");
    writer.Int(record.kind);
    key(writer, "id");
    writer.Int(record.id);
    key(writer, "cost");
    writer.Int(record.cost);
    key(writer, "health");
    writer.Double(record.health);
    key(writer, "speed");
    writer.Double(record.speed);
    key(writer, "selectable");
    writer.Bool(record.selectable);
    key(writer, "name");
    writer.String(record.name.data(), static_cast<rapidjson::SizeType>(record.name.size()));
    key(writer, "description");
    writer.String(record.description.data(), static_cast<rapidjson::SizeType>(record.description.size()));
    key(writer, "placement");
    writer.StartObject();
    key(writer, "x");
    writer.Double(record.placement.x);
    key(writer, "y");
    writer.Double(record.placement.y);
    key(writer, "angle");
    writer.Double(record.placement.angle);
    key(writer, "layer");
    writer.Int(record.placement.layer);
    writer.EndObject();
    key(writer, "upgrades");
    writer.StartArray();
    for (const int upgrade : record.upgrades)
        writer.Int(upgrade);
    writer.EndArray();
    writer.EndObject();
}

const rapidjson::Value& member(const rapidjson::Value& object, const char* name)
{
    const auto found = object.FindMember(name);
    if (found == object.MemberEnd()) {
        std::fprintf(stderr, "RapidJSON: no member \"%s\"\n", name);
        std::exit(1);
    }
    return found->value;
}

void readRecord(const rapidjson::Value& object, SampleRecord& record)
{
    record.kind = static_cast<SampleUnitKind>(member(object, "kind").GetInt());
    record.id = member(object, "id").GetInt();
    record.cost = member(object, "cost").GetInt();
    record.health = static_cast<float>(member(object, "health").GetDouble());
    record.speed = static_cast<float>(member(object, "speed").GetDouble());
    record.selectable = member(object, "selectable").GetBool();
    const rapidjson::Value& name = member(object, "name");
    record.name.assign(name.GetString(), name.GetStringLength());
    const rapidjson::Value& description = member(object, "description");
    record.description.assign(description.GetString(), description.GetStringLength());
    const rapidjson::Value& placement = member(object, "placement");
    record.placement.x = static_cast<float>(member(placement, "x").GetDouble());
    record.placement.y = static_cast<float>(member(placement, "y").GetDouble());
    record.placement.angle = static_cast<float>(member(placement, "angle").GetDouble());
    record.placement.layer = member(placement, "layer").GetInt();
    const rapidjson::Value& upgrades = member(object, "upgrades");
    record.upgrades.clear();
    record.upgrades.reserve(upgrades.Size());
    for (const rapidjson::Value& upgrade : upgrades.GetArray())
        record.upgrades.push_back(upgrade.GetInt());
}

}  // namespace

void writeRapidJson(const SampleLibrary& library, rapidjson::StringBuffer& text)
{
    Writer writer(text);
    writer.StartObject();
    key(writer, "library");
    writer.StartObject();
    key(writer, "Version");
    writer.Int(library.version);
    key(writer, "records");
    writer.StartArray();
    for (const SampleRecord& record : library.records)
        writeRecord(writer, record);
    writer.EndArray();
    writer.EndObject();
    writer.EndObject();
}

void readRapidJson(const std::string& text, SampleLibrary& library)
{
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
        std::fprintf(stderr, "RapidJSON: parse error %d at %zu\n", static_cast<int>(document.GetParseError()),
                     document.GetErrorOffset());
        std::exit(1);
    }
    const rapidjson::Value& root = member(document, "library");
    library.version = member(root, "Version").GetInt();
    const rapidjson::Value& records = member(root, "records");
    library.records.resize(records.Size());
    for (rapidjson::SizeType i = 0; i < records.Size(); ++i)
        readRecord(records[i], library.records[i]);
}
