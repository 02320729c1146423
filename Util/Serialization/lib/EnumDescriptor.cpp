// Registering an enumeration's values and looking them up by value, identifier
// or label. A text registered again stands for its newest value everywhere.
#include "Util/Serialization/EnumDescriptor.h"

#include "Diagnostics/Assert.h"

void EnumDescriptor::add(int value, const char* identifier, const char* label)
{
    if (!label)
        label = "";
    const bool identifierAgain = valueByIdentifier_.count(identifier) != 0;
    const bool labelAgain = valueByLabel_.count(label) != 0;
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
    // A text registered again now stands for the new value at every place.
    valueAtIdentifier_.push_back(value);
    valueAtLabel_.push_back(value);
    for (std::size_t i = 0; (identifierAgain || labelAgain) && i + 1 < identifiers_.size(); ++i) {
        if (identifierAgain && identifiers_[i] == identifier)
            valueAtIdentifier_[i] = value;
        if (labelAgain && labels_[i] == label)
            valueAtLabel_[i] = value;
    }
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
