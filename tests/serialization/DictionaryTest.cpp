// Tests of the translation dictionary on language files in a scratch folder:
// untranslated texts, missing languages, each language read once, the rules
// for the pairs read, the code page, the language list and the layout written.
#include "Util/Serialization/Dictionary.h"

#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/TextArguments.h"
#include "Util/Serialization/XPrmArchive.h"
#include "Util/Serialization/XPrmSyntaxError.h"
#include "tests/TestSupport.h"
#include "tests/Unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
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

// text with byte put before the first place that holds what.
std::string forbiddenAt(std::string text, const std::string& what, char byte)
{
    text.insert(text.find(what), 1, byte);
    return text;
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

// The player's box of a language file that cannot be read: OK only, the
// file, the reason, and that the texts stay Russian; no assertion's text.
// "" when it is that box, else what it is.
std::string unreadableBoxMismatch(const platform::MessageBoxRequest& box, const std::string& file, int reason)
{
    // Assigned, not initialised: Clang 14 crashes on a declaration that builds strings from such literals.
    std::string text;
    text = "Не удалось прочитать файл перевода:\n"_cp1251 + file + "\n" + systemReasonText(reason) +
           "\n\nДиалог продолжит работу на русском языке."_cp1251;
    if (box.buttons != platform::MessageButtons::ok || box.caption != "Перевод недоступен"_cp1251 || box.text != text)
        return "another box: " + box.caption + "\n" + box.text;
    return {};
}

// Once a run for each file, however many dictionaries ask for it.
TEST_F(DictionaryTest, MissingLanguageIsReportedOncePerFileInAPlainBox)
{
    dictionary().setLanguage("Klingon");
    dictionary_.setLanguage("Klingon");
    ASSERT_EQ(responder_.requests().size(), 1u);
    EXPECT_EQ(unreadableBoxMismatch(responder_.requests()[0], "Translations\\Klingon", ENOENT), "");
    Dictionary another;
    another.setTranslationsDir("Translations");
    another.setLanguage("Klingon");
    EXPECT_EQ(responder_.requests().size(), 1u) << "the same file told again";
    dictionary_.setLanguage("Elvish");
    ASSERT_EQ(responder_.requests().size(), 2u);
    EXPECT_EQ(unreadableBoxMismatch(responder_.requests()[1], "Translations\\Elvish", ENOENT), "");
    EXPECT_STREQ(dictionary_.translate("x"), "x");
}

// A file of mode 000, for a player who is not root (root reads any file).
TEST_F(DictionaryTest, AnUnreadableLanguageIsReportedOnceWithItsReason)
{
    language("English", languageFile(Pairs({{"тени"_cp1251, "Shadows"}})));
    std::filesystem::permissions("Translations/English", std::filesystem::perms::none);
    testing_support::handOver("Translations");
    EXPECT_EQ(testing_support::runUnprivileged([]() -> std::string {
                  RecordingResponder responder{{MessageAnswer::ok}};
                  for (int round = 0; round < 2; ++round) {
                      Dictionary dictionary;
                      dictionary.setTranslationsDir("Translations");
                      dictionary.setLanguage("English");
                      if (std::string(dictionary.translate("тени"_cp1251)) != "тени"_cp1251)
                          return "a text was translated";
                  }
                  if (responder.requests().size() != 1)
                      return std::to_string(responder.requests().size()) + " reports instead of 1";
                  return unreadableBoxMismatch(responder.requests()[0], "Translations\\English", EACCES);
              }),
              "");
    EXPECT_TRUE(responder_.requests().empty());
}

// The box shows the language shown so far: the program's dictionary's.
TEST_F(DictionaryTest, TheUnreadableFilesBoxIsInTheLanguageShownSoFar)
{
    language("English", languageFile(Pairs({{"Перевод недоступен"_cp1251, "Translation unavailable"},
                                            {"Не удалось прочитать файл перевода:"_cp1251, "Not read:"},
                                            {"Диалог продолжит работу на русском языке."_cp1251, "In Russian."},
                                            {"Файл или папка не найдены."_cp1251, "Not found."}})));
    Dictionary& shown = Dictionary::instance();
    shown.setTranslationsDir("Translations");
    shown.setLanguage("English");
    dictionary().setLanguage("Klingon");
    shown.setLanguage("");
    ASSERT_EQ(responder_.requests().size(), 1u);
    EXPECT_EQ(responder_.requests()[0].caption, "Translation unavailable");
    EXPECT_EQ(responder_.requests()[0].text, "Not read:\nTranslations\\Klingon\nNot found.\n\nIn Russian.");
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
    } cases[] = {
        {"Broken", broken, 9},
        {"Short", whole.substr(0, whole.find("second = \"Shadows\"")), 8},
        // What a crash while the file was written often leaves: no empty language.
        {"ZeroFirst", std::string(1, '\0') + whole, 1},
        {"Zeros", std::string(4096, '\0'), 1},
        {"ZeroInside", forbiddenAt(whole, "\t\t{ first = \"язык\""_cp1251, '\0'), 9},
        {"ControlByte", forbiddenAt(whole, "second = \"Language\"", '\x1f'), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        language(c.name, c.text);
        const std::size_t before = responder_.requests().size();
        dictionary().setLanguage(c.name);
        ASSERT_EQ(responder_.requests().size(), before + 1) << c.name;
        const std::string text = responder_.requests().back().text;
        EXPECT_NE(text.find(std::string("file: \"Translations\\") + c.name + "\", line: " + std::to_string(c.line)),
                  std::string::npos)
            << text;
        EXPECT_STREQ(dictionary_.translate("тени"_cp1251), "тени"_cp1251);
        // Another dictionary reading the same file does not tell it again.
        Dictionary another;
        another.setTranslationsDir("Translations");
        another.setLanguage(c.name);
        EXPECT_EQ(responder_.requests().size(), before + 1);
    }
}

// A language file read both ways: the control bytes the writer never writes
// outside a quoted text are a syntax error at their line; in a quoted text
// they are a text's bytes.
TEST_F(DictionaryTest, ControlBytesOfALanguageFileBothWays)
{
    Pairs pairs;
    pairs.emplace_back("тени"_cp1251, "Sha\x01dows\x1f");
    pairs.emplace_back("язык"_cp1251, "Lan\x0bguage\x7f");
    const std::string whole = languageFile(pairs);
    const struct {
        const char* what;
        std::string text;
        int line;  // 0: read without an error
    } cases[] = {
        {"control bytes in quoted texts", whole, 0},
        {"a zero first", std::string(1, '\0') + whole, 1},
        {"zeros only", std::string(100, '\0'), 1},
        {"a zero before a pair", forbiddenAt(whole, "\t\t{ first = \"язык\""_cp1251, '\0'), 9},
        {"a zero before the count", forbiddenAt(whole, "2;", '\0'), 7},
        {"an escape byte before a key", forbiddenAt(whole, "second = \"Lan", '\x1b'), 9},
        {"a vertical tab before the code page", forbiddenAt(whole, "1251;", '\v'), 2},
    };
    for (const bool fastPath : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fastPath ? ", fast path" : ", plain reader"));
            LanguageTable table;
            XPrmIArchive in;
            in.setFastPath(fastPath);
            in.setSyntaxErrorsThrow(true);
            in.openText("Translations\\English", c.text);
            try {
                in.openBlock("Dictionary", nullptr, typeName<Dictionary>());
                table.serialize(in);
                in.closeBlock("Dictionary");
                EXPECT_EQ(c.line, 0) << "read without a syntax error";
                EXPECT_STREQ(table.translate("тени"_cp1251), "Sha\x01dows\x1f");
                EXPECT_STREQ(table.translate("язык"_cp1251), "Lan\x0bguage\x7f");
            } catch (const XPrmSyntaxError& error) {
                EXPECT_EQ(error.line, c.line) << error.what();
                EXPECT_EQ(error.fileName, "Translations\\English");
                EXPECT_NE(std::string(error.what()).find("outside quoted text"), std::string::npos) << error.what();
            }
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

// A translation may order the marks its own way; a value is never read for
// marks again, and a mark without a value stays.
TEST(TextArguments, EachMarkTakesItsValueOnce)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"from %1 to %2.", "from 0 to 1."},
        {"%2, not %1", "1, not 0"},
        {"%1 and %1", "0 and 0"},
        {"%3 and 50% off", "%3 and 50% off"},
        {"ends in %", "ends in %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withArguments(c.text, {"0", "1"}), c.expected) << c.text;
    EXPECT_EQ(withArguments("%1 holds no Scripts folder", {"/games/%2"}), "/games/%2 holds no Scripts folder");
}

}  // namespace
