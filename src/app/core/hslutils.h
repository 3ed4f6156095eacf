// Conversions between packed colours and hue, saturation and lightness, for
// darkening the twilight band of the base map.
//
// H, S and L run from 0 to 1; H is the fraction of the colour circle (0 red,
// 1/3 green, 2/3 blue) and stays below 1. Channels are rounded to the nearest
// integer, halves to the even neighbour.
#pragma once

#include "platform/canvas.h"

// H, S, L of Color (red in the low byte). A grey (all channels equal) gives
// H = 0 and S = 0. Where two channels share the maximum, red counts before
// green and green before blue for the hue.
void RGBToHSL(platform::TColor Color, double& H, double& S, double& L);

// The colour of H, S, L; S = 0 gives the grey Round(255 L). Values outside
// 0..1 do not fault: each channel is saturated to 0..255.
platform::TColor HSLToRGB(double H, double S, double L);

// A if A > B, else B; A if A < B, else B (so a NaN A gives B).
double MaxOf(double A, double B);
double MinOf(double A, double B);
