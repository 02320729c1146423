// The option store's values and how they pass through archives: the option
// file, the main dialog's editor view and the library editor.
#include "UserInterface/UI_GameOptions.h"

#include "Diagnostics/Assert.h"
#include "Util/Serialization/EditArchive.h"
#include "Util/Serialization/Serialization.h"
#include "Util/Serialization/TreeBlockRebuild.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

// A phase as stored thousandths. Between thousandths it truncates, as the
// game does; a phase that is a thousandth but for float rounding (0.251 read
// as 0.25099998) keeps that thousandth instead of losing one.
int phaseToThousandths(float phase)
{
    const double scaled = static_cast<double>(phase) * 1000.0;
    const double nearest = std::round(scaled);
    const double rounding = 2.0 * (std::nextafter(phase, 2.f) - phase);
    if (std::fabs(static_cast<double>(phase) - nearest / 1000.0) <= rounding)
        return static_cast<int>(nearest);
    return static_cast<int>(phase * 1000.f);
}

class SerializingStore {
public:
    SerializingStore(GameOptions*& current, GameOptions* store) : current_(current), previous_(current)
    {
        current_ = store;
    }
    ~SerializingStore() { current_ = previous_; }

private:
    GameOptions*& current_;
    GameOptions* previous_;
};

// The label of a typed record's type field, by which its node is known.
const char* const typeLabel = "&Параметр"_cp1251;

}  // namespace

const bool GameOptions::rebuildRegistered_ = registerTreeBlockRebuild(typeName<Option>(), rebuildTypedRecord, typedRecordDefault);

GameOptions::GameOptions() : LibraryWrapper("GameOptions", "Scripts\\Content\\GameOptions", 0)
{
    screenSizes_ = catalogueScreenSizes();
    gameOptionPrms_ = catalogueGameOptionPrms(screenSizes_);
    for (const auto& [type, value] : catalogueDefaultOptions())
        options_.push_back({type, value});
}

GameOptions& GameOptions::serializing()
{
    return serializing_ ? *serializing_ : instance();
}

const GameOptions::Option* GameOptions::findOption(UI_GameOptionTypes type) const
{
    const auto found =
        std::find_if(options_.begin(), options_.end(), [type](const Option& option) { return option.type == type; });
    return found == options_.end() ? nullptr : &*found;
}

GameOptions::Option* GameOptions::findOption(UI_GameOptionTypes type)
{
    return const_cast<Option*>(std::as_const(*this).findOption(type));
}

float GameOptions::optionValue(UI_GameOptionTypes type) const
{
    xassertText(type >= 0 && type < static_cast<int>(gameOptionPrms_.size()),
                "type >= 0 && type < gameOptionPrms_.size()");
    const Option* found = findOption(type);
    if (!found) {
        xassertText(false, "отсутствует значение для параметра игры"_cp1251);
        return 0.f;
    }
    const GameOptionPrm& prm = gameOptionPrms_[type];
    const float value = static_cast<float>(found->value);
    if (prm.kind == KIND_REAL) {
        const float phase = std::clamp(value * 0.001f, 0.f, 1.f);
        return prm.minValue + phase * (prm.maxValue - prm.minValue);
    }
    return value < prm.minValue ? prm.minValue : value > prm.maxValue ? prm.maxValue : value;
}

const char* GameOptions::optionChoices(UI_GameOptionTypes type) const
{
    if (type == OPTION_PRESET_LIST) {
        static char presetList[512];
        std::string text;
        for (const GameOptionsPreset& preset : presets)
            text += preset.name + "|";
        text += "custom";
        const std::size_t length = std::min<std::size_t>(text.size(), sizeof presetList - 1);
        std::memcpy(presetList, text.data(), length);
        presetList[length] = '\0';
        return presetList;
    }
    return gameOptionPrms_[type].choiceList.c_str();
}

void GameOptions::Option::serialize(Archive& ar)
{
    serializing().serializeOption(*this, ar);
}

