// Embedded resources, found by name without regard to case.
#include <strings.h>
#include <set>
#include <string>

#include "platform/resources.h"
#include "platform/resources_testing.h"

namespace plat {

// Looks names up in an embedded table, after consulting a set of hidden names that hideResource
// edits.
extern const Resource embeddedResources[];
extern const size_t embeddedResourceCount;

namespace {

std::set<std::string>& hiddenNames() {
    static std::set<std::string> names;
    return names;
}

// Gives the hidden set one key per name: "Intro" and "INTRO" both become "intro".
std::string folded(const char* name) {
    std::string s(name);
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

}  // namespace

const Resource* findResource(const char* name, ResourceType type) {
    // The set holds no types, so hiding a name hides it for each ResourceType.
    if (!name || hiddenNames().count(folded(name))) return nullptr;
    for (size_t i = 0; i < embeddedResourceCount; ++i) {
        const Resource& r = embeddedResources[i];
        // The pointer leads into the table itself; the caller must not free it.
        if (r.type == type && strcasecmp(r.name, name) == 0) return &r;
    }
    return nullptr;
}

void hideResource(const char* name, bool hidden) {
    if (!name) return;
    if (hidden)
        hiddenNames().insert(folded(name));
    else
        hiddenNames().erase(folded(name));
}

}  // namespace plat
