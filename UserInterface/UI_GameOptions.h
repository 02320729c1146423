#pragma once
// The game's option values and presets, kept in Scripts\Content\GameOptions.
//
//   GameOptions& options = GameOptions::instance();          // loaded on first use
//   float gamma = options.optionValue(OPTION_GAMMA);          // 0.625 by default
//   const char* sizes = options.optionChoices(OPTION_SCREEN_SIZE);
//   options.saveLibrary();
//
// Values are stored as ints: reals as thousandths of their range, flags as
// the position in "Yes|No" (0 is yes), numbers as the position in their list.

#include "UserInterface/GameOptionPrm.h"
#include "UserInterface/LibraryWrapper.h"
#include "UserInterface/UI_GameOptionTypes.h"
#include "Util/Serialization/ShareHandle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Archive;
class TreeNode;

class GameOptions : public LibraryWrapper<GameOptions> {
public:
    // A record whose type this program does not know, as a newer game may
    // write one: its type and value fields as the file held them, written
    // back as they came.
    struct UnknownRecord {
        std::string type;
        std::optional<float> phase;
        std::optional<bool> flag;
        std::optional<int> number;
        std::optional<std::string> comment;
    };

    struct Option {
        Option() = default;
        Option(UI_GameOptionTypes type, int value) : type(type), value(value) {}

        UI_GameOptionTypes type = OPTION_CANCEL;
        int value = 0;
        // Set for a record of an unknown type, whose type is then OPTION_CANCEL.
        std::shared_ptr<const UnknownRecord> unknown;

        void serialize(Archive& ar);
        bool operator==(const Option&) const = default;
    };

    struct GameOptionsPreset {
        std::string name;
        std::vector<Option> preset;

        void serialize(Archive& ar);
    };

    // The catalogue's defaults; nothing loaded.
    GameOptions();

    // The stored option of a type; null when the store holds none.
    const Option* findOption(UI_GameOptionTypes type) const;
    // The value as its kind reads it: a real inside its range, a flag or a position.
    float optionValue(UI_GameOptionTypes type) const;
    // The '|'-joined choices of a type. For OPTION_PRESET_LIST: the preset
    // names and "custom", in a buffer that the next such call overwrites.
    const char* optionChoices(UI_GameOptionTypes type) const;

    void serializeLibrary(Archive& ar) override;
    // The options and the presets, as the file holds them.
    void serialize(Archive& ar);
    // What the main dialog edits: the language, the graphics and the sound group.
    void editorSerialize(Archive& ar);
    // Applies loaded values onto the stored ones, clamped to 0 .. 1000.
    void mergeOptions(const std::vector<Option>& options);

    const std::vector<GameOptionPrm>& gameOptionPrms() const { return gameOptionPrms_; }
    const std::vector<Option>& options() const { return options_; }
    const std::vector<ScreenSize>& screenSizes() const { return screenSizes_; }

    std::vector<GameOptionsPreset> presets;

private:
    // findOption for the store's own changes.
    Option* findOption(UI_GameOptionTypes type);
    // The store whose options are passing through an archive: Option's
    // serialize reads the catalogue and the record mode from it.
    static GameOptions& serializing();
    void serializeOption(Option& option, Archive& ar) const;
    // The type field of a record. One of an unknown type passes its fields
    // as they came, here, and is marked unknown.
    void serializeType(Option& option, Archive& ar) const;
    static void serializeUnknownFields(UnknownRecord& record, Archive& ar);
    // The fields of a typed record of the type record's type row shows, at
    // that type's default value, as an edit tree's root holds them; null
    // when the row shows no type of the catalogue.
    static ShareHandle<TreeNode> defaultFieldsLike(const TreeNode& record);
    // The edit tree's rebuild of a typed record whose type was changed.
    static bool rebuildTypedRecord(TreeNode& record, const TreeNode& changed);
    // The edit tree's defaults of a typed record's fields: those of its type.
    static const TreeNode* typedRecordDefault(const TreeNode& record);
    // Keeps the loaded records of unknown types, each after the known one it
    // followed in the file.
    void keepUnknownOptions(const std::vector<Option>& loaded);
    // The options in the order the file had them, the unknown ones in place.
    std::vector<Option> optionsWithUnknown() const;

    // In an edit archive: the type as a field of its own (true), or the
    // option as one field named after its type (false).
    bool typedRecords_ = false;
    std::vector<GameOptionPrm> gameOptionPrms_;
    std::vector<Option> options_;
    // Records of the options list whose type this program does not know, as
    // a newer game may write: never shown, written back where they stood.
    struct KeptOption {
        int after;  // the type of the known record before it; -1 for the first
        Option option;
    };
    std::vector<KeptOption> unknownOptions_;
    std::vector<ScreenSize> screenSizes_;

    inline static GameOptions* serializing_ = nullptr;
    static const bool rebuildRegistered_;
};

// The options as the main dialog shows them; it holds nothing itself.
class EditorGameOptions {
public:
    void serialize(Archive& ar);
};
