#pragma once
// The value types that travel as one value, or as a small block, through any
// archive: a string with its list of choices, a string that can be null, a
// float range and a view on a float kept within its range.

#include <optional>
#include <string>
#include <utility>

class Archive;

// A string value with the '|'-joined list of its allowed choices.
class ComboListString {
public:
    ComboListString() = default;
    ComboListString(const char* comboList, const char* value);
    // The index-th entry of the list, or the empty value when there is none;
    // such an index is kept as the unlisted position.
    ComboListString(const char* comboList, int index);

    // The zero-based position of the value in the list (whole entries only), or -1.
    int index() const;
    // A position the list does not hold, as a file may store one: it stands
    // for itself until a listed value is set. Nothing for a value from the list.
    const std::optional<int>& unlisted() const { return unlisted_; }
    void setUnlisted(std::optional<int> position) { unlisted_ = position; }
    // The position the value stands for: its place in the list, else the
    // unlisted position; nothing when it is neither.
    std::optional<int> position() const;

    const std::string& value() const { return value_; }
    std::string& value() { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }
    const std::string& comboList() const { return comboList_; }
    void setComboList(std::string comboList) { comboList_ = std::move(comboList); }

private:
    std::string value_;
    std::string comboList_;
    std::optional<int> unlisted_;
};

// A string that can be null.
class PrmString {
public:
    PrmString() = default;
    PrmString(const char* value) : value_(value ? value : ""), isNull_(value == nullptr) {}
    PrmString(std::string value) : value_(std::move(value)), isNull_(false) {}

    bool isNull() const { return isNull_; }
    // The text, or null for a null string.
    const char* c_str() const { return isNull_ ? nullptr : value_.c_str(); }
    const std::string& value() const { return value_; }
    void set(const char* value)
    {
        value_ = value ? value : "";
        isNull_ = value == nullptr;
    }

private:
    std::string value_;
    bool isNull_ = true;
};

// A float range; clamp keeps a value inside it, and turns NaN into the low end.
class Rangef {
public:
    Rangef() = default;
    Rangef(float min, float max) : min_(min), max_(max) {}

    float minimum() const { return min_; }
    float maximum() const { return max_; }
    void set(float min, float max)
    {
        min_ = min;
        max_ = max;
    }

    float clamp(float value) const { return !(value >= min_) ? min_ : value > max_ ? max_ : value; }

    void serialize(Archive& ar);

private:
    float min_ = 0.f;
    float max_ = 0.f;
};

// A view on a float that lives elsewhere, with its range and edit step. It
// travels as a plain float, clamped on the way out and on the way in.
class RangedWrapperf {
public:
    RangedWrapperf() = default;
    RangedWrapperf(float& value, float min, float max, float step = 0.f)
        : range_(min, max), step_(step), value_(&value)
    {
    }

    const Rangef& range() const { return range_; }
    float step() const { return step_; }
    float* value() const { return value_; }
    void clamp()
    {
        if (value_)
            *value_ = range_.clamp(*value_);
    }

    // A wrapper on no float passes nothing and yields false.
    bool serialize(Archive& ar, const char* name, const char* nameAlt);

private:
    Rangef range_;
    float step_ = 0.f;
    float* value_ = nullptr;
};
