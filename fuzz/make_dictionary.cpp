// Prints a libFuzzer dictionary of every name a scene file may use: component and record types,
// their fields, messages and sequences. New components join the dictionary by registering.
#include <cstdio>
#include <set>
#include <string>

#include "app/platform_setup.h"

int main() {
    ta::registerAllTypes();
    std::set<std::string> names;
    for (const ta::TypeInfo* info : ta::TypeRegistry::instance().all()) {
        names.insert(info->name);
        for (auto& f : info->fields) names.insert(f.name);
        for (auto& [name, m] : info->messages) names.insert(name);
        for (auto& [name, s] : info->sequences) names.insert(name);
    }
    for (auto& n : names) std::printf("\"\\\"%s\\\"\"\n", n.c_str());
}
