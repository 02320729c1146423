#pragma once
// A syntax error of a parameter text, for the loads that can recover from a
// damaged file (XPrmIArchive::setSyntaxErrorsThrow): the file, the line and
// the reader's own description, with the file and the line (what()) and
// without them (reason).

#include <stdexcept>
#include <string>

struct XPrmSyntaxError : std::runtime_error {
    XPrmSyntaxError(std::string file, int lineNumber, std::string what, const std::string& message)
        : std::runtime_error(message), fileName(std::move(file)), line(lineNumber), reason(std::move(what))
    {
    }

    std::string fileName;
    int line;
    std::string reason;
};
