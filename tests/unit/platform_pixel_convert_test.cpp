// The fast picture conversions give exactly what Qt's own conversion gives: for 24 <-> 32 bits at
// every row length around the vector width and its tail, for images over foreign memory with
// wider rows, and for 1- and 8-bit pictures through their colour tables (with the cases that
// must go to Qt: indices beyond the table, translucent table colours).
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <vector>

#include "platform/PixelConvert.h"

namespace {

// Pixel values compared as 0xRRGGBB, whatever the format.
void ExpectSamePixels(const QImage& a, const QImage& b, const char* what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  ASSERT_EQ(a.format(), b.format()) << what;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      ASSERT_EQ(a.pixel(x, y) & 0xFFFFFFu, b.pixel(x, y) & 0xFFFFFFu) << what << " at " << x << "," << y;
}

QImage Noise(int w, int h, QImage::Format f, std::mt19937& rng) {
  QImage img(w, h, f);
  for (int y = 0; y < h; ++y) {
    uchar* row = img.scanLine(y);
    for (qsizetype i = 0; i < img.bytesPerLine(); ++i) row[i] = static_cast<uchar>(rng());
  }
  if (f == QImage::Format_RGB32)  // the fourth byte of every pixel is 0xff in this format
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) reinterpret_cast<QRgb*>(img.scanLine(y))[x] |= 0xFF000000u;
  return img;
}

}  // namespace

TEST(PixelConvert, WideAndNarrowMatchQtAtEveryRowLength) {
  std::mt19937 rng(7);
  for (int w = 1; w <= 23; ++w) {
    for (int h : {1, 3}) {
      const QImage narrow = Noise(w, h, QImage::Format_BGR888, rng);
      const QImage wide = ConvertPixels(narrow, QImage::Format_RGB32);
      ExpectSamePixels(wide, narrow.convertToFormat(QImage::Format_RGB32), "24 to 32");
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(qAlpha(wide.pixel(x, y)), 255) << "opaque at " << x;

      const QImage wide2 = Noise(w, h, QImage::Format_RGB32, rng);
      const QImage back = ConvertPixels(wide2, QImage::Format_BGR888);
      ExpectSamePixels(back, wide2.convertToFormat(QImage::Format_BGR888), "32 to 24");
      // Nothing written beyond a row's pixels: the padding of the last row is the end of the buffer.
      EXPECT_EQ(back.bytesPerLine(), QImage(w, 1, QImage::Format_BGR888).bytesPerLine());
    }
  }
}

TEST(PixelConvert, ForeignRowsAndSameFormat) {
  std::mt19937 rng(11);
  // A part of a larger 24-bit picture over its memory: rows are longer than the part.
  const QImage big = Noise(40, 9, QImage::Format_BGR888, rng);
  const QImage part(big.constBits() + 2 * big.bytesPerLine() + 5 * 3, 17, 6, big.bytesPerLine(), QImage::Format_BGR888);
  ExpectSamePixels(ConvertPixels(part, QImage::Format_RGB32),
                   big.copy(5, 2, 17, 6).convertToFormat(QImage::Format_RGB32), "part of a picture");
  // The same format gives the image itself (shared, not copied); a null image stays null.
  const QImage same = ConvertPixels(big, QImage::Format_BGR888);
  EXPECT_EQ(same.cacheKey(), big.cacheKey());
  EXPECT_TRUE(ConvertPixels(QImage(), QImage::Format_RGB32).isNull());
  // Other formats go to Qt.
  const QImage argb = Noise(9, 4, QImage::Format_ARGB32, rng);
  ExpectSamePixels(ConvertPixels(argb, QImage::Format_RGB16), argb.convertToFormat(QImage::Format_RGB16), "to Qt");
}

TEST(PixelConvert, IndexedPicturesThroughTheirTables) {
  std::mt19937 rng(5);
  for (QImage::Format f : {QImage::Format_Mono, QImage::Format_MonoLSB, QImage::Format_Indexed8}) {
    for (int w : {1, 7, 8, 9, 31}) {
      QImage img(w, 4, f);
      const int colours = f == QImage::Format_Indexed8 ? 37 : 2;
      QList<QRgb> table;
      for (int i = 0; i < colours; ++i) table.push_back(qRgb(rng() & 255, rng() & 255, rng() & 255));
      img.setColorTable(table);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, static_cast<uint>(rng() % colours));
      for (QImage::Format to : {QImage::Format_RGB32, QImage::Format_BGR888})
        ExpectSamePixels(ConvertPixels(img, to), img.convertToFormat(to), "indexed");
    }
  }
  // An index beyond the table and a translucent table colour: Qt's answer, whatever it is.
  QImage beyond(5, 2, QImage::Format_Indexed8);
  beyond.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6)});
  beyond.fill(0);
  beyond.scanLine(1)[3] = 200;
  ExpectSamePixels(ConvertPixels(beyond, QImage::Format_BGR888), beyond.convertToFormat(QImage::Format_BGR888),
                   "index beyond the table");
  QImage translucent(5, 2, QImage::Format_Indexed8);
  translucent.setColorTable({qRgba(200, 100, 50, 128), qRgb(4, 5, 6)});
  translucent.fill(0);
  ExpectSamePixels(ConvertPixels(translucent, QImage::Format_RGB32), translucent.convertToFormat(QImage::Format_RGB32),
                   "translucent table");
}
