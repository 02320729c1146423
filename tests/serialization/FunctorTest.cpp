// Tests of the shareable calls: bound methods and stored arguments, copies
// sharing one implementation, and calling an empty one.
#include "Util/Functor.h"

#include "tests/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::MessageAnswer;
using testing_support::RecordingResponder;

struct Target {
    std::vector<std::string> calls;
    void plain() { calls.push_back("plain"); }
    void withNumber(int n) { calls.push_back("number " + std::to_string(n)); }
    void withPointer(Target* t) { calls.push_back(t == this ? "self" : "other"); }
    int answer() { return 42; }
};

TEST(Functor, CallsTheBoundMethodWithItsStoredArgument)
{
    Target target;
    Target other;
    const std::vector<Functor0<>> calls = {
        bindMethod(&target, &Target::plain),
        bindArgument(bindMethod1(&target, &Target::withNumber), 7),
        bindArgument(bindMethod1(&target, &Target::withPointer), &target),
        bindArgument(bindMethod1(&target, &Target::withPointer), &other),
    };
    for (const Functor0<>& call : calls)
        call();
    EXPECT_EQ(target.calls, (std::vector<std::string>{"plain", "number 7", "self", "other"}));
    EXPECT_EQ(Functor0<int>(bindMethod(&target, &Target::answer))(), 42);
}

TEST(Functor, CopiesShareOneImplementation)
{
    Target target;
    Functor0<> first = bindMethod(&target, &Target::plain);
    Functor0<> second = first;
    first = Functor0<>();
    EXPECT_TRUE(first.empty());
    second();
    EXPECT_EQ(target.calls.size(), 1u);
}

TEST(Functor, CallingAnEmptyOneIsReportedAndDoesNothing)
{
    RecordingResponder responder({MessageAnswer::retry});
    Functor0<> empty;
    empty();
    EXPECT_EQ(Functor0<int>()(), 0);
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_NE(responder.requests()[0].text.find("Expression : 0"), std::string::npos);
}

}  // namespace
