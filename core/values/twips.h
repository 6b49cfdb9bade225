#pragma once

#include <cmath>

namespace quorvane::core
{

// Sizes and positions are given in twips: fifteen to a logical pixel.
inline constexpr int kTwipsPerPixel = 15;

inline int TwipsToPixels(int twips)
{
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

inline int PixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace quorvane::core
