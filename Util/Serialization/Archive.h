#pragma once
// The abstract archive, the interface every reader, writer and edit tree
// builder implements, and the base that routes every number type to one
// template of the derived archive.

#include "Diagnostics/Assert.h"
#include "Util/Serialization/ShareHandle.h"

#include <string>
#include <vector>

class ComboListString;
class PrmString;
class XBuffer;

// The abstract archive. The order of the operations is part of the interface.
// name is the key written to files ("@" for elements of containers), nameAlt
// the label the editor shows; either may be null. typeName names the type of
// a structured value.
class Archive : public ShareHandleBase {
public:
    ~Archive() override = default;

    // Passes any serializable value under its key and label; the result
    // tells whether the value was there (writers: always true). The rules
    // are in SerializationRules.h.
    template <class T>
    bool serialize(T& value, const char* name, const char* nameAlt)
    {
        return passValue(value, name, nameAlt);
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
    // A float that must lie within [min, max]: an archive that lets a player
    // type it keeps the range with it; others pass the plain float.
    virtual bool processRangedValue(float& value, float /*min*/, float /*max*/, const char* name, const char* nameAlt)
    {
        return processValue(value, name, nameAlt);
    }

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

private:
    // The rules by kind of value; defined in SerializationRules.h, after the
    // value types they know.
    template <class T>
    bool passValue(T& value, const char* name, const char* nameAlt);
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
