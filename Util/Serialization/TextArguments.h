#pragma once
// Messages with marks for the values they name: "%1" is the first value,
// "%2" the second. A translation may put the marks in another order.

#include <initializer_list>
#include <string>
#include <string_view>

// text with each %N replaced by the N-th of values, in one pass, so a value
// that itself holds a mark stays as it is; a mark without a value stays too.
inline std::string withArguments(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool mark = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const std::size_t number = mark ? static_cast<std::size_t>(text[i + 1] - '1') : values.size();
        if (number < values.size()) {
            result += values.begin()[number];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
