// The text reader's fast path: its longer ways, quoted texts with escapes and
// the identifiers of an enumeration (see XPrmFastReader.h for what it
// assumes and why it is there).
#include "Util/Serialization/lib/XPrmFastReader.h"

#include "Util/Serialization/ComboList.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>

void xprm::FastReader::setText(const char* text, std::size_t size) { textEnd_ = text + size; }

const char* xprm::FastReader::readEscapedQuoted(const char* run, const char* stop, std::string_view& text)
{
    // The text is copied a block at a time while it is searched, into a
    // buffer that keeps its memory and has capacity to spare. The stops of a
    // block are found once: the escapes in it are taken one after another
    // from its mask.
    constexpr std::size_t block = quotedSearchBlock;
    const auto reserve = [this](std::size_t needed) {
        if (unquoted_.size() < needed)
            unquoted_.resize(std::max({std::size_t{64}, 2 * unquoted_.size(), needed}));
    };
    std::size_t length = static_cast<std::size_t>(stop - run);
    reserve(length);
    std::memcpy(unquoted_.data(), run, length);
    const char* in = stop;
    // Two blocks of text at least: the run before a stop is copied as a
    // block from where the last escape ended.
    while (block && textEnd_ - in >= static_cast<std::ptrdiff_t>(2 * block + 2)) {
        reserve(length + 2 * block + 2);
        char* const buffer = unquoted_.data();
        const char* const from = in;
        unsigned stops = quotedStops(from);
        if (!stops) {
            std::memcpy(buffer + length, from, block);
            length += block;
            in += block;
            continue;
        }
        bool ended = false;  // at the closing quote, or at a byte the loop below judges
        do {
            const std::size_t at = static_cast<std::size_t>(std::countr_zero(stops));
            std::memcpy(buffer + length, in, block);
            length += static_cast<std::size_t>(from + at - in);
            in = from + at;
            if (*in != '\\' || !in[1] || (in[1] == '"' && !in[2])) {
                ended = true;
                break;
            }
            const char byte = escapedBytes[static_cast<unsigned char>(in[1])];
            if (!byte)
                return nullptr;  // reported by the plain reader
            buffer[length++] = byte;
            in += 2;
            // The escaped letter is passed even when it is a stop itself.
            stops &= ~0u << (at + 2);
        } while (stops);
        if (ended)
            break;
    }
    for (;;) {
        reserve(length + 1);
        if (*in == '"')
            break;
        if (*in && *in != '\\') {
            unquoted_[length++] = *in++;
            continue;
        }
        // Not closed, closed by a quote escaped just before a zero, or an
        // escape that stands for no byte: the plain reader's cases.
        if (!*in || !in[1] || (in[1] == '"' && !in[2]))
            return nullptr;
        const char byte = escapedBytes[static_cast<unsigned char>(in[1])];
        if (!byte)
            return nullptr;
        unquoted_[length++] = byte;
        in += 2;
    }
    text = std::string_view(unquoted_.data(), length);
    return in + 1;
}

int xprm::FastReader::identifierAt(const char* word, const std::string& list, const char*& end)
{
    if (list != identifierList_) {
        identifierList_ = list;
        identifiers_.clear();
        for (const std::string_view entry : ComboListView(identifierList_)) {
            // An entry that is not a name never equals a name token.
            const bool isName = !entry.empty() && nameEnd(entry.data()) == entry.data() + entry.size();
            identifiers_.push_back(isName ? entry : std::string_view());
        }
    }
    const std::size_t left = static_cast<std::size_t>(textEnd_ - word);
    for (std::size_t index = 0; index < identifiers_.size(); ++index) {
        const std::string_view identifier = identifiers_[index];
        if (!identifier.empty() && identifier.size() < left && sameBytes(word, identifier.data(), identifier.size()) &&
            !is(word[identifier.size()], NAME)) {
            end = word + identifier.size();
            return static_cast<int>(index);
        }
    }
    return -1;
}
