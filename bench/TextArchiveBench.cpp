// Writes and reads the same synthetic content library through the text
// parameter archives (with their fast paths and without), cereal's
// JSON archives, Boost.Serialization's text archive, RapidJSON's writer and
// DOM reader and simdjson's on-demand reader, and prints times, sizes,
// throughputs, the peers' times against ours, our speed against memcpy, and
// how our time grows with the size.
//
//   text_archive_bench [--records N] [--factor F] [--repeats R] [--ours-only]

#include "tests/sample/SampleModel.h"
#include "JsonPeers.h"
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
#include <sstream>
#include <string>
#include <vector>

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
    double writeSeconds;  // negative: the row has no writer of its own
    double readSeconds;
    std::size_t bytes;
};

void check(bool same, const char* archive)
{
    if (!same) {
        std::fprintf(stderr, "%s did not read back what it wrote\n", archive);
        std::exit(1);
    }
}

struct OurResults {
    Result fastPath;
    Result plainPath;  // the same writer and reader with their fast paths turned off
    double copiedReadSeconds;  // the fast path, the text copied by the reader first
};

OurResults measureOurs(const SampleLibrary& library, int repeats)
{
    // serialize takes its object by reference, as every caller's is mutable.
    SampleLibrary source = library;
    std::optional<XPrmOArchive> writer;
    std::string text;
    const auto writeWith = [&](bool fastPath) {
        return bestTime(
            repeats,
            [&] {
                writer.reset();
                writer.emplace();
                writer->setFastPath(fastPath);
            },
            [&] { writer->serialize(source, "library", nullptr); });
    };
    const double plainWrite = writeWith(false);
    const std::string plainText(writer->buffer().view());
    const double write = writeWith(true);
    text.assign(writer->buffer().view());
    writer.reset();
    if (plainText != text) {
        std::fprintf(stderr, "XPrmArchive's plain writer wrote other bytes than its fast path\n");
        std::exit(1);
    }

    // The text in memory is read in place, as a caller that holds it does;
    // a reader that copies it first is timed too, and one without its fast
    // path. Each is checked against the original.
    enum class Reader { inPlace, copying, plain };
    std::optional<SampleLibrary> read;
    const auto readWith = [&](Reader reader, const char* name) {
        const double seconds = bestTime(
            repeats, [&] { read.reset(); read.emplace(); },
            [&] {
                XPrmIArchive ar;
                ar.setFastPath(reader != Reader::plain);
                if (reader == Reader::copying)
                    ar.openText("library", text);
                else
                    ar.openTextInPlace("library", text);
                ar.serialize(*read, "library", nullptr);
            });
        check(*read == library, name);
        return seconds;
    };
    OurResults results{};
    results.copiedReadSeconds = readWith(Reader::copying, "XPrmArchive copying the text");
    results.fastPath = {"XPrmArchive fast path", write, readWith(Reader::inPlace, "XPrmArchive"), text.size()};
    results.plainPath = {"XPrmArchive plain path", plainWrite, readWith(Reader::plain, "XPrmArchive plain path"),
                         text.size()};
    return results;
}

