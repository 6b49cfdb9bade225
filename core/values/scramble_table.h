#pragma once

#include <QString>
#include <array>
#include <optional>

namespace quorvane::core
{

// The 256-entry table behind ScrambleText; both ends of a connection must share it.
class ScrambleTable
{
public:
    ScrambleTable() = default;
    // 512 hexadecimal digits, one pair per entry; nullopt when the text is not such a table
    // or the table would name position 0 at some position of a block.
    static std::optional<ScrambleTable> fromHex(const QString& hex);
    // A fresh random table that meets the block rule and keeps every key byte at or below
    // 128, so that plain ASCII can be carried at every position.
    static ScrambleTable generate();
    QString toHex() const;
    bool isValid() const { return valid_; }
    // Entry n, counted from 1.
    int at(int n) const { return codes_[size_t(n - 1)]; }
    // The key byte of position p (1 to 250) of a block.
    int keyAt(int p) const { return keys_[size_t(p - 1)]; }

private:
    bool computeKeys();
    std::array<int, 256> codes_{};
    std::array<int, 250> keys_{};
    bool valid_ = false;
};

} // namespace quorvane::core
