// The composed image a skinned control keeps between paints: what the window shows is the
// image composed afresh from the 24-bit picture, pixel for pixel, also after the skin changes,
// after a resize, after the picture's pixels change, and for a centre of one colour (filled
// rather than copied) as well as for a patterned one. Equal controls share one kept image, and
// a kept image lives exactly as long as some control keeps it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/Forms.h"
#include "skin/controls/ComposedImageCache.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/draw/bsUtils.h"
#include "support/ControlSkin.h"
#include "support/SkinFolder.h"
#include "support/WidgetTest.h"

using namespace control_skin;

namespace {

constexpr TColor kOtherFrame = 0x00305070, kCentre = 0x00208040, kNewCentre = 0x00904010;

// The panel's picture (the skin's first) as the skin data holds it.
TBitmap& PanelPictureOf(TbsSkinData* data) { return *data->activepictures.at(0); }

// Paints the frame area of the skin rectangle and the client area of the panel picture anew.
void Recolour(TBitmap& picture, TColor frame, TColor centre) {
  QImage img = picture.Image().convertToFormat(QImage::Format_RGB888);
  Fill(img, 0, 0, 60, 4, frame);
  Fill(img, 8, 24, 40, 42, centre);
  picture.SetImage(img);
}

// The panel's image composed directly (no keeping, 24-bit) from its section's picture.
QImage Reference(const TbsSkinPanel& panel, const TBitmap& picture) {
  const TSkinStretch& s = panel.Stretch();
  const int dx = panel.Width() - s.SkinWidth(), dy = panel.Height() - s.SkinHeight();
  const TPoint NRT(s.righttoppoint.X + dx, s.righttoppoint.Y), NLB(s.leftbottompoint.X, s.leftbottompoint.Y + dy);
  const TPoint NRB(s.rightbottompoint.X + dx, s.rightbottompoint.Y + dy);
  const TRect NCR(s.SkinClientRect.Left, s.SkinClientRect.Top, s.SkinClientRect.Right + dx,
                  s.SkinClientRect.Bottom + dy);
  TBitmap out;
  ComposeSkinImage(s.lefttoppoint, s.righttoppoint, s.leftbottompoint, s.rightbottompoint, s.SkinClientRect,
                   s.lefttoppoint, NRT, NLB, NRB, NCR, out, picture, s.skinrect, panel.Width(), panel.Height(), true);
  return Rgb888(out.Image());
}

// The first pixel where two images differ, for a readable failure.
QString FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return QStringLiteral("(%1, %2): %3 vs %4").arg(x).arg(y).arg(a.pixel(x, y), 0, 16).arg(b.pixel(x, y), 0, 16);
  return {};
}

TEST(ComposedControlImage, WindowShowsTheFreshImageAfterSkinChangesResizesAndPictureEdits) {
  QTemporaryDir dirA, dirB;
  TForm form(nullptr);
  form.SetBounds(0, 0, 500, 400);
  TbsSkinData* patterned = LoadControlSkin(&form, dirA);
  TbsSkinData* plainCentre = LoadControlSkin(&form, dirB);
  Recolour(PanelPictureOf(plainCentre), kOtherFrame, kCentre);
  auto* panel = new TbsSkinPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(10, 10, 300, 200);
  panel->SetSkinData(patterned);
  form.Show();
  QApplication::processEvents();
  auto grab = [&] { return Rgb888(panel->Handle()->grab().toImage()); };
  auto expectFresh = [&](TbsSkinData* data, const char* step) {
    const QImage shown = grab();
    const QImage fresh = Reference(*panel, PanelPictureOf(data));
    EXPECT_EQ(FirstDifference(shown, fresh), QString()) << step;
    return shown;
  };

  // A patterned centre is copied; painting twice shows the same image.
  ASSERT_EQ(panel->StretchMode(), smBoth);
  const QImage first = expectFresh(patterned, "patterned");
  EXPECT_EQ(first.pixel(0, 0) & 0xFFFFFF, Q(kFrame) & 0xFFFFFF);
  panel->Repaint();
  EXPECT_EQ(grab(), first);

  // Another skin with a one-colour centre: the new frame and the filled centre.
  panel->SetSkinData(plainCentre);
  const QImage other = expectFresh(plainCentre, "other skin");
  EXPECT_EQ(other.pixel(0, 0) & 0xFFFFFF, Q(kOtherFrame) & 0xFFFFFF);
  EXPECT_EQ(other.pixel(150, 100) & 0xFFFFFF, Q(kCentre) & 0xFFFFFF);
  EXPECT_NE(other, first);

  // A resize composes for the new size: the bottom-right corner moves.
  panel->SetBounds(10, 10, 420, 330);
  QApplication::processEvents();
  const QImage larger = expectFresh(plainCentre, "resized");
  EXPECT_EQ(larger.size(), QSize(420, 330));
  EXPECT_EQ(larger.pixel(419, 329) & 0xFFFFFF, Q(kFrame) & 0xFFFFFF);
  EXPECT_EQ(larger.pixel(300, 250) & 0xFFFFFF, Q(kCentre) & 0xFFFFFF);

  // New pixels in the same picture are shown at the next paint.
  Recolour(PanelPictureOf(plainCentre), kOtherFrame, kNewCentre);
  panel->Repaint();
  const QImage edited = expectFresh(plainCentre, "picture edited");
  EXPECT_EQ(edited.pixel(300, 250) & 0xFFFFFF, Q(kNewCentre) & 0xFFFFFF);

  // And back to the first skin at the new size.
  panel->SetSkinData(patterned);
  expectFresh(patterned, "first skin again");
}

