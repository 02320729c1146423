// The text reader's fast path: the writer's lines, short numbers and
// enumeration identifiers read where they stand (see XPrmFastReader.h for
// what it assumes and why it is there).
#include "Util/Serialization/lib/XPrmFastReader.h"

#include "Util/Serialization/lib/XPrmCharacters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>


void xprm::FastReader::setText(const char* text, std::size_t size) { textEnd_ = text + size; }

const char* xprm::FastReader::readEscapedQuoted(const char* run, const char* stop, std::string& out)
{
    // The text is undone into a buffer that keeps its memory, and assigned
    // once at its length.
    unquoted_.clear();
    for (;;) {
        unquoted_.append(run, static_cast<std::size_t>(stop - run));
        if (*stop == '"')
            break;
        // Not closed, or closed by a quote escaped at the text's end: the
        // plain reader's cases.
        if (!*stop || !stop[1] || (stop[1] == '"' && !stop[2]))
            return nullptr;
        const char byte = escapedBytes[static_cast<unsigned char>(stop[1])];
        if (!byte)
            return nullptr;  // reported by the plain reader
        unquoted_.push_back(byte);
        run = stop + 2;
        stop = quotedStop(run, textEnd_);
    }
    fast::assignText(out, unquoted_.data(), unquoted_.size());
    return stop + 1;
}

int xprm::FastReader::identifierAt(const char* word, const std::string& list, const char*& end)
{
    if (list != identifierList_) {
        identifierList_ = list;
        identifiers_.clear();
        for (std::size_t begin = 0;;) {
            const std::size_t entryEnd = std::min(identifierList_.find('|', begin), identifierList_.size());
            const char* const entry = identifierList_.data() + begin;
            // An entry that is not a name never equals a name token.
            const bool isName = entryEnd > begin && nameEnd(entry) == entry + (entryEnd - begin);
            identifiers_.emplace_back(entry, isName ? entryEnd - begin : 0);
            if (entryEnd == identifierList_.size())
                break;
            begin = entryEnd + 1;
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
