// Resources embedded into the binary at build time, found by name and type.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

enum ResourceType { ResourceRaw, ResourceBitmap, ResourceIcon, ResourceWave };

struct Resource {
    const char* name;
    ResourceType type;
    const uint8_t* data;
    size_t size;
};

// Names compare without regard to case. Null when missing or hidden.
const Resource* findResource(const char* name, ResourceType type);

}  // namespace plat
