#pragma once
// The archive protocol: every persistent type describes itself once, in one
// member serialize(Archive&), and the same description writes and reads the
// text parameter files and builds and reads back the editor's trees.
//
// A type writes its description as one member, naming each field with its
// key and its label:
//
//   void GameOptions::Option::serialize(Archive& ar)
//   {
//       ar.serialize(type_, "type", "Тип"_cp1251);
//       ar.serialize(number_, "number", "Значение"_cp1251);
//   }
//
// Archive::serialize(value, name, nameAlt) chooses the rule by the kind of
// the value (see its definition below): the fifteen processValue types,
// classes with serialize(Archive&), values that pass themselves with
// serialize(Archive&, name, nameAlt), std::pair, std::vector, registered
// enumerations (EnumDescriptor.h), XBuffer, and polymorphic pointers held in
// std::unique_ptr (PolymorphicPointer.h).

#include "Diagnostics/Assert.h"
#include "Diagnostics/ErrorHandler.h"
#include "Platform/CodePage1251.h"
#include "Platform/Memory.h"
#include "Util/Serialization/EnumDescriptor.h"
#include "Util/Serialization/TypeName.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class XBuffer;

// An intrusive reference count; not atomic, everything runs on one thread.
class ShareHandleBase {
public:
    ShareHandleBase() = default;
    ShareHandleBase(const ShareHandleBase&) : references_(0) {}
    ShareHandleBase& operator=(const ShareHandleBase&) { return *this; }
    virtual ~ShareHandleBase() = default;

    void addReference() { ++references_; }
    // Returns true when the last reference went.
    bool releaseReference() { return --references_ == 0; }
    int references() const { return references_; }

private:
    int references_ = 0;
};

