#include "platform/PixelConvert.h"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LG_PIXELS_X86 1
#endif

namespace {

// One row of n pixels, B G R bytes to 0xffRRGGBB words.
void RowTo32(const uint8_t* s, uint32_t* d, int n) {
  int x = 0;
  // Four bytes at a time (the fourth belongs to the next pixel), the last pixel by bytes: it
  // may end the buffer.
  for (; x + 1 < n; ++x, s += 3) {
    uint32_t v;
    std::memcpy(&v, s, 4);
    d[x] = v | 0xFF000000u;
  }
  for (; x < n; ++x, s += 3) d[x] = 0xFF000000u | uint32_t{s[2]} << 16 | uint32_t{s[1]} << 8 | s[0];
}

// One row of n pixels, 0x..RRGGBB words to B G R bytes.
void RowTo24(const uint32_t* s, uint8_t* d, int n) {
  int x = 0;
  // The fourth byte written is overwritten by the next pixel; the last pixel goes by bytes.
  for (; x + 1 < n; ++x, d += 3) std::memcpy(d, &s[x], 4);
  for (; x < n; ++x, d += 3) {
    const uint32_t v = s[x];
    d[0] = static_cast<uint8_t>(v);
    d[1] = static_cast<uint8_t>(v >> 8);
    d[2] = static_cast<uint8_t>(v >> 16);
  }
}

#ifdef LG_PIXELS_X86
// Four pixels per shuffle. A 16-byte load or store spans 16 bytes of 24-bit pixels, so the
// vector loop stops while at least six pixels (18 bytes) remain in the row.
__attribute__((target("ssse3"))) void RowTo32Ssse3(const uint8_t* s, uint32_t* d, int n) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 6 <= n; x += 4, s += 12) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_or_si128(_mm_shuffle_epi8(v, order), alpha));
  }
  RowTo32(s, d + x, n - x);
}

__attribute__((target("ssse3"))) void RowTo24Ssse3(const uint32_t* s, uint8_t* d, int n) {
  const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  for (; x + 6 <= n; x += 4, d += 12) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(v, order));  // 4 spare bytes, rewritten next
  }
  RowTo24(s + x, d, n - x);
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

// A 1- or 8-bit image with an opaque colour table into 24 or 32 bits through a table lookup.
// Null when an index lies beyond the table (Qt then decides what that pixel becomes).
QImage FromIndexed(const QImage& image, QImage::Format format) {
  const QList<QRgb> table = image.colorTable();
  if (table.isEmpty() || table.size() > 256) return QImage();
  uint32_t colours[256];
  for (qsizetype i = 0; i < table.size(); ++i) {
    if (qAlpha(table[i]) != 255) return QImage();
    colours[i] = table[i];
  }
  const int n = static_cast<int>(table.size());
  QImage out(image.width(), image.height(), format);
  if (out.isNull()) return QImage();
  out.setDotsPerMeterX(image.dotsPerMeterX());
  out.setDotsPerMeterY(image.dotsPerMeterY());
  const int w = image.width();
  const QImage::Format from = image.format();
  std::vector<uint8_t> indices(static_cast<size_t>(w));
  std::vector<uint32_t> wide(format == QImage::Format_RGB32 ? 0 : static_cast<size_t>(w));
  for (int y = 0; y < image.height(); ++y) {
    const uchar* s = image.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int i = from == QImage::Format_Indexed8 ? s[x]
                    : from == QImage::Format_Mono   ? (s[x >> 3] >> (7 - (x & 7))) & 1
                                                    : (s[x >> 3] >> (x & 7)) & 1;
      if (i >= n) return QImage();
      indices[static_cast<size_t>(x)] = static_cast<uint8_t>(i);
    }
    // The colours as a 32-bit row, written in place or narrowed to 24 bits by the row converter.
    uchar* d = out.scanLine(y);
    uint32_t* row = format == QImage::Format_RGB32 ? reinterpret_cast<uint32_t*>(d) : wide.data();
    for (int x = 0; x < w; ++x) row[x] = colours[indices[static_cast<size_t>(x)]];
    if (format != QImage::Format_RGB32) RowTo24(row, d, w);
  }
  return out;
}

}  // namespace

QImage ConvertPixels(const QImage& image, QImage::Format format) {
  if (image.isNull() || image.format() == format) return image;
  const QImage::Format from = image.format();
  const bool to32 = from == QImage::Format_BGR888 && format == QImage::Format_RGB32;
  const bool to24 = from == QImage::Format_RGB32 && format == QImage::Format_BGR888;
  if (!to32 && !to24) {
    const bool indexed =
        from == QImage::Format_Indexed8 || from == QImage::Format_Mono || from == QImage::Format_MonoLSB;
    if (indexed && (format == QImage::Format_RGB32 || format == QImage::Format_BGR888)) {
      QImage out = FromIndexed(image, format);
      if (!out.isNull()) return out;
    }
    return image.convertToFormat(format);
  }
  QImage out(image.width(), image.height(), format);
  if (out.isNull()) return image.convertToFormat(format);  // no memory: let Qt report it as it does
  out.setDotsPerMeterX(image.dotsPerMeterX());
  out.setDotsPerMeterY(image.dotsPerMeterY());
  const int w = image.width();
#ifdef LG_PIXELS_X86
  const bool fast = HasSsse3();
#else
  const bool fast = false;
#endif
  for (int y = 0; y < image.height(); ++y) {
    const uchar* s = image.constScanLine(y);
    uchar* d = out.scanLine(y);
    if (to32) {
#ifdef LG_PIXELS_X86
      if (fast) {
        RowTo32Ssse3(s, reinterpret_cast<uint32_t*>(d), w);
        continue;
      }
#endif
      RowTo32(s, reinterpret_cast<uint32_t*>(d), w);
    } else {
#ifdef LG_PIXELS_X86
      if (fast) {
        RowTo24Ssse3(reinterpret_cast<const uint32_t*>(s), d, w);
        continue;
      }
#endif
      RowTo24(reinterpret_cast<const uint32_t*>(s), d, w);
    }
  }
  return out;
}
