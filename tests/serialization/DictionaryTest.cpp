// Tests of the translation dictionary on language files in a scratch folder:
// untranslated texts, missing languages, each language read once, the rules
// for the pairs read, the code page, the language list and the layout written.
#include "Util/Serialization/Dictionary.h"

#include "Util/Serialization/XPrmArchive.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::MessageAnswer;
using testing_support::RecordingResponder;
using testing_support::ScratchDirectory;
using testing_support::writeFile;

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string pairList(const char* key, const Pairs& pairs)
{
    std::string text = std::string("\t") + key + " = {\r\n\t\t" + std::to_string(pairs.size()) + ";\r\n";
    for (std::size_t i = 0; i < pairs.size(); ++i)
        text += "\t\t{ first = \"" + pairs[i].first + "\"; second = \"" + pairs[i].second + "\"; }" +
                (i + 1 < pairs.size() ? ",\r\n" : "\r\n");
    return text + "\t};\r\n";
}

// A language file with the given pairs in its two lists.
std::string languageFile(const Pairs& translated, const Pairs& untranslated = {},
                         const std::string& codePage = "\tcodePage = 1251;\r\n")
{
    return "Dictionary = {\r\n" + codePage + pairList("untranslated", untranslated) +
           pairList("translated", translated) + "};\r\n";
}

class DictionaryTest : public ::testing::Test {
protected:
    DictionaryTest() { std::filesystem::create_directories("Translations"); }

    void language(const char* name, const std::string& text) { writeFile(std::string("Translations/") + name, text); }
    Dictionary& dictionary()
    {
        dictionary_.setTranslationsDir("Translations");
        return dictionary_;
    }

    ScratchDirectory scratch_;
    RecordingResponder responder_{{MessageAnswer::retry}};
    Dictionary dictionary_;
};

TEST_F(DictionaryTest, UntranslatedTextComesBackAsTheSamePointer)
{
    const char* text = "Сохранить"_cp1251;
    EXPECT_EQ(dictionary_.translate(text), text);
    language("English", languageFile(Pairs({{"Закрыть"_cp1251, "Close"}})));
    dictionary().setLanguage("English");
    EXPECT_EQ(dictionary_.translate(text), text);
    EXPECT_STREQ(dictionary_.translate("Закрыть"_cp1251), "Close");
}

TEST_F(DictionaryTest, MissingLanguageIsReportedOncePerName)
{
    dictionary().setLanguage("Klingon");
    dictionary_.setLanguage("Klingon");
    ASSERT_EQ(responder_.requests().size(), 1u);
    EXPECT_NE(responder_.requests()[0].text.find("Util/Serialization/lib/Dictionary"), std::string::npos);
    dictionary_.setLanguage("Elvish");
    EXPECT_EQ(responder_.requests().size(), 2u);
    EXPECT_STREQ(dictionary_.translate("x"), "x");
}

TEST_F(DictionaryTest, ALanguageIsReadOnlyOnce)
{
    language("English", languageFile(Pairs({{"тени"_cp1251, "Shadows"}})));
    dictionary().setLanguage("English");
    language("English", languageFile(Pairs({{"тени"_cp1251, "Changed"}})));
    dictionary_.setLanguage("");
    EXPECT_STREQ(dictionary_.translate("тени"_cp1251), "тени"_cp1251);
    dictionary_.setLanguage("English");
    EXPECT_STREQ(dictionary_.translate("тени"_cp1251), "Shadows");
}

