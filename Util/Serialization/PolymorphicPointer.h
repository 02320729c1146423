#pragma once
// Polymorphic pointers: a std::unique_ptr<Base> whose Base has a virtual
// serialize(Archive&) passes through ar.serialize once the classes that may
// stand behind it are registered, in the order the editor lists them:
//
//   REGISTER_POLYMORPHIC_CLASS(Shape, Circle, "Круг"_cp1251)
//
// The class name (here "Circle") is what text files hold, the label what
// the editor shows. Writing passes the object's class name and label and
// then its fields; edit archives also get one default object of every class
// as the templates of the "create" menu. Reading makes an object of the
// class found unless the pointer already holds one, then reads its fields;
// a pointer whose key is absent or which was stored as null stays as it is,
// except in an edit tree, where a node without a class makes the pointer null
// (a missing node still leaves it as it is).

#include "Util/Serialization/Serialization.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

template <class Base>
class PolymorphicClasses {
public:
    static PolymorphicClasses& instance()
    {
        static PolymorphicClasses classes;
        return classes;
    }

    template <class Derived>
    void add(const char* name, const char* label)
    {
        entries_.push_back({&typeid(Derived), name, label, ::typeName<Derived>(), [] { return static_cast<Base*>(new Derived); }});
        for (std::string* list : {&names_, &labels_})
            if (!list->empty())
                *list += '|';
        names_ += name;
        labels_ += label;
    }

    int size() const { return static_cast<int>(entries_.size()); }
    // The position of the object's class, or -1 when it is not registered.
    int indexOf(const Base& object) const
    {
        for (int i = 0; i < size(); ++i)
            if (*entries_[i].type == typeid(object))
                return i;
        return -1;
    }
    const char* name(int index) const { return entries_[index].name.c_str(); }
    const char* label(int index) const { return entries_[index].label.c_str(); }
    const char* typeName(int index) const { return entries_[index].typeName; }
    Base* create(int index) const { return entries_[index].create(); }
    const std::string& names() const { return names_; }
    const std::string& labels() const { return labels_; }

private:
    struct Entry {
        const std::type_info* type;
        std::string name;
        std::string label;
        const char* typeName;
        Base* (*create)();
    };
    std::vector<Entry> entries_;
    std::string names_;
    std::string labels_;
};

#define POLYMORPHIC_REGISTRATION_CONCAT_(a, b) a##b
#define POLYMORPHIC_REGISTRATION_NAME_(line) POLYMORPHIC_REGISTRATION_CONCAT_(polymorphicRegistration_, line)
#define REGISTER_POLYMORPHIC_CLASS(Base, Derived, label)                                       \
    static const bool POLYMORPHIC_REGISTRATION_NAME_(__LINE__) =                                \
        (PolymorphicClasses<Base>::instance().template add<Derived>(#Derived, label), true)

namespace serialization {

template <class Base>
concept PolymorphicBase = std::is_polymorphic_v<Base> && DescribesFields<Base>;

template <class Base>
bool serializePointer(Archive& ar, std::unique_ptr<Base>& pointer, const char* name, const char* nameAlt)
{
    static_assert(PolymorphicBase<Base>, "a pointer's base needs a virtual serialize(Archive&)");
    const PolymorphicClasses<Base>& classes = PolymorphicClasses<Base>::instance();
    if (ar.isOutput()) {
        int index = pointer ? classes.indexOf(*pointer) : -1;
        xassert((!pointer || index >= 0) && "Unregistered class behind a pointer is written as null");
        ar.openPointer(name, nameAlt, typeName<Base>(), nullptr, index >= 0 ? classes.name(index) : nullptr,
                       index >= 0 ? classes.label(index) : nullptr);
        if (ar.needDefaultArchive()) {
            for (int i = 0; i < classes.size(); ++i) {
                ShareHandle<Archive> defaultArchive = ar.openDefaultArchive();
                if (defaultArchive) {
                    const std::unique_ptr<Base> object(classes.create(i));
                    defaultArchive->openBlock(classes.name(i), classes.label(i), classes.typeName(i));
                    object->serialize(*defaultArchive);
                    defaultArchive->closeBlock(classes.name(i));
                }
                ar.closeDefaultArchive(std::move(defaultArchive), classes.name(i), classes.label(i));
            }
        }
        if (index >= 0)
            pointer->serialize(ar);
        ar.closePointer(name, 0, index >= 0 ? 1 : 0);
        return true;
    }
    const int index =
        ar.openPointer(name, nameAlt, typeName<Base>(), nullptr, classes.names().c_str(), classes.labels().c_str());
    const bool found = index >= 0 && index < classes.size();
    if (found) {
        if (!pointer || classes.indexOf(*pointer) != index)
            pointer.reset(classes.create(index));
        pointer->serialize(ar);
    } else if (index == -1 && ar.isEdit()) {
        // -1 stands for an empty pointer node (the editor cleared the pointer)
        // and for a missing one alike. A nameless block answers whether its
        // enclosing item, here the pointer node, is in the tree.
        const bool nodeFound = ar.openBlock(nullptr, nullptr, nullptr);
        ar.closeBlock(nullptr);
        if (nodeFound)
            pointer.reset();
    }
    ar.closePointer(name, found ? 1 : 0, 0);
    return found;
}

}  // namespace serialization