// The owning pointer over a ShareHandleBase: the last handle deletes the object.
template <class T>
class ShareHandle {
public:
    ShareHandle() = default;
    ShareHandle(T* object) : object_(object) { acquire(); }
    ShareHandle(const ShareHandle& other) : object_(other.object_) { acquire(); }
    template <class U>
    ShareHandle(const ShareHandle<U>& other) : object_(other.get()) { acquire(); }
    ShareHandle(ShareHandle&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~ShareHandle() { release(); }

    ShareHandle& operator=(ShareHandle other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    void acquire()
    {
        if (object_)
            object_->addReference();
    }
    void release()
    {
        if (object_ && object_->releaseReference())
            delete object_;
        object_ = nullptr;
    }

    T* object_ = nullptr;
};

// A string value with the '|'-joined list of its allowed choices.
class ComboListString {
public:
    ComboListString() = default;
    ComboListString(const char* comboList, const char* value);
    // The index-th entry of the list, or the empty value when there is none.
    ComboListString(const char* comboList, int index);

    // The zero-based position of the value in the list (whole entries only), or -1.
    int index() const;

    const std::string& value() const { return value_; }
    std::string& value() { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }
    const std::string& comboList() const { return comboList_; }
    void setComboList(std::string comboList) { comboList_ = std::move(comboList); }

private:
    std::string value_;
    std::string comboList_;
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

// The abstract archive. The order of the operations is part of the interface.
// name is the key written to files ("@" for elements of containers), nameAlt
// the label the editor shows; either may be null. typeName names the type of
// a structured value.
class Archive : public ShareHandleBase {
public:
    ~Archive() override = default;

    // Passes any serializable value under its key and label; the result
    // tells whether the value was there (writers: always true). Always
    // inline, so that a literal name is known where it is passed.
    template <class T>
    [[gnu::always_inline]] bool serialize(T& value, const char* name, const char* nameAlt)
    {
        noteLiteralName(name);
        const bool result = passValue(value, name, nameAlt);
        forgetLiteralName();
        return result;
    }

    virtual bool close() { return true; }
    virtual void setVersion(int /*version*/) {}
    virtual void openGroup(const char* /*name*/, const char* /*nameAlt*/) {}
    virtual void closeGroup() {}
    virtual bool isText() const { return false; }
    virtual bool isOutput() const { return false; }
    virtual bool isEdit() const { return false; }
    virtual void skipValue(int /*depth*/) {}
    virtual bool openBlock(const char* name, const char* nameAlt, const char* typeName) = 0;
    virtual void closeBlock(const char* name) = 0;
    virtual bool hasBaseClass(const char* /*typeName*/) const { return false; }
    virtual bool useEnumLabels() const { return false; }

    virtual bool processValue(ComboListString& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(PrmString& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(std::string& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(double& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(float& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(unsigned long& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(unsigned int& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(unsigned short& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(unsigned char& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(long& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(int& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(short& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(signed char& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(char& value, const char* name, const char* nameAlt) = 0;
    virtual bool processValue(bool& value, const char* name, const char* nameAlt) = 0;

    // The position of the value in its list (input), or -1.
    virtual int processEnum(const ComboListString& value, const char* name, const char* nameAlt) = 0;
    virtual std::vector<int> processBitFlags(const std::vector<int>& indices, const std::vector<std::string>& names,
                                             const std::vector<std::string>& labels, const char* name,
                                             const char* nameAlt) = 0;
    virtual bool processBinary(XBuffer& /*buffer*/, const char* /*name*/, const char* /*nameAlt*/) { return false; }

    // size: the element count written, or read (-1 when the container is not there).
    virtual bool openContainer(const char* name, const char* nameAlt, const char* typeName, int& size,
                               bool fixedSize) = 0;
    virtual void closeContainer(const char* name) = 0;
    virtual bool lacksBaseClass(const char* /*typeName*/) const { return false; }
    virtual bool needDefaultArchive() const = 0;

    // Output: classText and classLabel name the object's class (null for a
    // null pointer); result -1. Input: they are the '|' lists of the
    // registered classes; the result is the index of the class found, -1 for
    // a null pointer or a missing key, -2 for an unknown class.
    virtual int openPointer(const char* name, const char* nameAlt, const char* baseTypeName, const char* fourthText,
                            const char* classText, const char* classLabel) = 0;
    // The markers are non-zero when an object block was opened.
    virtual void closePointer(const char* name, int readerMarker, int writerMarker) = 0;

    // Only archives whose needDefaultArchive() is true have a default archive.
    virtual ShareHandle<Archive> openDefaultArchive()
    {
        xassert(0 && "Override this function before returning true in openContainer!");
        return {};
    }
    virtual void closeDefaultArchive(ShareHandle<Archive> archive, const char* /*pointerTypeName*/,
                                     const char* /*pointerLabel*/)
    {
        xassert(0 && "Override this function before returning true in openContainer!");
        archive = {};
    }
    virtual void setTypeKey(const char* /*key*/) {}

protected:
    // The name of the value serialize is passing, with its length, when the
    // compiler knew both as it built the call: a literal identifier of up to
    // longestLiteralName bytes (letters, digits and '_', not beginning with a
    // digit), whose bytes cannot change. Null otherwise, and once the value
    // is passed. A text reader compares it to a key without counting it.
    struct LiteralName {
        const char* name = nullptr;
        std::size_t length = 0;
    };
    static constexpr std::size_t longestLiteralName = 12;
    LiteralName literalName_;

private:
    // The rules by kind of value; defined below, after the value types it knows.
    template <class T>
    bool passValue(T& value, const char* name, const char* nameAlt);

#if defined(__GNUC__) && !defined(__clang__)
    // GCC works out a literal's length as it compiles, and the unrolled test
    // below with it; for any other name __builtin_constant_p is false and
    // nothing is computed.
    static constexpr bool isIdentifierByte(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    [[gnu::always_inline]] static bool isShortIdentifier(const char* name, std::size_t length)
    {
        bool identifier = length > 0 && length <= longestLiteralName && !(name[0] >= '0' && name[0] <= '9');
#pragma GCC unroll 12
        for (std::size_t i = 0; i < longestLiteralName; ++i)
            if (i < length)
                identifier = identifier && isIdentifierByte(name[i]);
        return identifier;
    }
    [[gnu::always_inline]] void noteLiteralName(const char* name)
    {
        if (name && __builtin_constant_p(__builtin_strlen(name)) && isShortIdentifier(name, __builtin_strlen(name)))
            literalName_ = {name, __builtin_strlen(name)};
        else
            literalName_.name = nullptr;
    }
    void forgetLiteralName() { literalName_.name = nullptr; }
#else
    void noteLiteralName(const char*) {}
    void forgetLiteralName() {}
#endif
};

// An archive that treats every number type alike: each number overload goes
// to the derived archive's template processNumber(value, name, nameAlt).
template <class Derived>
class NumberArchive : public Archive {
public:
    using Archive::processValue;
    bool processValue(double& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(float& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(unsigned long& value, const char* name, const char* nameAlt) override
    {
        return number(value, name, nameAlt);
    }
    bool processValue(unsigned int& value, const char* name, const char* nameAlt) override
    {
        return number(value, name, nameAlt);
    }
    bool processValue(unsigned short& value, const char* name, const char* nameAlt) override
    {
        return number(value, name, nameAlt);
    }
    bool processValue(unsigned char& value, const char* name, const char* nameAlt) override
    {
        return number(value, name, nameAlt);
    }
    bool processValue(long& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(int& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(short& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }
    bool processValue(signed char& value, const char* name, const char* nameAlt) override
    {
        return number(value, name, nameAlt);
    }
    bool processValue(char& value, const char* name, const char* nameAlt) override { return number(value, name, nameAlt); }

private:
    template <class Number>
    bool number(Number& value, const char* name, const char* nameAlt)
    {
        return static_cast<Derived&>(*this).processNumber(value, name, nameAlt);
    }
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

    void serialize(Archive& ar)
    {
        ar.serialize(min_, "min_", "Минимум"_cp1251);
        ar.serialize(max_, "max_", "Максимум"_cp1251);
    }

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

// The shared part of a Serializeable: the object and how to serialize it.
class HolderImplBase : public ShareHandleBase {
public:
    ~HolderImplBase() override = default;
    virtual bool serialize(Archive& ar, const char* name, const char* nameAlt) = 0;
    virtual void* get() = 0;
};

template <class T>
class HolderImpl : public HolderImplBase {
public:
    explicit HolderImpl(T& object) : object_(&object) {}

    bool serialize(Archive& ar, const char* name, const char* nameAlt) override
    {
        const bool result = ar.openBlock(name, nameAlt, typeName<T>());
        object_->serialize(ar);
        ar.closeBlock(name);
        return result;
    }
    void* get() override { return object_; }

private:
    T* object_;
};

// A type-erased handle on an object (not owned) together with its
// serialize, its key, label and type name. Copies share the holder.
class Serializeable {
public:
    Serializeable() = default;
    template <class T>
        requires(!std::same_as<std::remove_cv_t<T>, Serializeable>)
    explicit Serializeable(T& object, const char* name = "", const char* nameAlt = "")
        : holder_(new HolderImpl<T>(object)), name_(name), nameAlt_(nameAlt), typeName_(::typeName<T>())
    {
    }

    bool isValid() const { return static_cast<bool>(holder_); }
    const char* name() const { return name_; }
    const char* nameAlt() const { return nameAlt_; }
    const char* typeName() const { return typeName_; }
    void* get() const { return holder_ ? holder_->get() : nullptr; }

    // The object as a block under its own key and label.
    bool serialize(Archive& ar) const { return serialize(ar, name_, nameAlt_); }
    bool serialize(Archive& ar, const char* name, const char* nameAlt) const
    {
        return holder_ ? holder_->serialize(ar, name, nameAlt) : false;
    }

private:
    ShareHandle<HolderImplBase> holder_;
    const char* name_ = nullptr;
    const char* nameAlt_ = nullptr;
    const char* typeName_ = nullptr;
};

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
    if (labels) {
        xassertText(inList, std::string("result >= 0 && result < strings.size() && \"") +
                                "Неверный индекс значения Enum-а!"_cp1251 + "\"");
    } else {
        xassertText(inList, std::string("result >= 0 && result < strings.size() && \"") +
                                "Неверный индекс значения Enum-а!"_cp1251 + "\"");
    }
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
            if (vector.capacity() < static_cast<std::size_t>(size)) {
                // A large container read anew fills its fresh memory from
                // end to end, as a large text does.
                vector.reserve(static_cast<std::size_t>(size));
                platform::adviseLargeBuffer(vector.data(), vector.capacity() * sizeof(T));
            }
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
