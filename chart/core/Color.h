// The chart uses the class library's colours; clDefault is the chart's own.
#pragma once

#include "forms/core/Color.h"

namespace chart {

using Color = forms::TColor;

using forms::clBlack;
using forms::clBlue;
using forms::clBtnFace;
using forms::clBtnHighlight;
using forms::clBtnShadow;
using forms::clGray;
using forms::clGreen;
using forms::clRed;
using forms::clSilver;
using forms::clWhite;
using forms::clWindowText;
using forms::IsSystemColor;
using forms::SystemColorIndex;

// "No colour of its own": a point added with it takes its series' colour.
constexpr Color clDefault = 0x20000000;

}  // namespace chart