Result measureCereal(const SampleLibrary& library, int repeats)
{
    SampleLibrary source = library;
    std::ostringstream stream;
    const double write = bestTime(
        repeats, [&] { stream = std::ostringstream(); },
        [&] {
            cereal::JSONOutputArchive ar(stream);
            ar(cereal::make_nvp("library", source));
        });
    const std::string text = std::move(stream).str();

    std::optional<SampleLibrary> read;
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

Result measureBoost(const SampleLibrary& library, int repeats)
{
    SampleLibrary source = library;
    std::ostringstream stream;
    const double write = bestTime(
        repeats, [&] { stream = std::ostringstream(); },
        [&] {
            boost::archive::text_oarchive ar(stream);
            ar << source;
        });
    const std::string text = std::move(stream).str();

    std::optional<SampleLibrary> read;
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

// RapidJSON writes and reads its own text; simdjson reads that text, from a
// copy with the padding it needs made beforehand, untimed.
void measureJson(const SampleLibrary& library, int repeats, std::vector<Result>& results)
{
    std::optional<rapidjson::StringBuffer> buffer;
    const double write = bestTime(
        repeats, [&] { buffer.reset(); buffer.emplace(); }, [&] { writeRapidJson(library, *buffer); });
    const std::string text(buffer->GetString(), buffer->GetSize());
    buffer.reset();

    std::optional<SampleLibrary> read;
    const auto fresh = [&] { read.reset(); read.emplace(); };
    const double rapidRead = bestTime(repeats, fresh, [&] { readRapidJson(text, *read); });
    check(*read == library, "RapidJSON");
    results.push_back({"RapidJSON", write, rapidRead, text.size()});

    const std::string padded = SimdjsonReader::padded(text);
    SimdjsonReader simdjson;
    const double simdRead = bestTime(repeats, fresh, [&] { simdjson.read(padded, *read); });
    check(*read == library, "simdjson on-demand");
    results.push_back({"simdjson on-demand", -1, simdRead, text.size()});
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

struct SizeResults {
    int records;
    OurResults ours;
    std::vector<Result> rows;  // ours first, then the peers unless they were skipped
    double memcpySeconds;
};

void printTable(const SizeResults& size)
{
    const Result& ours = size.ours.fastPath;
    std::printf("\n%d records\n", size.records);
    std::printf("| archive | write s | read s | bytes | write MB/s | read MB/s | write time vs ours | read time vs ours |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Result& r : size.rows) {
        std::printf("| %s | ", r.archive);
        if (r.writeSeconds < 0)
            std::printf("- | %.3f | %zu | - | %.0f | - | ", r.readSeconds, r.bytes,
                        megabytesPerSecond(r.bytes, r.readSeconds));
        else
            std::printf("%.3f | %.3f | %zu | %.0f | %.0f | %.1fx | ", r.writeSeconds, r.readSeconds, r.bytes,
                        megabytesPerSecond(r.bytes, r.writeSeconds), megabytesPerSecond(r.bytes, r.readSeconds),
                        r.writeSeconds / ours.writeSeconds);
        std::printf("%.1fx |\n", r.readSeconds / ours.readSeconds);
    }
    const double memcpyTime = size.memcpySeconds;
    std::printf("memcpy of our %zu bytes: %.4f s (%.0f MB/s); our write runs at 1/%.1f of it, our read at 1/%.1f\n",
                ours.bytes, memcpyTime, megabytesPerSecond(ours.bytes, memcpyTime), ours.writeSeconds / memcpyTime,
                ours.readSeconds / memcpyTime);
    std::printf("our read of a copy of the text (openText): %.3f s, 1/%.1f of memcpy\n", size.ours.copiedReadSeconds,
                size.ours.copiedReadSeconds / memcpyTime);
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

    SizeResults sizes[2];
    for (int i = 0; i < 2; ++i) {
        SizeResults& size = sizes[i];
        size.records = i == 0 ? records : records * factor;
        const SampleLibrary library = makeSampleLibrary(size.records);
        // The same runs for every archive and both sizes, at least two: the
        // first one also pays for the memory's first touch.
        const int runs = std::max(2, repeats);
        size.ours = measureOurs(library, runs);
        size.rows.push_back(size.ours.fastPath);
        size.rows.push_back(size.ours.plainPath);
        if (!oursOnly) {  // skipped for profiling
            size.rows.push_back(measureCereal(library, runs));
            size.rows.push_back(measureBoost(library, runs));
            measureJson(library, runs, size.rows);
        }
        size.memcpySeconds = memcpySeconds(size.ours.fastPath.bytes);
    }
    for (const SizeResults& size : sizes)
        printTable(size);
    const Result& small = sizes[0].ours.fastPath;
    const Result& large = sizes[1].ours.fastPath;
    std::printf("\nour growth from %d to %d records (%dx the data): write %.2fx the time, read %.2fx\n", records,
                records * factor, factor, large.writeSeconds / small.writeSeconds,
                large.readSeconds / small.readSeconds);
    if (!oursOnly)
        std::printf("simdjson's kernel on this processor: %s\n", SimdjsonReader::implementation());
    return 0;
}
