// The rules of the value wrappers that need the whole protocol: a float
// range's two fields, and a ranged float that the editor may show with its
// range and step.
#include "Util/Serialization/Factory.h"
#include "Util/Serialization/Serialization.h"

bool RangedWrapperf::serialize(Archive& ar, const char* name, const char* nameAlt)
{
    if (!value_)
        return false;
    if (ar.isOutput())
        clamp();
    bool result;
    // Only a custom value editor needs the range and step.
    if (ar.isEdit() && TreeEditorFactory::instance().find(typeName<RangedWrapperf>())) {
        result = ar.openBlock(name, nameAlt, typeName<RangedWrapperf>());
        ar.serialize(*value_, "value", nullptr);
        ar.serialize(range_, "range", nullptr);
        ar.serialize(step_, "step", nullptr);
        ar.closeBlock(name);
    } else {
        result = ar.processRangedValue(*value_, range_.minimum(), range_.maximum(), name, nameAlt);
    }
    if (!ar.isOutput())
        clamp();
    return result;
}

void Rangef::serialize(Archive& ar)
{
    ar.serialize(min_, "min_", "Минимум"_cp1251);
    ar.serialize(max_, "max_", "Максимум"_cp1251);
}
