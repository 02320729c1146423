// The language tables and the dictionary: a language file read into a table
// sorted by source text, with its untranslated list entered last so that a
// text filled in there wins; each language read once and kept by name; a
// file that cannot be read or is damaged told to the player once a run.
#include "Util/Serialization/Dictionary.h"

#include "Platform/System/CodePage1251.h"
#include "Platform/Window/MessageBox.h"
#include "Util/FileUtils.h"
#include "Util/Serialization/FileFailure.h"
#include "Util/Serialization/XPrmArchive.h"
#include "Util/Serialization/XPrmSyntaxError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

// A source text that nobody translated yet: it still holds a Cyrillic letter.
bool isUntranslatedSource(const std::string& source)
{
    return std::any_of(source.begin(), source.end(), [](char c) { return static_cast<unsigned char>(c) >= 192; });
}

}  // namespace

void LanguageTable::TextPair::serialize(Archive& ar)
{
    ar.serialize(first, "first", "&Имя"_cp1251);
    ar.serialize(second, "second", "&Значение"_cp1251);
}

std::vector<LanguageTable::Entry>::const_iterator LanguageTable::find(std::string_view source) const
{
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), source,
                                        [](const Entry& entry, std::string_view text) { return entry.first < text; });
    return found != entries_.end() && found->first == source ? found : entries_.end();
}

const char* LanguageTable::translate(const char* text) const
{
    const auto found = find(text);
    if (found == entries_.end())
        return text;
    const char* result = found->second;
    xassert(strlen(result) > 0);
    return result;
}

void LanguageTable::enter(const TextPair& pair)
{
    // Labels such as "[+]" are never translated; "&" alone would lose the text.
    if (pair.first.empty() || pair.second.empty() || pair.first.front() == '[' || pair.second == "&")
        return;
    // A label that marks a summary field ('&') keeps the mark in every language.
    std::string stored = pair.second;
    if (pair.first.front() == '&' && stored.front() != '&')
        stored.insert(stored.begin(), '&');
    const char* text = texts_.emplace_back(std::move(stored)).c_str();

    auto position = std::lower_bound(entries_.begin(), entries_.end(), pair.first,
                                     [](const Entry& entry, const std::string& source) { return entry.first < source; });
    if (position != entries_.end() && position->first == pair.first)
        position->second = text;
    else
        entries_.emplace(position, pair.first, text);
}

void LanguageTable::serialize(Archive& ar)
{
    std::vector<TextPair> untranslated;
    std::vector<TextPair> translated;
    if (ar.isOutput()) {
        for (const Entry& entry : entries_) {
            if (!*entry.second && isUntranslatedSource(entry.first))
                untranslated.push_back({entry.first, ""});
            else
                translated.push_back({entry.first, entry.second});
        }
    }

    ar.serialize(codePage, "codePage", "Кодовая страница"_cp1251);
    ar.serialize(untranslated, "untranslated", "Непереведенные"_cp1251);
    ar.serialize(translated, "translated", "Словарь"_cp1251);

    if (ar.isOutput())
        return;
    const auto bySource = [](const TextPair& a, const TextPair& b) { return a.first < b.first; };
    std::stable_sort(untranslated.begin(), untranslated.end(), bySource);
    std::stable_sort(translated.begin(), translated.end(), bySource);
    texts_.clear();
    entries_.clear();
    // The untranslated list goes last: a text filled in there wins.
    for (const TextPair& pair : translated)
        enter(pair);
    for (const TextPair& pair : untranslated)
        enter(pair);
}

Dictionary& Dictionary::instance()
{
    static Dictionary dictionary;
    return dictionary;
}

Dictionary::Dictionary() : currentLanguage_(new LanguageTable)
{
    languages_.emplace_back(std::string(), currentLanguage_);
}

void Dictionary::setTranslationsDir(const char* dir)
{
    translationsDir_ = dir;
    const std::string pattern = translationsDir_ + "\\*.*";
    for (DirIterator entry(pattern.c_str()); entry; ++entry)
        if (!entry->isDirectory())
            languageList_ += "|" + entry->name;
}

