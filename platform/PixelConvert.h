// Conversions between the two picture depths the skin engine draws with: 24 bits
// (Format_BGR888, as skins store their pictures) and 32 bits (Format_RGB32, as window surfaces
// take them). Qt converts these pixel by pixel through its generic path; here whole rows go
// through byte shuffles, and 1- and 8-bit pictures (masks, palette bitmaps) into either depth
// through their colour tables. Any other pair of formats is converted by Qt. Thread-safe.
#pragma once
#include <QImage>

// `image` in `format`: a new image with the same pixels (Qt's own row layout), or `image`
// itself when it is in that format already. A null image stays null.
QImage ConvertPixels(const QImage& image, QImage::Format format);
