// The program's string resources, looked up by identifier.
#include "Configurator/StringTable.h"

#include "Configurator/Resource.h"

std::string loadResourceString(int id)
{
    switch (id) {
    case IDS_ABOUTBOX: return "&About Configuration Tool...";
    default: return {};
    }
}
