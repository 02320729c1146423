#pragma once
// The JSON libraries a C++ team picks for speed, on the content library:
// RapidJSON's writer and DOM reader, and simdjson's on-demand reader of the
// text RapidJSON wrote. The layout is cereal's without its blanks,
// {"library":{"Version":1,"records":[{...},...]}}, the enum as its number.

#include "tests/sample/SampleModel.h"

#include <rapidjson/stringbuffer.h>

#include <memory>
#include <string>

// Appends library to text as JSON.
void writeRapidJson(const SampleLibrary& library, rapidjson::StringBuffer& text);

// Parses text into a document and reads library from it; ends the program
// when the text is not what writeRapidJson writes.
void readRapidJson(const std::string& text, SampleLibrary& library);

// simdjson's on-demand reader. The parser keeps its buffers from one text to
// the next, as simdjson advises.
class SimdjsonReader {
public:
    SimdjsonReader();
    ~SimdjsonReader();

    // The kernel simdjson picked for this processor ("haswell", ...).
    static const char* implementation();
    // simdjson reads a few bytes past the text: the text with room for them,
    // which read takes in place.
    static std::string padded(std::string text);
    // Reads library from a padded text; ends the program on an error.
    void read(const std::string& paddedText, SampleLibrary& library);

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};
