#pragma once
// The class factory: a registry from a key to a creator of objects of a
// registered class derived from Base. Creators are static objects; the
// factory does not own them. Here it maps the type name of a value type to
// the custom value editor that edits it (TreeEditorFactory).
//
// Registration during static initialisation, in a source file:
//
//   REGISTER_CLASS_IN_FACTORY(TreeEditorFactory, typeName<GenericFileSelector>(), TreeFileSelector)
//
// or, for another key, a static Factory<Key, Base>::Creator<Derived> made
// with that key.

#include "Diagnostics/Assert.h"
#include "Platform/System/CodePage1251.h"
#include "Util/Serialization/TypeName.h"

#include <algorithm>
#include <string>
#include <vector>

template <class Key, class Base>
class Factory {
public:
    // Makes new objects of one class. Not deleted through this type: creators are static objects.
    class CreatorBase {
    public:
        // A new object; the caller owns it.
        virtual Base* create() const = 0;
        // The run-time type name of the class made.
        virtual const char* typeName() const = 0;

    protected:
        ~CreatorBase() = default;
    };

    template <class Derived>
    class Creator : public CreatorBase {
    public:
        Creator() = default;
        // Registers itself under key.
        explicit Creator(const Key& key) { Factory::instance().add(key, *this); }

        Base* create() const override { return new Derived; }
        const char* typeName() const override { return ::typeName<Derived>(); }
    };

    struct Entry {
        Key key;
        const CreatorBase* creator;
    };

    static Factory& instance()
    {
        static Factory factory;
        return factory;
    }

    // A second registration under the same key is reported and dropped.
    void add(const Key& key, const CreatorBase& creator)
    {
        const auto position = lowerBound(key);
        if (position != entries_.end() && position->key == key) {
            xassertText(false, std::string("0\n") + "Попытка повторной регистрации класса в "_cp1251 +
                                   ::typeName<Factory>());
            return;
        }
        entries_.insert(position, Entry{key, &creator});
    }

    // The entry registered under key, or null.
    const Entry* find(const Key& key) const
    {
        const auto position = lowerBound(key);
        return position != entries_.end() && position->key == key ? &*position : nullptr;
    }

    // A new object of the class registered under key, or null (reported unless silent).
    Base* create(const Key& key, bool silent = false) const
    {
        if (const Entry* entry = find(key))
            return entry->creator->create();
        xassertText(silent, std::string("silent && \"") + "Неопознанный идентификатор класса"_cp1251 + "\"");
        return nullptr;
    }

    // Sorted by key, ascending.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    Factory() = default;

    typename std::vector<Entry>::const_iterator lowerBound(const Key& key) const
    {
        return std::lower_bound(entries_.begin(), entries_.end(), key,
                                [](const Entry& entry, const Key& k) { return entry.key < k; });
    }

    std::vector<Entry> entries_;
};

// The value editor plug-ins, keyed by the type name of the value they edit.
class TreeEditor;
using TreeEditorFactory = Factory<std::string, TreeEditor>;

#define FACTORY_REGISTRATION_CONCAT_(a, b) a##b
#define FACTORY_REGISTRATION_NAME_(line) FACTORY_REGISTRATION_CONCAT_(factoryRegistration_, line)
// Registers Derived in FactoryType under key during static initialisation.
#define REGISTER_CLASS_IN_FACTORY(FactoryType, key, Derived) \
    static const FactoryType::Creator<Derived> FACTORY_REGISTRATION_NAME_(__LINE__)(key)
