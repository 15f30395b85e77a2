#pragma once
// Slots of one size carved from large blocks and reused. For objects the
// frame touches in bulk (transforms): those made one after another sit side by side in memory
// instead of wherever the heap put them, so a walk over thousands of them stays in cache.
//
// A pool hands out memory only; it never returns blocks to the system, and it is meant to live
// for the whole process (see Shared). Under the address sanitizer every slot comes from the
// heap of its own, so use after free is still caught.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

template <std::size_t SlotSize, std::size_t SlotsPerBlock = 512>
class BlockPool {
    static_assert(SlotsPerBlock % 64 == 0, "slots come in words of 64");

public:
    static constexpr std::size_t kSlot = (SlotSize + alignof(std::max_align_t) - 1) /
                                         alignof(std::max_align_t) * alignof(std::max_align_t);

    // One pool a slot size, made on first use and never destroyed: objects may still be freed
    // by other static destructors at exit.
    static BlockPool& Shared() {
        static BlockPool* pool = new BlockPool;
        return *pool;
    }

    // The next free slot at or after the last one handed out, wrapping round once before a new
    // block is made: slots taken one after another lie in rising order even after many have
    // been given back, so a scene loaded after another is laid out as well as the first.
    void* Take() {
        if constexpr (kPlainHeap) {
            return ::operator new(kSlot);
        } else {
            std::lock_guard lock(_mutex);
            const std::size_t words = _blocks.size() * kWords;
            for (std::size_t n = 0; n < words; ++n) {
                const std::size_t w = (_cursor + n) % words;
                Block& b = *_blocks[w / kWords];
                uint64_t& bits = b.free[w % kWords];
                if (b.freeCount == 0) {
                    n += kWords - 1 - w % kWords;  // skip the rest of a full block
                    continue;
                }
                if (!bits) continue;
                const int bit = std::countr_zero(bits);
                bits &= bits - 1;
                --b.freeCount;
                _cursor = w;
                return &b.slots[(w % kWords) * 64 + static_cast<std::size_t>(bit)];
            }
            auto block = std::make_unique<Block>();
            for (uint64_t& bits : block->free) bits = ~uint64_t{0};
            block->free[0] &= ~uint64_t{1};
            block->freeCount = SlotsPerBlock - 1;
            void* p = &block->slots[0];
            _byAddress.emplace(reinterpret_cast<std::uintptr_t>(p), block.get());
            _cursor = _blocks.size() * kWords;
            _blocks.push_back(std::move(block));
            return p;
        }
    }

    void Give(void* p) noexcept {
        if (!p) return;
        if constexpr (kPlainHeap) {
            ::operator delete(p);
        } else {
            std::lock_guard lock(_mutex);
            const auto at = reinterpret_cast<std::uintptr_t>(p);
            auto it = _byAddress.upper_bound(at);
            --it;  // the block that starts at or before p; every slot came from one
            const std::size_t index = (at - it->first) / sizeof(Slot);
            it->second->free[index / 64] |= uint64_t{1} << (index % 64);
            ++it->second->freeCount;
        }
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kPlainHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool kPlainHeap = true;
#else
    static constexpr bool kPlainHeap = false;
#endif
#else
    static constexpr bool kPlainHeap = false;
#endif

    static constexpr std::size_t kWords = SlotsPerBlock / 64;
    struct alignas(std::max_align_t) Slot {
        std::byte bytes[kSlot];
    };
    struct Block {
        Slot slots[SlotsPerBlock];
        uint64_t free[kWords] = {};  // a set bit is a free slot
        std::size_t freeCount = 0;
    };

    BlockPool() = default;

    std::mutex _mutex;
    std::vector<std::unique_ptr<Block>> _blocks;
    std::map<std::uintptr_t, Block*> _byAddress;  // first slot of each block
    std::size_t _cursor = 0;                      // word last taken from, over all blocks
};

// An allocator over the pools, for one-at-a-time allocations such as a shared pointer's control
// block (std::allocate_shared); arrays go to the heap.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(BlockPool<sizeof(T)>::Shared().Take());
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            BlockPool<sizeof(T)>::Shared().Give(p);
        else
            std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
