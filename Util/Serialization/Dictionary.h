#pragma once
// The translation dictionary. Every text the program shows is a Russian
// source text (code page 1251); translate gives the current language's text
// for it, or the very pointer it was given when the language has none. A
// language is one file in the translations folder, named after it, read on
// its first use and kept for the rest of the run.
//
//   Dictionary::instance().setTranslationsDir("Scripts\\Engine\\Translations");
//   Dictionary::instance().setLanguage("English");
//   button.setText(translated("Сохранить"_cp1251));  // the same as Dictionary::instance().translate

#include "Util/Serialization/Serialization.h"

#include <list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One language: source texts and their translations.
class LanguageTable : public ShareHandleBase {
public:
    LanguageTable() = default;
    // The entries point into texts_: a copy would point into the original.
    LanguageTable(const LanguageTable&) = delete;
    LanguageTable& operator=(const LanguageTable&) = delete;

    // The translation, or text itself (the same pointer) when there is none.
    // A translation lives as long as the table.
    const char* translate(const char* text) const;

    // Writing splits the table into the translated and the untranslated list;
    // reading enters both lists into a fresh table, the untranslated last.
    void serialize(Archive& ar);

    std::size_t size() const { return entries_.size(); }

    // Kept for the users of the language; translation converts nothing.
    unsigned int codePage = 1251;

private:
    // One (source, translation) pair of a language file.
    struct TextPair {
        std::string first;
        std::string second;
        void serialize(Archive& ar);
    };
    using Entry = std::pair<std::string, const char*>;

    void enter(const TextPair& pair);
    std::vector<Entry>::const_iterator find(std::string_view source) const;

    // A list, so that the pointers handed out by translate never move.
    std::list<std::string> texts_;
    // Sorted by source text, byte by byte; one entry per source text.
    std::vector<Entry> entries_;
};

class Dictionary {
public:
    // The process's dictionary, built on first use.
    static Dictionary& instance();

    // Starts with the empty-named language, in which every text stays itself.
    Dictionary();

    // Remembers the folder of the language files and lists the files in it.
    void setTranslationsDir(const char* dir);
    const std::string& translationsDir() const { return translationsDir_; }
    // Makes a language current, reading its file the first time it is asked
    // for. A file that is missing, cannot be read or is damaged gives an
    // empty language, in which the texts stay in the source language; a box
    // names the file, once a run for each file, whichever dictionary reads it.
    void setLanguage(const char* name);
    const char* translate(const char* text) const;

    // The names of the files found in the translations folder, each after a '|'.
    const std::string& languageList() const { return languageList_; }
    const LanguageTable& currentLanguage() const { return *currentLanguage_; }

private:
    ShareHandle<LanguageTable> loadLanguage(const char* name) const;

    // Sorted by name, byte by byte.
    std::vector<std::pair<std::string, ShareHandle<LanguageTable>>> languages_;
    std::string languageList_;
    ShareHandle<LanguageTable> currentLanguage_;
    std::string translationsDir_;
};

// The translation of text in the current language, or text itself.
inline const char* translated(const char* text) { return Dictionary::instance().translate(text); }
inline std::string translated(const std::string& text) { return translated(text.c_str()); }

// Every Russian source text of the report of a language file that cannot be
// read, for the translations.
std::span<const char* const> translationFileSourceTexts();
