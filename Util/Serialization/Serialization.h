#pragma once
// The archive protocol: every persistent type describes itself once, in one
// member serialize(Archive&), and the same description writes and reads the
// text parameter files and builds and reads back the editor's trees.

#include "Diagnostics/Assert.h"

#include <string>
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
};
