// Writes and reads the same synthetic content library through the text
// parameter archives, cereal's JSON archives and Boost.Serialization's text
// archive, and prints times, sizes, throughputs, the peers' times against
// ours, our speed against memcpy, and how our time grows with the size.
//
//   text_archive_bench [--records N] [--factor F] [--repeats R] [--ours-only]

#include "ContentLibrary.h"
#include "PeerSerialization.h"

#include "Util/Serialization/XPrmArchive.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <cereal/archives/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The C library keeps small freed blocks aside and merges them only at the
// next large allocation. A large allocation here has it finish freeing the
// last run's objects before the clock starts.
void finishFreeing()
{
    void* volatile block = std::malloc(4096);
    std::free(block);
}

// The best of repeats runs of run, in seconds; prepare runs before each,
// untimed (fresh objects, so that freeing the last run's is not counted).
double bestTime(int repeats, const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        finishFreeing();
        const Clock::time_point start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

struct Result {
    const char* archive;
    double writeSeconds;
    double readSeconds;
    std::size_t bytes;
    double copiedReadSeconds = 0;  // ours: the text copied by the reader first
};

void check(bool same, const char* archive)
{
    if (!same) {
        std::fprintf(stderr, "%s did not read back what it wrote\n", archive);
        std::exit(1);
    }
}

Result measureOurs(const BenchLibrary& library, int repeats)
{
    // serialize takes its object by reference, as every caller's is mutable.
    BenchLibrary source = library;
    std::optional<XPrmOArchive> writer;
    std::string text;
    const double write = bestTime(
        repeats, [&] { writer.reset(); writer.emplace(); },
        [&] { writer->serialize(source, "library", nullptr); });
    text.assign(writer->buffer().view());
    writer.reset();

    // The text in memory is read in place, as a caller that holds it does;
    // a reader that copies it first is timed too.
    std::optional<BenchLibrary> read;
    const auto readWith = [&](bool inPlace) {
        return bestTime(
            repeats, [&] { read.reset(); read.emplace(); },
            [&] {
                XPrmIArchive ar;
                if (inPlace)
                    ar.openTextInPlace("library", text);
                else
                    ar.openText("library", text);
                ar.serialize(*read, "library", nullptr);
            });
    };
    const double copiedReadTime = readWith(false);
    check(*read == library, "XPrmArchive");
    const double readTime = readWith(true);
    check(*read == library, "XPrmArchive");
    return {"XPrmArchive", write, readTime, text.size(), copiedReadTime};
}

Result measureCereal(const BenchLibrary& library, int repeats)
{
    BenchLibrary source = library;
    std::ostringstream stream;
    const double write = bestTime(
        repeats, [&] { stream = std::ostringstream(); },
        [&] {
            cereal::JSONOutputArchive ar(stream);
            ar(cereal::make_nvp("library", source));
        });
    const std::string text = std::move(stream).str();

    std::optional<BenchLibrary> read;
    const double readTime = bestTime(
        repeats, [&] { read.reset(); read.emplace(); },
        [&] {
            std::istringstream input(text);
            cereal::JSONInputArchive ar(input);
            ar(cereal::make_nvp("library", *read));
        });
    check(*read == library, "cereal JSON");
    return {"cereal JSON", write, readTime, text.size()};
}

Result measureBoost(const BenchLibrary& library, int repeats)
{
    BenchLibrary source = library;
    std::ostringstream stream;
    const double write = bestTime(
        repeats, [&] { stream = std::ostringstream(); },
        [&] {
            boost::archive::text_oarchive ar(stream);
            ar << source;
        });
    const std::string text = std::move(stream).str();

    std::optional<BenchLibrary> read;
    const double readTime = bestTime(
        repeats, [&] { read.reset(); read.emplace(); },
        [&] {
            std::istringstream input(text);
            boost::archive::text_iarchive ar(input);
            ar >> *read;
        });
    check(*read == library, "Boost text");
    return {"Boost text", write, readTime, text.size()};
}

// Seconds to memcpy bytes into memory already touched, best of several runs.
double memcpySeconds(std::size_t bytes)
{
    const std::unique_ptr<char[]> from(new char[bytes]), to(new char[bytes]);
    std::memset(from.get(), 'x', bytes);
    std::memset(to.get(), 0, bytes);
    double best = 1e30;
    for (int i = 0; i < 5; ++i) {
        const Clock::time_point start = Clock::now();
        std::memcpy(to.get(), from.get(), bytes);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        if (to[bytes / 2] != 'x')
            std::abort();
    }
    return best;
}

double megabytesPerSecond(std::size_t bytes, double seconds) { return static_cast<double>(bytes) / seconds / 1e6; }

// results[0] is ours; the peers follow unless they were skipped.
void printTable(int records, std::span<const Result> results, double memcpyTime)
{
    const Result& ours = results[0];
    std::printf("\n%d records\n", records);
    std::printf("| archive | write s | read s | bytes | write MB/s | read MB/s | write time vs ours | read time vs ours |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Result& r : results)
        std::printf("| %s | %.3f | %.3f | %zu | %.0f | %.0f | %.1fx | %.1fx |\n", r.archive, r.writeSeconds,
                    r.readSeconds, r.bytes, megabytesPerSecond(r.bytes, r.writeSeconds),
                    megabytesPerSecond(r.bytes, r.readSeconds), r.writeSeconds / ours.writeSeconds,
                    r.readSeconds / ours.readSeconds);
    std::printf("memcpy of our %zu bytes: %.4f s (%.0f MB/s); our write runs at 1/%.1f of it, our read at 1/%.1f\n",
                ours.bytes, memcpyTime, megabytesPerSecond(ours.bytes, memcpyTime), ours.writeSeconds / memcpyTime,
                ours.readSeconds / memcpyTime);
    std::printf("our read of a copy of the text (openText): %.3f s, 1/%.1f of memcpy\n", ours.copiedReadSeconds,
                ours.copiedReadSeconds / memcpyTime);
}

int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

}  // namespace

int main(int argc, char** argv)
{
    const int records = argument(argc, argv, "--records", 100000);
    const int factor = argument(argc, argv, "--factor", 10);
    const int repeats = argument(argc, argv, "--repeats", 5);
    bool oursOnly = false;
    for (int i = 1; i < argc; ++i)
        oursOnly = oursOnly || std::strcmp(argv[i], "--ours-only") == 0;

    Result small[3], large[3];
    double memcpySmall = 0, memcpyLarge = 0;
    for (const bool isSmall : {true, false}) {
        const int size = isSmall ? records : records * factor;
        const BenchLibrary library = makeLibrary(size);
        // The same runs for every archive and both sizes, at least two: the
        // first one also pays for the memory's first touch.
        const int runs = std::max(2, repeats);
        Result (&results)[3] = isSmall ? small : large;
        results[0] = measureOurs(library, runs);
        if (!oursOnly) {  // skipped for profiling
            results[1] = measureCereal(library, runs);
            results[2] = measureBoost(library, runs);
        }
        (isSmall ? memcpySmall : memcpyLarge) = memcpySeconds(results[0].bytes);
    }
    const std::size_t shown = oursOnly ? 1 : 3;
    printTable(records, std::span(small, shown), memcpySmall);
    printTable(records * factor, std::span(large, shown), memcpyLarge);
    std::printf("\nour growth from %d to %d records (%dx the data): write %.2fx the time, read %.2fx\n", records,
                records * factor, factor, large[0].writeSeconds / small[0].writeSeconds,
                large[0].readSeconds / small[0].readSeconds);
    return 0;
}
