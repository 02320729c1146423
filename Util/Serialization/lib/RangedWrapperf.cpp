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
        result = ar.processValue(*value_, name, nameAlt);
    }
    if (!ar.isOutput())
        clamp();
    return result;
}
