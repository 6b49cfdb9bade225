#include "core/values/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace quorvane::core
{

namespace
{
// The 52 letters' average width, in logical pixels, of the 8-point system font that the sizes
// were drawn for.
constexpr double kDrawnFontAverageWidth = 6.0;
} // namespace

double TwipsScale()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 1.0;
    // Measured again only when the program font changes.
    static QFont measured;
    static double scale = 0.0;
    const QFont font = QGuiApplication::font();
    if (scale == 0.0 || !(font == measured)) {
        static const QString letters =
            QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const double average = QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
        scale = std::max(1.0, average / kDrawnFontAverageWidth);
        measured = font;
    }
    return scale;
}

int TwipsToPixels(int twips)
{
    return int(std::lround(double(twips) * TwipsScale() / kTwipsPerPixel));
}

int PixelsToTwips(int pixels)
{
    return int(std::lround(double(pixels) * kTwipsPerPixel / TwipsScale()));
}

} // namespace quorvane::core
