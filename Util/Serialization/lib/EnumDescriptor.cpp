#include "Util/Serialization/EnumDescriptor.h"

#include "Diagnostics/Assert.h"

void EnumDescriptor::add(int value, const char* identifier, const char* label)
{
    if (!label)
        label = "";
    identifierByValue_[value] = identifier;
    labelByValue_[value] = label;
    valueByIdentifier_[identifier] = value;
    valueByLabel_[label] = value;
    if (!identifierComboList_.empty()) {
        identifierComboList_ += '|';
        labelComboList_ += '|';
    }
    identifierComboList_ += identifier;
    labelComboList_ += label;
    identifiers_.push_back(identifier);
    labels_.push_back(label);
}

const char* EnumDescriptor::identifier(int value) const
{
    const auto found = identifierByValue_.find(value);
    if (found == identifierByValue_.end()) {
        xassert(0 && "Unregistered enum key");
        return "";
    }
    return found->second.c_str();
}

const char* EnumDescriptor::label(int value) const
{
    const auto found = labelByValue_.find(value);
    if (found == labelByValue_.end()) {
        xassert(0 && "Unregistered enum key");
        return "";
    }
    return found->second.c_str();
}

int EnumDescriptor::valueByIdentifier(const char* name) const
{
    if (!name)
        return 0;
    const auto found = valueByIdentifier_.find(name);
    if (found != valueByIdentifier_.end())
        return found->second;
    xassertText(!*name, "!strlen(name) && \"Unknown enum identificator will be ignored: \"\n" + typeName_ + "::" + name);
    return 0;
}

int EnumDescriptor::valueByLabel(const char* nameAlt) const
{
    if (!nameAlt)
        return 0;
    const auto found = valueByLabel_.find(nameAlt);
    if (found != valueByLabel_.end())
        return found->second;
    xassertText(!*nameAlt,
                "!strlen(nameAlt) && \"Unknown enum identificator will be ignored: \"\n" + typeName_ + "::" + nameAlt);
    return 0;
}