void GameOptions::serializeOption(Option& option, Archive& ar) const
{
    const bool typed = typedRecords_ || !ar.isEdit();
    if (typed) {
        serializeType(option, ar);
        if (option.unknown)
            return;
    }
    if (option.type < 0 || option.type >= static_cast<int>(gameOptionPrms_.size())) {
        xassertText(false, "Супер бага"_cp1251);
        return;
    }
    const GameOptionPrm& prm = gameOptionPrms_[option.type];
    const EnumDescriptor& types = getEnumDescriptor<UI_GameOptionTypes>();
    const char* nameAlt = typed ? "Значение"_cp1251 : types.label(option.type);
    auto name = [&](const char* key) { return typed ? key : types.identifier(option.type); };
    // An edit tree is written without touching the value, and read back
    // into it only where the tree holds another one: what nobody edited
    // stays exactly as it was, even where the tree cannot show it.
    auto takes = [&ar](bool changed) { return !ar.isEdit() || (!ar.isOutput() && changed); };

    switch (prm.kind) {
    case KIND_REAL: {
        // The float nearest the thousandth: the editor shows 750 as 0.75,
        // where 750 * 0.001f would show as 0.75000006. The files, written
        // with six digits, get the same text either way.
        const float held = static_cast<float>(option.value / 1000.0);
        float phase = held;
        RangedWrapperf wrapper(phase, 0.f, 1.f, 0.f);
        ar.serialize(wrapper, name("phase"), nameAlt);
        if (takes(phase != held))
            option.value = phaseToThousandths(phase);
        break;
    }
    case KIND_FLAG: {
        const bool held = option.value == 0;
        bool flag = held;
        ar.serialize(flag, name("flag"), nameAlt);
        if (takes(flag != held))
            option.value = flag ? 0 : 1;
        break;
    }
    case KIND_NUMBER:
        if (ar.isEdit()) {
            // A position the list does not hold (the game may store one)
            // shows as no entry; its row brings it back, wherever the row
            // went, until another entry is picked.
            ComboListString choice(prm.choiceList.c_str(), option.value);
            ar.serialize(choice, name("number"), nameAlt);
            if (const std::optional<int> position = choice.position(); position && !ar.isOutput())
                option.value = *position;
        } else {
            ar.serialize(option.value, "number", nullptr);
            // The choices are written for whoever reads the file; they are never read back.
            if (ar.isOutput()) {
                std::string comment = prm.choiceList;
                ar.serialize(comment, "comment", nullptr);
            }
        }
        break;
    default:
        xassertText(false, "Супер бага"_cp1251);
        break;
    }
}

void GameOptions::serializeType(Option& option, Archive& ar) const
{
    const EnumDescriptor& types = getEnumDescriptor<UI_GameOptionTypes>();
    if (ar.isOutput()) {
        if (!option.unknown) {
            ar.serialize(option.type, "type", typeLabel);
            return;
        }
        // Written as the file had it; the editor shows it as a row nobody can change.
        const std::string& list = ar.useEnumLabels() ? types.comboListAlt() : types.comboList();
        ar.processEnum(ComboListString(list.c_str(), option.unknown->type.c_str()), "type", typeLabel);
        UnknownRecord fields = *option.unknown;
        serializeUnknownFields(fields, ar);
        return;
    }
    if (ar.serialize(option.type, "type", typeLabel)) {
        option.unknown.reset();
        return;
    }
    std::string type;
    if (!ar.serialize(type, "type", typeLabel) || type.empty())
        return;  // no type at all: the record stays as it was
    auto record = std::make_shared<UnknownRecord>();
    record->type = std::move(type);
    serializeUnknownFields(*record, ar);
    option = {OPTION_CANCEL, 0};
    option.unknown = std::move(record);
}

void GameOptions::serializeUnknownFields(UnknownRecord& record, Archive& ar)
{
    const auto field = [&ar](auto& slot, const char* key) {
        if (ar.isOutput()) {
            if (slot)
                ar.serialize(*slot, key, nullptr);
            return;
        }
        typename std::remove_reference_t<decltype(slot)>::value_type value{};
        if (ar.serialize(value, key, nullptr))
            slot = std::move(value);
    };
    // The keys a record's value may have, in the order they are written.
    field(record.phase, "phase");
    field(record.flag, "flag");
    field(record.number, "number");
    field(record.comment, "comment");
}

TreeNode::Handle GameOptions::defaultFieldsLike(const TreeNode& record)
{
    const TreeNode* typeRow = record.find(typeLabel);
    const EnumDescriptor& types = getEnumDescriptor<UI_GameOptionTypes>();
    const int position = typeRow ? comboListIndex(types.comboListAlt().c_str(), typeRow->value_.c_str()) : -1;
    if (position < 0)
        return {};
    GameOptions records;
    records.typedRecords_ = true;
    Option option(static_cast<UI_GameOptionTypes>(types.valueAtLabel(static_cast<std::size_t>(position))), 0);
    if (option.type < 0 || option.type >= static_cast<int>(records.gameOptionPrms_.size()))
        return {};
    // A store just made holds the catalogue's defaults; 0 for a type without a stored value.
    const Option* byDefault = records.findOption(option.type);
    option.value = byDefault ? byDefault->value : 0;
    EditOArchive out;
    records.serializeOption(option, out);
    return out.rootNode();
}

