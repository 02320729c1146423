// The pool of shared texts: one entry per distinct text, counted by its
// holders and dropped with the last.
#include "Util/Serialization/SharedText.h"

#include <unordered_map>

struct SharedText::Entry {
    std::string text;
    std::size_t references = 0;
};

namespace {

using Pool = std::unordered_map<std::string_view, SharedText::Entry*>;

// Never destroyed: nodes in static objects release their texts after main.
Pool& pool()
{
    static Pool* texts = new Pool;
    return *texts;
}

// Never destroyed either, for the same holders.
const std::string& emptyText()
{
    static const std::string* const empty = new std::string;
    return *empty;
}

}  // namespace

SharedText::SharedText(std::string_view text)
{
    if (text.empty())
        return;
    Pool& texts = pool();
    if (const auto found = texts.find(text); found != texts.end()) {
        entry_ = found->second;
    } else {
        entry_ = new Entry{std::string(text)};
        texts.emplace(std::string_view(entry_->text), entry_);
    }
    ++entry_->references;
}

SharedText& SharedText::operator=(const SharedText& other) noexcept
{
    Entry* const taken = other.entry_;  // other may be this
    other.acquire();
    release();
    entry_ = taken;
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept
{
    if (this != &other) {
        release();
        entry_ = other.entry_;
        other.entry_ = nullptr;
    }
    return *this;
}

const std::string& SharedText::str() const { return entry_ ? entry_->text : emptyText(); }

std::size_t SharedText::pooledTexts() { return pool().size(); }

void SharedText::acquire() const
{
    if (entry_)
        ++entry_->references;
}

void SharedText::release()
{
    if (!entry_)
        return;
    if (--entry_->references == 0) {
        pool().erase(std::string_view(entry_->text));
        delete entry_;
    }
    entry_ = nullptr;
}
