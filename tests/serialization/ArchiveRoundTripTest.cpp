// What an archive writes of the sample model reads back the same, with each
// round trip written once and run against every pair of archives: the text
// archives (their fast and plain writers and readers compared as they go)
// and the edit tree's.
#include "EditTreeSupport.h"
#include "XPrmTestSupport.h"

#include "Util/Serialization/EditArchive.h"
#include "tests/sample/SampleModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What an object holds, every field of it, as the edit tree shows it:
// numbers exactly, pointers by their class.
template <class T>
std::string contentOf(T& value)
{
    EditOArchive out;
    out.serialize(value, "value", "Value");
    return testing_support::dump(*out.rootNode());
}

struct TextArchives {
    static constexpr const char* name = "Text";
    template <class T>
    static void roundTrip(T& written, T& read)
    {
        testing_support::readBack(written, read);
    }
};

struct EditTreeArchives {
    static constexpr const char* name = "EditTree";
    template <class T>
    static void roundTrip(T& written, T& read)
    {
        EditOArchive out;
        out.serialize(written, "value", "Value");
        EditIArchive in(out.rootNode());
        in.serialize(read, "value", "Value");
    }
};

struct ArchiveNames {
    template <class Archives>
    static std::string GetName(int) { return Archives::name; }
};

template <class Archives>
class ArchiveRoundTrip : public testing::Test {};

using EveryArchive = testing::Types<TextArchives, EditTreeArchives>;
TYPED_TEST_SUITE(ArchiveRoundTrip, EveryArchive, ArchiveNames);

TYPED_TEST(ArchiveRoundTrip, EveryKindOfValueReadsBack)
{
    SampleDocument written;
    written.version = 7;
    fillEveryKind(written.single);
    written.records.resize(3);
    fillEveryKind(written.records[1]);
    SampleDocument read;
    TypeParam::roundTrip(written, read);
    EXPECT_EQ(contentOf(read), contentOf(written));
}

// Texts the quoting must carry, blanks inside kept (the text writer trims
// only the ends), at the top of a block, in a block in a container, and as
// elements.
TYPED_TEST(ArchiveRoundTrip, EveryAwkwardTextReadsBackWhereverItStands)
{
    const std::string texts[] = {
        "",
        "plain",
        "with blanks inside",
        "quote \" in the middle",
        "\"",
        "ends in a quote\"",
        "C:\\Games\\",
        "\\",
        "\\\\\"",
        "holds \";",
        "holds \",",
        "holds }; and {",
        "line\r\nbreaks\nand\ttabs\a\v",
        "// not a comment /* either */",
        "\xCF\xF0\xE8\xE2\xE5\xF2",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        SampleDocument written;
        for (SampleValues* values : {&written.single, &written.records.emplace_back()}) {
            values->name = text;
            values->comment = PrmString(text);
            values->choice.setValue(text);
            values->leaf.title = text;
            values->tags = {text, text, "after"};
            values->pair.second = text;
        }
        SampleDocument read;
        TypeParam::roundTrip(written, read);
        EXPECT_EQ(contentOf(read), contentOf(written));
        EXPECT_EQ(read.single.name, text);
        EXPECT_FALSE(read.single.comment.isNull());
    }
}

TYPED_TEST(ArchiveRoundTrip, TheContentLibraryReadsBack)
{
    SampleLibrary written = makeSampleLibrary(50);
    SampleLibrary read;
    TypeParam::roundTrip(written, read);
    EXPECT_EQ(read, written);
}

}  // namespace
