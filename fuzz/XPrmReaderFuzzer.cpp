// Reads each input into the sample document (tests/sample/SampleModel.h). A fatal exit throws back to here
// instead of ending the process, and every assertion is answered Retry, so a
// run only stops on a crash, a hang, a leak or a sanitizer report.
//
// Each input is read twice, with the reader's fast path and by the plain
// reader alone: both must accept it or both reject it, and what they read
// must write the same text. What the reader accepted is written, read and
// written again: the two texts must be the same, and the writer's own text
// must never be a syntax error. Every text is written twice, with the
// writer's fast path and by the plain writer alone: the bytes must be the same.

#include "Diagnostics/ErrorHandler.h"
#include "Platform/Window/MessageBox.h"
#include "Util/Serialization/XPrmArchive.h"
#include "tests/sample/SampleModel.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct FatalExit {};

[[noreturn]] void throwFatalExit(int) { throw FatalExit{}; }

[[noreturn]] void finding(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s\n---\n%s\n---\n", what, text.c_str());
    std::abort();
}

// The text of the writer's fast path, which the plain writer must write byte for byte.
std::string written(SampleDocument& document)
{
    XPrmOArchive fast;
    fast.serialize(document, "library", nullptr);
    XPrmOArchive plain;
    plain.setFastPath(false);
    plain.serialize(document, "library", nullptr);
    const std::string text(fast.buffer().view());
    if (plain.buffer().view() != text)
        finding("the fast and the plain writer write different bytes", text);
    return text;
}

// Text files cannot hold infinities or NaN; the round trip leaves them out.
void makeFinite(SampleValues& values)
{
    const auto finite = [](auto& value) {
        if (!std::isfinite(value))
            value = 0;
    };
    finite(values.f);
    finite(values.d);
    finite(values.leaf.weight);
    for (SampleLeaf& leaf : values.leaves)
        finite(leaf.weight);
    std::vector<SampleShape*> shapes = {values.shape.get()};
    for (const std::unique_ptr<SampleShape>& shape : values.shapes)
        shapes.push_back(shape.get());
    for (SampleShape* shape : shapes) {
        if (auto* circle = dynamic_cast<SampleCircle*>(shape))
            finite(circle->radius);
        if (auto* polygon = dynamic_cast<SamplePolygon*>(shape))
            for (SampleLeaf& corner : polygon->corners)
                finite(corner.weight);
    }
}

void makeFinite(SampleDocument& document)
{
    makeFinite(document.single);
    for (SampleValues& record : document.records)
        makeFinite(record);
}

// A text read in place is copied by the reader once it takes a token; the
// caller's text must stay as it was either way.
bool read(SampleDocument& document, const std::string& text, bool inPlace, bool fastPath = true)
{
    try {
        XPrmIArchive ar;
        ar.setFastPath(fastPath);
        if (inPlace)
            ar.openTextInPlace("fuzz", text);
        else
            ar.openText("fuzz", text);
        ar.serialize(document, "library", nullptr);
        return true;
    } catch (const FatalExit&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    diagnostics::ErrorHandler::instance().setExitAction(throwFatalExit);
    platform::setMessageResponder([](const platform::MessageBoxRequest& request) {
        return platform::defaultAnswer(request.buttons);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SampleDocument document;
    document.withBlob = true;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool readable = read(document, input, true);
    if (input != std::string_view(reinterpret_cast<const char*>(data), size))
        finding("reading in place changed the text", input);
    SampleDocument plainDocument;
    plainDocument.withBlob = true;
    if (read(plainDocument, input, true, false) != readable)
        finding("the fast path and the plain reader disagree on whether the text reads", input);
    if (!readable)
        return 0;

    document.withBlob = false;
    makeFinite(document);
    plainDocument.withBlob = false;
    makeFinite(plainDocument);
    const std::string first = written(document);
    if (written(plainDocument) != first)
        finding("the fast path and the plain reader read different values", input);
    SampleDocument again;
    if (!read(again, first, false))
        finding("the reader rejects what the writer wrote", first);
    const std::string second = written(again);
    SampleDocument third;
    if (!read(third, second, false))
        finding("the reader rejects what the writer wrote", second);
    if (written(third) != second)
        finding("a written text does not read back the same", second);
    return 0;
}