TEST_F(DictionaryTest, ReadingRules)
{
    language("English",
             languageFile(Pairs({{"[+]", "[more]"},
                                 {"&Имя"_cp1251, "Name"},
                                 {"&Значение"_cp1251, "&Value"},
                                 {"Копировать"_cp1251, "&"},
                                 {"", "Nothing"},
                                 {"тени"_cp1251, ""},
                                 {"гамма"_cp1251, "Gamma from translated"}}),
                          Pairs({{"гамма"_cp1251, "Gamma from untranslated"},
                                 {"язык"_cp1251, "Language"},
                                 {"Закрыть"_cp1251, ""}})));
    dictionary().setLanguage("English");
    const struct {
        const char* source;
        const char* shown;
    } cases[] = {
        {"[+]", "[+]"},
        {"&Имя"_cp1251, "&Name"},
        {"&Значение"_cp1251, "&Value"},
        {"Копировать"_cp1251, "Копировать"_cp1251},
        {"", ""},
        {"тени"_cp1251, "тени"_cp1251},
        {"гамма"_cp1251, "Gamma from untranslated"},
        {"язык"_cp1251, "Language"},
        {"Закрыть"_cp1251, "Закрыть"_cp1251},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(dictionary_.translate(c.source), c.shown) << c.shown;
    EXPECT_EQ(dictionary_.currentLanguage().size(), 4u);
    EXPECT_TRUE(responder_.requests().empty());
}

// Damaged in the middle and cut short: reported with the file and the line,
// and the texts stay untranslated, also those before the damage.
TEST_F(DictionaryTest, ADamagedLanguageIsReportedWithItsLineAndLeavesTheSourceTexts)
{
    Pairs pairs;
    pairs.emplace_back("тени"_cp1251, "Shadows");
    pairs.emplace_back("язык"_cp1251, "Language");
    const std::string whole = languageFile(pairs);
    std::string broken = whole;
    broken.replace(broken.find("\"Language\";"), 11, "\"Language\"");
    const struct {
        const char* name;
        std::string text;
        int line;
    } cases[] = {{"Broken", broken, 9}, {"Short", whole.substr(0, whole.find("second = \"Shadows\"")), 8}};
    for (const auto& c : cases) {
        language(c.name, c.text);
        const std::size_t before = responder_.requests().size();
        dictionary().setLanguage(c.name);
        ASSERT_EQ(responder_.requests().size(), before + 1) << c.name;
        const std::string text = responder_.requests().back().text;
        EXPECT_NE(text.find(std::string("file: \"Translations\\") + c.name + "\", line: " + std::to_string(c.line)),
                  std::string::npos)
            << text;
        EXPECT_STREQ(dictionary_.translate("тени"_cp1251), "тени"_cp1251);
    }
}

TEST_F(DictionaryTest, CodePageComesFromTheFileOr1251)
{
    language("Western", languageFile({}, {}, "\tcodePage = 1252;\r\n"));
    language("Plain", languageFile(Pairs({{"тени"_cp1251, "Shadows"}}), {}, ""));
    dictionary().setLanguage("Western");
    EXPECT_EQ(dictionary_.currentLanguage().codePage, 1252u);
    dictionary_.setLanguage("Plain");
    EXPECT_EQ(dictionary_.currentLanguage().codePage, 1251u);
    EXPECT_STREQ(dictionary_.translate("тени"_cp1251), "Shadows");
}

TEST_F(DictionaryTest, LanguageListNamesEveryFileButNoFolder)
{
    language("English", languageFile({}));
    language("Russian", languageFile({}));
    std::filesystem::create_directories("Translations/Old");
    const std::string& list = dictionary().languageList();
    EXPECT_TRUE(list == "|English|Russian" || list == "|Russian|English") << list;

    Dictionary missing;
    missing.setTranslationsDir("Nowhere");
    EXPECT_EQ(missing.languageList(), "");
    EXPECT_TRUE(responder_.requests().empty());
}

TEST_F(DictionaryTest, WritingGivesTheLayoutItReads)
{
    // Assigned, not initialised: Clang 14 crashes on a declaration that builds strings from such literals.
    std::string text;
    text = languageFile(Pairs({{"язык"_cp1251, "Language"}, {"&Имя"_cp1251, "Name"}}));
    LanguageTable table;
    XPrmIArchive in;
    ASSERT_TRUE(in.openText("English", text));
    in.openBlock("Dictionary", nullptr, typeName<Dictionary>());
    table.serialize(in);
    in.closeBlock("Dictionary");

    XPrmOArchive out;
    out.openBlock("Dictionary", nullptr, typeName<Dictionary>());
    table.serialize(out);
    out.closeBlock("Dictionary");
    // Sorted by source bytes, the '&' stored with the translation.
    const std::string expected =
        "Dictionary = {\r\n\tcodePage = 1251;\r\n\tuntranslated = {\r\n\t\t0;\r\n\t};\r\n\ttranslated = {\r\n\t\t2;\r\n"
        "\t\t{\r\n\t\t\tfirst = \"&Имя\";\r\n\t\t\tsecond = \"&Name\";\r\n\t\t},\r\n"
        "\t\t{\r\n\t\t\tfirst = \"язык\";\r\n\t\t\tsecond = \"Language\";\r\n\t\t}\r\n\t};\r\n};\r\n"_cp1251;
    EXPECT_EQ(out.buffer().view(), expected);
}

}  // namespace
