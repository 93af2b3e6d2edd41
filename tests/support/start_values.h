// The values a layer's globals hold when the test program starts, taken
// just before the first test (every static initialiser has run by then)
// and put back by the layer's reset, so no test sees what another left.
#pragma once
#include <cstddef>
#include <type_traits>
#include <vector>

namespace testing_support {

struct KeptBytes {
    void* at;
    std::vector<unsigned char> start;
};

KeptBytes keptBytes(void* at, size_t size);

template <typename T>
KeptBytes kept(T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values can be put back byte for byte");
    return keptBytes(&value, sizeof value);
}

class StartValues {
public:
    using Take = std::vector<KeptBytes> (*)();
    // `take` lists the globals; it runs once, before the first test.
    explicit StartValues(Take take);
    void restore() const;

private:
    std::vector<KeptBytes> values;
    friend struct StartValuesTaker;
};

}  // namespace testing_support
