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
//
// The pieces live in headers of one purpose each; callers include this one.

#include "Util/Serialization/Archive.h"
#include "Util/Serialization/Serializeable.h"
#include "Util/Serialization/SerializationRules.h"
#include "Util/Serialization/ShareHandle.h"
#include "Util/Serialization/ValueWrappers.h"
