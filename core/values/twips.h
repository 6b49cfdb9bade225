#pragma once

namespace quorvane::core
{

// Sizes and positions are given in twips, drawn for an 8-point system font that is narrower
// than a Linux desktop's. A layout twip is a fifteenth of a logical pixel times the program
// font's scale, so that every caption sized for the older font still fits.
inline constexpr int kTwipsPerPixel = 15;

// The program font's average letter width over the older font's (never below 1); 1 without a
// graphical application.
double TwipsScale();

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// The screen's own twips (the main window's size for a screen width): fifteen to a pixel,
// whatever the font.
inline constexpr int ScreenTwipsToPixels(int twips)
{
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -(kTwipsPerPixel / 2))) / kTwipsPerPixel;
}
inline constexpr int ScreenPixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

} // namespace quorvane::core
