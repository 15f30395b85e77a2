#include "engine/core/Object.h"

#include <cxxabi.h>
#include <atomic>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{1};

std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = (status == 0 && out) ? out : name;
    std::free(out);
    return result;
}
}  // namespace

const RefRemap* RefRemap::s_active = nullptr;

// Lives are read through every handle, so they sit together in a pool rather than over the heap.
Object::Object()
    : _id(g_nextId.fetch_add(1)),
      _life(std::allocate_shared<ObjectLife>(PoolAllocator<ObjectLife>())) {}

Object::~Object() { _life->alive = false; }

void ThrowMissingReference(const char* typeName) {
    throw MissingReferenceException("The object of type '" + Demangle(typeName) +
                                    "' has been destroyed but you are still trying to access it.");
}

}  // namespace engine
