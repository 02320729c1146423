// Tests of the sample folder's English translation: every shown text is
// translated, and the file holds only those, in the writer's layout.
#include "UserInterface/ChangedFileQuestion.h"
#include "UserInterface/UI_GameOptions.h"

#include "Util/Serialization/Dictionary.h"
#include "Util/Serialization/XPrmArchive.h"
#include "tests/TestSupport.h"
#include "tests/gameoptions/LabelArchive.h"
#include "tests/gameoptions/ShownTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using platform::MessageAnswer;
using testing_support::LabelArchive;
using testing_support::LabelRecord;
using testing_support::RecordingResponder;

const char* const translationsDir = DRELVANE_DATA_DIR "/Scripts/Engine/Translations";
const std::string englishPath = std::string(translationsDir) + "/English";

bool isRussian(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 192; });
}

void readEnglish(LanguageTable& table)
{
    XPrmIArchive ar;
    EXPECT_TRUE(ar.open(englishPath.c_str()));
    ar.openBlock("Dictionary", nullptr, typeName<Dictionary>());
    table.serialize(ar);
    ar.closeBlock("Dictionary");
}

// Every Russian text that the objects show in the editor, and the other layers' texts.
std::set<std::string> shownTexts()
{
    LabelArchive ar;
    GameOptions store;
    store.presets = {{"Fast", {{OPTION_SHADOW, 4}}}};
    store.serializeLibrary(ar);
    store.editorSerialize(ar);
    Rangef range;
    ar.serialize(range, "range", nullptr);
    LanguageTable english;
    readEnglish(english);
    english.serialize(ar);

    std::set<std::string> texts(std::begin(testing_support::otherShownTexts),
                                std::end(testing_support::otherShownTexts));
    for (const std::string& label : getEnumDescriptor<UI_GameOptionTypes>().labels())
        texts.insert(label);
    for (const char* text : fileFailureSourceTexts())
        texts.insert(text);
    for (const char* text : translationFileSourceTexts())
        texts.insert(text);
    for (const char* text : changedFileSourceTexts())
        texts.insert(text);
    for (const LabelRecord& record : ar.records())
        texts.insert(record.nameAlt);
    std::erase_if(texts, [](const std::string& text) { return !isRussian(text); });
    return texts;
}

TEST(EnglishTranslation, TranslatesEveryShownText)
{
    RecordingResponder responder({MessageAnswer::retry});
    Dictionary dictionary;
    dictionary.setTranslationsDir(translationsDir);
    EXPECT_NE(dictionary.languageList().find("|English"), std::string::npos);
    dictionary.setLanguage("English");
    EXPECT_TRUE(responder.requests().empty());

    const std::set<std::string> texts = shownTexts();
    EXPECT_GT(texts.size(), 60u);
    for (const std::string& text : texts) {
        const char* english = dictionary.translate(text.c_str());
        EXPECT_NE(english, text.c_str()) << "no translation for a shown text";
        EXPECT_FALSE(isRussian(english)) << english;
    }
}

TEST(EnglishTranslation, HoldsOnlyShownTextsInTheWritersLayout)
{
    LanguageTable english;
    readEnglish(english);
    XPrmOArchive out;
    out.openBlock("Dictionary", nullptr, typeName<Dictionary>());
    english.serialize(out);
    out.closeBlock("Dictionary");
    EXPECT_EQ(out.buffer().view(), testing_support::readFile(englishPath));

    LabelArchive sources;
    english.serialize(sources);
    const std::set<std::string> texts = shownTexts();
    for (const LabelRecord& record : sources.records())
        if (record.operation == "string" && record.name == "first") {
            EXPECT_TRUE(texts.count(record.value)) << "the file translates a text nobody shows: " << record.value;
        }
}

}  // namespace
