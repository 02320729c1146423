#pragma once
// The rules Archive::serialize chooses among by the kind of the value: the
// values an archive passes itself, registered enumerations, byte blocks,
// vectors, pairs, polymorphic pointers, values that pass themselves and
// classes that describe their fields.

#include "Diagnostics/Assert.h"
#include "Diagnostics/ErrorHandler.h"
#include "Platform/System/CodePage1251.h"
#include "Util/Serialization/Archive.h"
#include "Util/Serialization/EnumDescriptor.h"
#include "Util/Serialization/TypeName.h"
#include "Util/Serialization/ValueWrappers.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace serialization {

template <class T>
concept ProcessValueType =
    std::same_as<T, ComboListString> || std::same_as<T, PrmString> || std::same_as<T, std::string> ||
    std::same_as<T, double> || std::same_as<T, float> || std::same_as<T, unsigned long> ||
    std::same_as<T, unsigned int> || std::same_as<T, unsigned short> || std::same_as<T, unsigned char> ||
    std::same_as<T, long> || std::same_as<T, int> || std::same_as<T, short> || std::same_as<T, signed char> ||
    std::same_as<T, char> || std::same_as<T, bool>;

// A value with its own rule under its key and label (RangedWrapperf, Serializeable).
template <class T>
concept PassesItself = requires(T& value, Archive& ar, const char* text) {
    { value.serialize(ar, text, text) } -> std::convertible_to<bool>;
};

// A class that describes its fields; it travels as a block.
template <class T>
concept DescribesFields = std::is_class_v<T> && requires(T& value, Archive& ar) { value.serialize(ar); };

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsUniquePointer : std::false_type {};
template <class T>
struct IsUniquePointer<std::unique_ptr<T>> : std::true_type {};

template <class T>
inline constexpr bool unsupported = false;

// Defined in PolymorphicPointer.h.
template <class Base>
bool serializePointer(Archive& ar, std::unique_ptr<Base>& pointer, const char* name, const char* nameAlt);

// The last number given to an element type of a container.
inline int lastContainerTypeKey = 0;

// The key of an element type: "1", "2", ... in the order of first use.
template <class T>
const char* containerTypeKey()
{
    static const std::string key = std::to_string(++lastContainerTypeKey);
    return key.c_str();
}

// The ComboListString handed to processEnum. The rule runs for every enum
// value of a file, so the choice list is copied only when another list
// comes, and the strings keep their memory from value to value.
inline const ComboListString& enumChoice(const std::string& list, const char* value)
{
    thread_local ComboListString choice;
    if (choice.comboList() != list)
        choice.setComboList(list);
    if (*value)
        choice.value().assign(value);
    else
        choice.value().clear();  // a reader's empty text, once for every value read
    return choice;
}

// An enumeration value through its list position: identifiers in text files, labels in the editor.
inline bool serializeEnum(Archive& ar, const EnumDescriptor& descriptor, int& value, const char* name,
                          const char* nameAlt)
{
    const bool labels = ar.useEnumLabels();
    const std::string& list = labels ? descriptor.comboListAlt() : descriptor.comboList();
    if (ar.isOutput()) {
        const char* text = labels ? descriptor.label(value) : descriptor.identifier(value);
        if (!labels && !*text)
            diagnostics::fatalExit("Unable to write bad/unregistered enum value!", 1, -1);
        ar.processEnum(enumChoice(list, text), name, nameAlt);
        return true;
    }
    const int result = ar.processEnum(enumChoice(list, ""), name, nameAlt);
    if (result == -1)
        return false;
    const std::vector<std::string>& strings = labels ? descriptor.labels() : descriptor.identifiers();
    const bool inList = result >= 0 && result < static_cast<int>(strings.size());
    xassertText(inList, std::string("result >= 0 && result < strings.size() && \"") +
                            "Неверный индекс значения Enum-а!"_cp1251 + "\"");
    if (!inList)
        return false;
    value = labels ? descriptor.valueAtLabel(static_cast<std::size_t>(result))
                   : descriptor.valueAtIdentifier(static_cast<std::size_t>(result));
    return true;
}

template <class T, class Allocator>
bool serializeVector(Archive& ar, std::vector<T, Allocator>& vector, const char* name, const char* nameAlt)
{
    // vector<bool> hands out proxies; its elements pass through a bool.
    auto element = [&ar](auto&& item) {
        if constexpr (std::same_as<T, bool>) {
            bool flag = item;
            ar.serialize(flag, "@", "@");
            item = flag;
        } else {
            ar.serialize(item, "@", "@");
        }
    };

    int size = static_cast<int>(vector.size());
    const bool result = ar.openContainer(name, nameAlt, typeName<std::vector<T, Allocator>>(), size, false);
    if (ar.needDefaultArchive()) {
        ShareHandle<Archive> defaultArchive = ar.openDefaultArchive();
        if (defaultArchive) {
            T defaultElement{};
            defaultArchive->serialize(defaultElement, "default", "[+]");
        }
        ar.closeDefaultArchive(std::move(defaultArchive), nullptr, nullptr);
    }
    ar.setTypeKey(containerTypeKey<T>());
    if (ar.isOutput()) {
        for (auto&& item : vector)
            element(item);
    } else if (size >= 0) {
        if (size == static_cast<int>(vector.size())) {
            for (auto&& item : vector)
                element(item);
        } else if constexpr (std::same_as<T, bool>) {
            // Another count means other elements: start them from their defaults.
            vector.assign(static_cast<std::size_t>(size), false);
            for (auto&& item : vector)
                element(item);
        } else {
            // Another count means other elements: each starts from its
            // default just before it is read, while its memory is at hand.
            vector.clear();
            vector.reserve(static_cast<std::size_t>(size));
            // The capacity keeps every element in its place.
            for (int i = 0; i < size; ++i)
                element(vector.emplace_back());
        }
    }
    ar.closeContainer(name);
    return result;
}

}  // namespace serialization

// The rules by kind of value, in the order they are tried.
template <class T>
bool Archive::passValue(T& value, const char* name, const char* nameAlt)
{
    if constexpr (serialization::ProcessValueType<T>) {
        return processValue(value, name, nameAlt);
    } else if constexpr (RegisteredEnum<T>) {
        int number = static_cast<int>(value);
        const bool result = serialization::serializeEnum(*this, getEnumDescriptor<T>(), number, name, nameAlt);
        if (result)
            value = static_cast<T>(number);
        return result;
    } else if constexpr (std::same_as<T, XBuffer>) {
        return processBinary(value, name, nameAlt);
    } else if constexpr (serialization::IsVector<T>::value) {
        return serialization::serializeVector(*this, value, name, nameAlt);
    } else if constexpr (serialization::IsPair<T>::value) {
        const bool result = openBlock(name, nameAlt, typeName<T>());
        serialize(value.first, "first", "first");
        serialize(value.second, "second", "second");
        closeBlock(name);
        return result;
    } else if constexpr (serialization::IsUniquePointer<T>::value) {
        // The class lists and the rule are in PolymorphicPointer.h, which the caller includes.
        return serialization::serializePointer(*this, value, name, nameAlt);
    } else if constexpr (serialization::PassesItself<T>) {
        return static_cast<bool>(value.serialize(*this, name, nameAlt));
    } else if constexpr (serialization::DescribesFields<T>) {
        const bool result = openBlock(name, nameAlt, typeName<T>());
        value.serialize(*this);
        closeBlock(name);
        return result;
    } else {
        static_assert(serialization::unsupported<T>, "this type has no serialize and no rule of its own");
        return false;
    }
}