void Dictionary::setLanguage(const char* name)
{
    auto position = std::lower_bound(languages_.begin(), languages_.end(), std::string_view(name),
                                     [](const auto& language, std::string_view text) { return language.first < text; });
    if (position == languages_.end() || position->first != name)
        position = languages_.emplace(position, name, ShareHandle<LanguageTable>());
    // A language without a file gets an empty table, so it is tried only once.
    if (!position->second)
        position->second = loadLanguage(name);
    currentLanguage_ = position->second;
}

namespace {

constexpr const char* unreadableCaption = "Перевод недоступен"_cp1251;
constexpr const char* unreadableText = "Не удалось прочитать файл перевода:"_cp1251;
constexpr const char* inRussianText = "Диалог продолжит работу на русском языке."_cp1251;
constexpr const char* sourceTexts[] = {unreadableCaption, unreadableText, inRussianText};

// Whether the file at path has not been reported in this run yet; it counts
// as reported from here on. By the file, not by the dictionary: every
// dictionary that reads a language (the program's, the one that asks about a
// damaged option file) would tell the player about the same file again.
bool firstReportOf(const std::string& path)
{
    static std::set<std::string> reported;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return reported.insert(error ? path : absolute.string()).second;
}

// In the reader's own words: the language that would translate it is the
// damaged one.
void reportDamagedLanguage(const XPrmSyntaxError& error)
{
    if (!firstReportOf(error.fileName))
        return;
    platform::MessageBoxRequest request;
    request.caption = "Damaged translation file";
    request.text = std::string(error.what()) + "\nThe texts stay in the source language.";
    request.icon = platform::MessageIcon::error;
    platform::showMessageBox(request);
}

// A player's problem, not the program's: the file and the system's reason,
// in the language shown so far, and that the texts stay in the source
// language. systemCode is errno.
void reportUnreadableLanguage(const std::string& path, int systemCode)
{
    if (!firstReportOf(path))
        return;
    const Dictionary& shown = Dictionary::instance();
    platform::MessageBoxRequest request;
    request.caption = shown.translate(unreadableCaption);
    request.text = std::string(shown.translate(unreadableText)) + "\n" + path + "\n" + systemReasonText(systemCode) +
                   "\n\n" + shown.translate(inRussianText);
    request.icon = platform::MessageIcon::error;
    request.owner = platform::MessageOwner::activeWindowPopup;
    platform::showMessageBox(request);
}

}  // namespace

std::span<const char* const> translationFileSourceTexts() { return sourceTexts; }

ShareHandle<LanguageTable> Dictionary::loadLanguage(const char* name) const
{
    ShareHandle<LanguageTable> table(new LanguageTable);
    const std::string path = translationsDir_ + "\\" + name;
    XPrmIArchive ar;
    const XPrmIArchive::OpenResult opened = ar.tryOpen(path.c_str());
    const int openError = errno;
    switch (opened) {
    case XPrmIArchive::OpenResult::opened:
        // A damaged language is no reason to end the program: it is told,
        // and the texts stay in the source language.
        ar.setSyntaxErrorsThrow(true);
        try {
            ar.openBlock("Dictionary", nullptr, typeName<Dictionary>());
            table->serialize(ar);
            ar.closeBlock("Dictionary");
        } catch (const XPrmSyntaxError& error) {
            table = ShareHandle<LanguageTable>(new LanguageTable);
            reportDamagedLanguage(error);
        }
        break;
    case XPrmIArchive::OpenResult::missing:
        reportUnreadableLanguage(path, openError);
        break;
    case XPrmIArchive::OpenResult::tooLarge:
        // The program goes on untranslated rather than ending over a language.
        reportUnreadableLanguage(path, EFBIG);
        break;
    }
    return table;
}

const char* Dictionary::translate(const char* text) const
{
    xassert(currentLanguage_);
    if (!currentLanguage_)
        return text;
    return currentLanguage_->translate(text);
}
