#pragma once
// The polymorphic base types met in edit trees and, for each, the classes a
// pointer of that base may hold, with a template tree of a default object of
// each class. EditOArchive fills it while writing pointers; the attribute
// editor reads it to offer and create pointees.

#include "Util/Serialization/TreeInterface.h"

#include <string>
#include <vector>

class ClassRegistry {
public:
    struct DerivedClass {
        std::string name;
        std::string label;
        TreeNode::Handle node;
    };

    bool isRegistered(const char* baseTypeName) const;
    // Creates the entry if missing and empties its class list.
    void registerBase(const char* baseTypeName);
    // Appends a class with a deep copy of node (replacing the record of a
    // class of the same name, since every write registers the classes again)
    // and returns the copy.
    TreeNode* addClass(const char* baseTypeName, const char* className, const char* classLabel,
                       const TreeNode& node);
    // The class labels joined with '|'; empty (reported) for an unknown base.
    std::string comboList(const char* baseTypeName) const;
    // The template of the index-th class, or null (reported for an unknown base).
    TreeNode* templateNode(const char* baseTypeName, int index) const;
    const std::vector<DerivedClass>* classes(const char* baseTypeName) const;

private:
    struct Entry {
        std::string baseTypeName;
        std::vector<DerivedClass> classes;
    };
    Entry* entry(const char* baseTypeName);
    const Entry* entry(const char* baseTypeName) const;
    Entry& insert(const char* baseTypeName);

    std::vector<Entry> entries_;  // sorted by base type name, byte-wise
};

// The one registry of the process: the attribute editor interface's, so
// archives and the editor share it.
ClassRegistry& classRegistry();
