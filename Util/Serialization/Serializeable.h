#pragma once
// A type-erased handle on any object that describes its fields: callers keep
// an object of any class and pass it as a block under its own key and label.

#include "Util/Serialization/Archive.h"
#include "Util/Serialization/ShareHandle.h"
#include "Util/Serialization/TypeName.h"

#include <concepts>
#include <type_traits>

// The shared part of a Serializeable: the object and how to serialize it.
class HolderImplBase : public ShareHandleBase {
public:
    ~HolderImplBase() override = default;
    virtual bool serialize(Archive& ar, const char* name, const char* nameAlt) = 0;
    virtual void* get() = 0;
    // As serialize, for a default-constructed object of the type; false
    // when the type has no default constructor.
    virtual bool serializeDefault(Archive& ar, const char* name, const char* nameAlt) const = 0;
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
    bool serializeDefault(Archive& ar, const char* name, const char* nameAlt) const override
    {
        if constexpr (std::default_initializable<T>) {
            T fresh{};
            HolderImpl<T>(fresh).serialize(ar, name, nameAlt);
            return true;
        } else {
            return false;
        }
    }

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
    // What serialize writes for a default-constructed object of the type.
    bool serializeDefault(Archive& ar) const { return holder_ ? holder_->serializeDefault(ar, name_, nameAlt_) : false; }

private:
    ShareHandle<HolderImplBase> holder_;
    const char* name_ = nullptr;
    const char* nameAlt_ = nullptr;
    const char* typeName_ = nullptr;
};
