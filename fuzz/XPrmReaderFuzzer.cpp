// Reads each input into the fuzz library. A fatal exit throws back to here
// instead of ending the process, and every assertion is answered Retry, so a
// run only stops on a crash, a hang, a leak or a sanitizer report.
//
// Each input is read twice, with the reader's fast path and by the plain
// reader alone: both must accept it or both reject it, and what they read
// must write the same text. What the reader accepted is written, read and
// written again: the two texts must be the same, and the writer's own text
// must never be a syntax error. Every text is written twice, with the
// writer's fast path and by the plain writer alone: the bytes must be the same.

#include "FuzzLibrary.h"

#include "Diagnostics/ErrorHandler.h"
#include "Platform/CodePage1251.h"
#include "Platform/MessageBox.h"
#include "Util/Serialization/XPrmArchive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

BEGIN_ENUM_DESCRIPTOR(FuzzKind, "FuzzKind")
REGISTER_ENUM(KIND_PLAIN, "Простой"_cp1251)
REGISTER_ENUM(KIND_RARE, "Редкий"_cp1251)
REGISTER_ENUM(KIND_LAST, "Последний"_cp1251)
END_ENUM_DESCRIPTOR(FuzzKind)

REGISTER_POLYMORPHIC_CLASS(FuzzShape, FuzzCircle, "Круг"_cp1251);
REGISTER_POLYMORPHIC_CLASS(FuzzShape, FuzzPolygon, "Многоугольник"_cp1251);

namespace {

struct FatalExit {};

[[noreturn]] void throwFatalExit(int) { throw FatalExit{}; }

[[noreturn]] void finding(const char* what, const std::string& text)
{
    std::fprintf(stderr, "%s\n---\n%s\n---\n", what, text.c_str());
    std::abort();
}

// The text of the writer's fast path, which the plain writer must write byte for byte.
std::string written(FuzzLibrary& library)
{
    XPrmOArchive fast;
    fast.serialize(library, "library", nullptr);
    XPrmOArchive plain;
    plain.setFastPath(false);
    plain.serialize(library, "library", nullptr);
    const std::string text(fast.buffer().view());
    if (plain.buffer().view() != text)
        finding("the fast and the plain writer write different bytes", text);
    return text;
}

// A text read in place is copied by the reader once it takes a token; the
// caller's text must stay as it was either way.
bool read(FuzzLibrary& library, const std::string& text, bool inPlace, bool fastPath = true)
{
    try {
        XPrmIArchive ar;
        ar.setFastPath(fastPath);
        if (inPlace)
            ar.openTextInPlace("fuzz", text);
        else
            ar.openText("fuzz", text);
        ar.serialize(library, "library", nullptr);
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
    FuzzLibrary library;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const bool readable = read(library, input, true);
    if (input != std::string_view(reinterpret_cast<const char*>(data), size))
        finding("reading in place changed the text", input);
    FuzzLibrary plainLibrary;
    if (read(plainLibrary, input, true, false) != readable)
        finding("the fast path and the plain reader disagree on whether the text reads", input);
    if (!readable)
        return 0;

    library.withBlob = false;
    library.makeFinite();
    plainLibrary.withBlob = false;
    plainLibrary.makeFinite();
    const std::string first = written(library);
    if (written(plainLibrary) != first)
        finding("the fast path and the plain reader read different values", input);
    FuzzLibrary again;
    again.withBlob = false;
    if (!read(again, first, false))
        finding("the reader rejects what the writer wrote", first);
    const std::string second = written(again);
    FuzzLibrary third;
    third.withBlob = false;
    if (!read(third, second, false))
        finding("the reader rejects what the writer wrote", second);
    if (written(third) != second)
        finding("a written text does not read back the same", second);
    return 0;
}
