// The chart with random series (finite, huge, tiny, NaN and infinite values, in any order), random
// paging, fixed ranges, sizes and mouse drags, drawn into the raster surface and exported: nothing
// may crash, hang, overflow or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/core/Chart.h"
#include "chart/core/RasterSurface.h"
#include "forms/core/Exception.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  chart::Chart c;
  c.SetTitleText("Rozruch");
  c.BottomAxis().SetTitle("t [s]");
  c.LeftAxis().SetTitle("v [m/s]");
  const chart::Color colors[] = {chart::clRed, chart::clGreen, chart::clBlue};
  const int seriesCount = in.IntIn(1, 3);
  for (int q = 0; q < seriesCount; ++q) {
    chart::Series& s = c.AddSeries("Series" + std::to_string(q + 1));
    s.SetSeriesColor(colors[q]);
    s.SetActive(in.IntIn(0, 3) != 0);
    const int points = in.IntIn(0, 300);
    double x = 0, y = 0;
    for (int i = 0; i < points && in.Remaining() > 0; ++i) {
      x = in.Bool() ? x + in.IntIn(0, 255) / 100.0 : in.SampleValue(x);
      y = in.SampleValue(y);
      s.AddXY(x, y);
    }
  }
  c.SetMaxPointsPerPage(in.IntIn(0, 3) == 0 ? in.IntIn(1, 40) : 0);
  c.SetPage(in.IntIn(-2, 20));
  c.SetScaleLastPage(in.Bool());
  for (chart::Axis* axis : {&c.BottomAxis(), &c.LeftAxis()}) {
    if (in.IntIn(0, 3) == 0) {
      try {
        axis->SetMinMax(in.SampleValue(0), in.SampleValue(1));
      } catch (const forms::ERangeError&) {
        // NaN ends are refused, as documented.
      }
    }
  }

  const int width = in.IntIn(1, 640);
  const int height = in.IntIn(1, 480);
  const std::uint32_t ground = 0x123456;
  chart::RasterSurface surface(width, height, ground);
  c.Draw(surface, {width, height});
  const int gestures = in.IntIn(0, 4);
  for (int g = 0; g < gestures; ++g) {
    const auto button = in.Bool() ? chart::MouseButton::Left : chart::MouseButton::Right;
    const chart::Point from{in.IntIn(-50, 700), in.IntIn(-50, 500)};
    const chart::Point to{in.IntIn(-50, 700), in.IntIn(-50, 500)};
    c.MouseDown(button, from);
    c.MouseMove(to);
    c.MouseUp(button, to);
    c.Draw(surface, {width, height});
  }
  chart::RasterSurface exported(width, height, ground);
  c.DrawExport(exported, {width, height});
  fuzz::Require(exported.Width() == width && exported.Height() == height &&
                    exported.Pixels().size() == static_cast<std::size_t>(width) * height,
                "the picture keeps its size");
  return 0;
}
