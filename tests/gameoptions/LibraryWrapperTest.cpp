// Tests of the content library's first use: published before it loads, and an
// old version rewritten.
#include "UserInterface/LibraryWrapper.h"

#include "Util/Serialization/Serialization.h"
#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::readFile;
using testing_support::ScratchDirectory;
using testing_support::writeFile;

// A library whose load asks for the library again.
class Probe : public LibraryWrapper<Probe> {
public:
    Probe() : LibraryWrapper("Probe", "Scripts\\Content\\Probe", 2) {}

    void serializeLibrary(Archive& ar) override
    {
        if (!ar.isOutput())
            sameObjectDuringLoad = &instance() == this;
        ar.serialize(value, "value", nullptr);
    }

    int value = 0;
    bool sameObjectDuringLoad = false;
};

TEST(LibraryWrapper, InstanceIsPublishedBeforeItLoadsAndAnOldVersionIsRewritten)
{
    ScratchDirectory scratch;
    std::filesystem::create_directories("Scripts/Content");
    writeFile("Scripts/Content/Probe", "value = 7;\r\n");
    Probe& probe = Probe::instance();
    EXPECT_TRUE(probe.sameObjectDuringLoad);
    EXPECT_EQ(probe.value, 7);
    EXPECT_EQ(&Probe::instance(), &probe);
    EXPECT_EQ(readFile("Scripts/Content/Probe"), "Version = 2;\r\nvalue = 7;\r\n");
}

}  // namespace
