#include "core/data/big_block.h"

#include <QFile>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace quorvane::core::big_block
{

namespace
{

constexpr size_t kLarge = size_t(4) << 20;
constexpr size_t kPage = size_t(2) << 20;

// Only where large pages may be asked for: with them turned off, a block mapped on its own
// would fault in every small page again each time, where the heap would have kept some.
bool largePagesOffered()
{
    static const bool offered = [] {
        QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray modes = f.readAll();
        return modes.contains("[always]") || modes.contains("[madvise]");
    }();
    return offered;
}

bool mappedApart(size_t bytes)
{
    return bytes >= kLarge && largePagesOffered();
}

size_t mappedLength(size_t bytes)
{
    return (bytes + kPage - 1) & ~(kPage - 1);
}

} // namespace

void* Allocate(size_t bytes)
{
    if (!mappedApart(bytes))
        return ::operator new(bytes);
    // Mapped a page longer than needed, then cut to a start on a large page's boundary.
    const size_t length = mappedLength(bytes);
    void* mapped =
        mmap(nullptr, length + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kPage - 1) & ~(std::uintptr_t(kPage) - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const std::uintptr_t end = start + length + kPage;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void Release(void* p, size_t bytes) noexcept
{
    if (!p)
        return;
    if (mappedApart(bytes))
        munmap(p, mappedLength(bytes));
    else
        ::operator delete(p);
}

} // namespace quorvane::core::big_block
