#pragma once
// The registry of one enumeration: every value with its identifier (the name
// written to files) and its label (the Russian text the editor shows), and
// the '|'-joined lists of both that archives and combo boxes use.
//
// An enumeration is registered once, at global scope, in the header that
// declares it (or in the one source file that serializes it), in the order
// its values are listed to the user:
//
//   BEGIN_ENUM_DESCRIPTOR(UI_GameOptionTypes, "UI_GameOptionTypes")
//   REGISTER_ENUM(OPTION_LANGUAGE, "Язык"_cp1251)
//   REGISTER_ENUM(OPTION_SCREEN_SIZE, "Разрешение экрана"_cp1251)
//   END_ENUM_DESCRIPTOR(UI_GameOptionTypes)
//
// For an enumerator that needs a qualifier (scoped enumerations, enums in a
// class) REGISTER_ENUM_ENCLOSED(Scope, VALUE, label) registers Scope::VALUE
// under the identifier "VALUE". getEnumDescriptor<E>() then builds the
// descriptor on first use; a registered enumeration passes through
// ar.serialize like any other value.

#include <concepts>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

class EnumDescriptor {
public:
    explicit EnumDescriptor(const char* typeName) : typeName_(typeName) {}

    void add(int value, const char* identifier, const char* label);

    // The text of a value, or the empty text (reported) when it is not registered.
    const char* identifier(int value) const;
    const char* label(int value) const;
    // The value of a text, or 0 (reported unless the text is empty) when it is not registered.
    int valueByIdentifier(const char* identifier) const;
    int valueByLabel(const char* label) const;

    const std::string& comboList() const { return identifierComboList_; }
    const std::string& comboListAlt() const { return labelComboList_; }
    const std::vector<std::string>& identifiers() const { return identifiers_; }
    const std::vector<std::string>& labels() const { return labels_; }
    // valueByIdentifier(identifiers()[position]) and valueByLabel(labels()[position]),
    // kept beside the lists so that reading a value needs no search.
    int valueAtIdentifier(std::size_t position) const { return valueAtIdentifier_[position]; }
    int valueAtLabel(std::size_t position) const { return valueAtLabel_[position]; }
    const char* typeName() const { return typeName_.c_str(); }

private:
    std::map<int, std::string> identifierByValue_;
    std::map<int, std::string> labelByValue_;
    std::map<std::string, int> valueByIdentifier_;
    std::map<std::string, int> valueByLabel_;
    std::string identifierComboList_;
    std::string labelComboList_;
    std::vector<std::string> identifiers_;
    std::vector<std::string> labels_;
    std::vector<int> valueAtIdentifier_;
    std::vector<int> valueAtLabel_;
    std::string typeName_;
};

// Specialised by BEGIN_ENUM_DESCRIPTOR for every registered enumeration.
template <class Enum>
struct EnumDescriptorOf {};

template <class Enum>
concept RegisteredEnum = std::is_enum_v<Enum> && requires {
    { EnumDescriptorOf<Enum>::descriptor() } -> std::same_as<const EnumDescriptor&>;
};

template <RegisteredEnum Enum>
const EnumDescriptor& getEnumDescriptor()
{
    return EnumDescriptorOf<Enum>::descriptor();
}

#define BEGIN_ENUM_DESCRIPTOR(Enum, registrationName)                   \
    template <>                                                         \
    struct EnumDescriptorOf<Enum> {                                     \
        static const EnumDescriptor& descriptor()                       \
        {                                                               \
            static const EnumDescriptor built = [] {                    \
                EnumDescriptor enumDescriptor(registrationName);

#define REGISTER_ENUM(value, label) enumDescriptor.add(static_cast<int>(value), #value, label);
#define REGISTER_ENUM_ENCLOSED(scope, value, label) \
    enumDescriptor.add(static_cast<int>(scope::value), #value, label);

#define END_ENUM_DESCRIPTOR(Enum)  \
                return enumDescriptor; \
            }();                       \
            return built;              \
        }                              \
    };
