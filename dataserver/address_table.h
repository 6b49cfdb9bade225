#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

namespace quorvane::dataserver
{

// A value for each client address, in a table of fixed size: however many addresses a flood
// comes from, the table holds its number of entries, and finding one costs the same. An
// address missing from its set of four takes the place of the one used longest ago, so that
// the addresses seen lately are kept. Not safe from several threads at once.
template <typename Value> class AddressTable
{
public:
    using Clock = std::chrono::steady_clock;

    // entries: rounded up to a multiple of four.
    explicit AddressTable(size_t entries)
        : sets_((entries + kWays - 1) / kWays), entries_(sets_ * kWays),
          // The placing of addresses is not known to a client, which cannot then pick addresses
          // that crowd one set.
          salt_(std::random_device{}())
    {
    }

    // The address's value, a fresh one (Value{}) when it was not in the table.
    Value& at(std::string_view address, Clock::time_point now)
    {
        const uint64_t key = keyOf(address);
        Entry* set = &entries_[(key % sets_) * kWays];
        Entry* stalest = set;
        for (size_t i = 0; i < kWays; ++i) {
            if (set[i].key == key && set[i].used) {
                set[i].usedAt = now;
                return set[i].value;
            }
            if (!set[i].used || (stalest->used && set[i].usedAt < stalest->usedAt))
                stalest = &set[i];
        }
        *stalest = Entry{key, true, now, Value{}};
        return stalest->value;
    }

    // The address's value, or null when it is not in the table.
    const Value* find(std::string_view address) const
    {
        const uint64_t key = keyOf(address);
        const Entry* set = &entries_[(key % sets_) * kWays];
        for (size_t i = 0; i < kWays; ++i)
            if (set[i].key == key && set[i].used)
                return &set[i].value;
        return nullptr;
    }

private:
    static constexpr size_t kWays = 4;
    struct Entry {
        uint64_t key = 0;
        bool used = false;
        Clock::time_point usedAt{};
        Value value{};
    };

    uint64_t keyOf(std::string_view address) const
    {
        // Mixed with the salt so that the set an address falls in cannot be foreseen.
        uint64_t h = std::hash<std::string_view>{}(address) ^ salt_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return h;
    }

    size_t sets_;
    std::vector<Entry> entries_;
    uint64_t salt_;
};

} // namespace quorvane::dataserver