bool GameOptions::rebuildTypedRecord(TreeNode& record, const TreeNode& changed)
{
    // The value row was made for the old type: the record gets the new
    // type's value editor and its default value.
    if (changed.name_ != typeLabel)
        return false;
    const TreeNode::Handle written = defaultFieldsLike(record);
    if (!written)
        return false;
    const TreeNode::Children fields = written->children();
    written->clearChildren();
    record.clearChildren();
    for (const TreeNode::Handle& field : fields)
        record.addChild(field);
    return true;
}

const TreeNode* GameOptions::typedRecordDefault(const TreeNode& record)
{
    // Made once for each type a record shows: every row of a shown record asks.
    static std::map<std::string, TreeNode::Handle, std::less<>> byTypeRow;
    const TreeNode* typeRow = record.find(typeLabel);
    if (!typeRow)
        return nullptr;
    const auto [found, added] = byTypeRow.try_emplace(typeRow->value_);
    if (added)
        found->second = defaultFieldsLike(record);
    return found->second.get();
}

void GameOptions::GameOptionsPreset::serialize(Archive& ar)
{
    ar.serialize(name, "name", "Название пресета"_cp1251);
    ar.serialize(preset, "preset", "значения"_cp1251);
}

void GameOptions::serializeLibrary(Archive& ar)
{
    ar.openBlock(name_, "Библиотека"_cp1251, typeName<GameOptions>());
    serialize(ar);
    ar.closeBlock(name_);
}

void GameOptions::serialize(Archive& ar)
{
    const SerializingStore current(serializing_, this);
    typedRecords_ = false;
    if (ar.isEdit()) {
        for (Option& option : options_)
            serializeOption(option, ar);
    } else if (ar.isOutput()) {
        if (unknownOptions_.empty()) {
            ar.serialize(options_, "options_", nullptr);
        } else {
            std::vector<Option> all = optionsWithUnknown();
            ar.serialize(all, "options_", nullptr);
        }
    } else {
        std::vector<Option> loaded;
        ar.serialize(loaded, "options_", nullptr);
        keepUnknownOptions(loaded);
        mergeOptions(loaded);
    }
    typedRecords_ = true;
    ar.serialize(presets, "presets", "Пресеты"_cp1251);
}

void GameOptions::mergeOptions(const std::vector<Option>& options)
{
    for (const Option& loaded : options)
        if (Option* found = findOption(loaded.type))
            found->value = std::clamp(loaded.value, 0, 1000);
}

void GameOptions::keepUnknownOptions(const std::vector<Option>& loaded)
{
    unknownOptions_.clear();
    int after = -1;
    for (const Option& option : loaded) {
        if (option.unknown)
            unknownOptions_.push_back({after, option});
        else
            after = option.type;
    }
}

std::vector<GameOptions::Option> GameOptions::optionsWithUnknown() const
{
    std::vector<Option> all;
    all.reserve(options_.size() + unknownOptions_.size());
    const auto keptAfter = [&](int type) {
        for (const KeptOption& kept : unknownOptions_)
            if (kept.after == type)
                all.push_back(kept.option);
    };
    keptAfter(-1);
    for (const Option& option : options_) {
        all.push_back(option);
        keptAfter(option.type);
    }
    // One that followed a type the catalogue no longer holds goes last.
    for (const KeptOption& kept : unknownOptions_)
        if (kept.after != -1 && !findOption(static_cast<UI_GameOptionTypes>(kept.after)))
            all.push_back(kept.option);
    return all;
}

void GameOptions::editorSerialize(Archive& ar)
{
    const SerializingStore current(serializing_, this);
    typedRecords_ = false;
    if (Option* language = findOption(OPTION_LANGUAGE))
        serializeOption(*language, ar);
    auto group = [&](const char* label, auto inGroup) {
        ar.openGroup("", label);
        for (Option& option : options_)
            if (inGroup(gameOptionPrms_[option.type].section))
                serializeOption(option, ar);
        ar.closeGroup();
    };
    group("Графические настройки"_cp1251, [](int section) { return section == 2 || section == 3; });
    group("Звуковые настройки"_cp1251, [](int section) { return section == 4; });
}

void EditorGameOptions::serialize(Archive& ar)
{
    GameOptions::instance().editorSerialize(ar);
}
