#pragma once
// Slots of one size carved from large blocks and reused through a free list. For objects the
// frame touches in bulk (transforms): those made one after another sit side by side in memory
// instead of wherever the heap put them, so a walk over thousands of them stays in cache.
//
// A pool hands out memory only; it never returns blocks to the system, and it is meant to live
// for the whole process (see Shared). Under the address sanitizer every slot comes from the
// heap of its own, so use after free is still caught.

#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

template <std::size_t SlotSize, std::size_t SlotsPerBlock = 512>
class BlockPool {
public:
    static constexpr std::size_t kSlot = (SlotSize + alignof(std::max_align_t) - 1) /
                                         alignof(std::max_align_t) * alignof(std::max_align_t);

    // One pool a slot size, made on first use and never destroyed: objects may still be freed
    // by other static destructors at exit.
    static BlockPool& Shared() {
        static BlockPool* pool = new BlockPool;
        return *pool;
    }

    void* Take() {
        if constexpr (kPlainHeap) {
            return ::operator new(kSlot);
        } else {
            std::lock_guard lock(_mutex);
            if (_free) {
                Free* f = _free;
                _free = f->next;
                return f;
            }
            if (_blocks.empty() || _usedInLast == SlotsPerBlock) {
                _blocks.push_back(std::make_unique<Slot[]>(SlotsPerBlock));
                _usedInLast = 0;
            }
            return &_blocks.back()[_usedInLast++];
        }
    }

    void Give(void* p) noexcept {
        if (!p) return;
        if constexpr (kPlainHeap) {
            ::operator delete(p);
        } else {
            std::lock_guard lock(_mutex);
            Free* f = ::new (p) Free{_free};
            _free = f;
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

    struct alignas(std::max_align_t) Slot {
        std::byte bytes[kSlot];
    };
    struct Free {
        Free* next;
    };
    static_assert(sizeof(Free) <= kSlot);

    BlockPool() = default;

    std::mutex _mutex;
    std::vector<std::unique_ptr<Slot[]>> _blocks;
    std::size_t _usedInLast = 0;
    Free* _free = nullptr;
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
