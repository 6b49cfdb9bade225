#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorvane::core
{

// Room for the large buffers of a result (a long list's values and texts). A block of a few
// megabytes or more is mapped on its own in two-megabyte pages where the system offers them,
// so that filling it costs one page fault every two megabytes instead of one every four
// kilobytes; with the system's default allocation, a list ten times as long took some
// fifteen times as long to read, most of it spent faulting in fresh pages. Smaller blocks,
// and every block on a system without such pages, come from the ordinary heap.
namespace big_block
{
void* Allocate(size_t bytes);
void Release(void* p, size_t bytes) noexcept;
} // namespace big_block

template <class T> struct BigBlockAllocator {
    using value_type = T;
    BigBlockAllocator() = default;
    template <class U> BigBlockAllocator(const BigBlockAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(big_block::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { big_block::Release(p, n * sizeof(T)); }
    template <class U> bool operator==(const BigBlockAllocator<U>&) const noexcept { return true; }
};

template <class T> using BigVector = std::vector<T, BigBlockAllocator<T>>;
using BigText = std::basic_string<char, std::char_traits<char>, BigBlockAllocator<char>>;

} // namespace quorvane::core
