#pragma once
// The content library as cereal and Boost.Serialization describe it.

#include "tests/sample/SampleModel.h"

#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

template <class A>
void serialize(A& a, SamplePlacement& p)
{
    a(cereal::make_nvp("x", p.x), cereal::make_nvp("y", p.y), cereal::make_nvp("angle", p.angle),
      cereal::make_nvp("layer", p.layer));
}

template <class A>
void serialize(A& a, SampleRecord& r)
{
    a(cereal::make_nvp("kind", r.kind), cereal::make_nvp("id", r.id), cereal::make_nvp("cost", r.cost),
      cereal::make_nvp("health", r.health), cereal::make_nvp("speed", r.speed),
      cereal::make_nvp("selectable", r.selectable), cereal::make_nvp("name", r.name),
      cereal::make_nvp("description", r.description), cereal::make_nvp("placement", r.placement),
      cereal::make_nvp("upgrades", r.upgrades));
}

template <class A>
void serialize(A& a, SampleLibrary& l)
{
    a(cereal::make_nvp("Version", l.version), cereal::make_nvp("records", l.records));
}

namespace boost::serialization {

template <class A>
void serialize(A& a, SamplePlacement& p, unsigned)
{
    a & p.x & p.y & p.angle & p.layer;
}

template <class A>
void serialize(A& a, SampleRecord& r, unsigned)
{
    a & r.kind & r.id & r.cost & r.health & r.speed & r.selectable & r.name & r.description & r.placement & r.upgrades;
}

template <class A>
void serialize(A& a, SampleLibrary& l, unsigned)
{
    a & l.version & l.records;
}

}  // namespace boost::serialization