TEST(ComposedControlImage, EqualControlsShareOneImageWhileOneKeepsIt) {
  QTemporaryDir dir;
  TForm form(nullptr);
  form.SetBounds(0, 0, 700, 300);
  TbsSkinData* data = LoadControlSkin(&form, dir);
  const TBitmap& picture = PanelPictureOf(data);
  auto* panel = new TbsSkinPanel(&form);
  panel->SetSkinData(data);
  const TSkinStretch& s = panel->Stretch();
  const TComposedImageCache::Key key = TComposedImageCache::KeyFor(picture, s.skinrect, s, 200, 120);
  TBitmap image(200, 120, TPixelFormat::pf32bit);
  image.Canvas().Brush.Color = kCentre;
  image.Canvas().FillRect(TRect(0, 0, 200, 120));

  auto a = std::make_unique<TComposedImageCache>(), b = std::make_unique<TComposedImageCache>();
  const qint64 kept = a->Store(key, image, TRect(20, 20, 180, 100)).Image().cacheKey();
  // Another cache finds the same image (not a copy) for the same key, and nothing for another
  // size or for the picture after its pixels changed.
  const TBitmap* found = b->Find(key);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Image().cacheKey(), kept);
  EXPECT_EQ(b->Count(), 1u);
  TComposedImageCache::Key wider = key;
  wider.width = 201;
  EXPECT_EQ(b->Find(wider), nullptr);
  TBitmap edited(picture);
  edited.Canvas().SetPixel(0, 0, kNewCentre);
  EXPECT_EQ(b->Find(TComposedImageCache::KeyFor(edited, s.skinrect, s, 200, 120)), nullptr);
  // The image outlives the cache that composed it while another keeps it, and no longer.
  a.reset();
  auto c = std::make_unique<TComposedImageCache>();
  ASSERT_NE(c->Find(key), nullptr);
  EXPECT_EQ(c->Find(key)->Image().cacheKey(), kept);
  b->Clear();
  c.reset();
  TComposedImageCache d;
  EXPECT_EQ(d.Find(key), nullptr);

  // Two equal panels on one skin show the same fresh image; a third of another size its own.
  auto* left = new TbsSkinPanel(&form);
  auto* right = new TbsSkinPanel(&form);
  auto* wide = new TbsSkinPanel(&form);
  int x = 10;
  for (TbsSkinPanel* p : {left, right, wide}) {
    p->SetParent(&form);
    p->SetSkinData(data);
    p->SetBounds(x, 10, p == wide ? 260 : 200, 150);
    x += 220;
  }
  form.Show();
  QApplication::processEvents();
  for (TbsSkinPanel* p : {left, right, wide}) {
    const QImage shown = Rgb888(p->Handle()->grab().toImage());
    EXPECT_EQ(FirstDifference(shown, Reference(*p, picture)), QString()) << p->Width();
  }
}

}  // namespace
