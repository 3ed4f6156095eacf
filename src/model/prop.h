// Korvel propagation model: conversions, great-circle geometry, the layer
// models (foF2, foE, LUF) and the path prediction.
//
// Names live at global scope, without a namespace, so that the program calls
// them as they are written in the model: CalcFoF2(...), PredictPath(...).
//
// Conventions of the whole model:
// - latitude positive north, longitude positive WEST (10 degrees east is -10);
// - degrees at PredictPath and outside the model, radians at the point models
//   and the geometry functions;
// - Day 1..31 and Month 1..12; no year enters the model;
// - Time is the fraction of the UTC day, 0 <= Time < 1;
// - SSN is the sunspot number (callers keep it to 0..250), K the K index
//   (callers keep it to 0..9);
// - frequencies in MHz, distances in km on a sphere of EarthRadius km; the
//   geometry works in radians of arc (central angles).
//
// Every function is pure except SetStationRating and PredictPath, which reads
// the rating at every call. All run on the program's one GUI thread.
#pragma once

// ---------------------------------------------------------------------------
// Constants, fixed at program load and never changed.

/// pi/180, the nearest double; used by Radians only.
inline constexpr double DegRad = 0.017453292519943295;
/// 180/pi, the nearest double; used by Degrees only.
inline constexpr double RadDeg = 57.29577951308232;
/// F-layer MUF factor of a hop: 1 + FHopFactor * sin(x)^1.5.
inline constexpr double FHopFactor = 2.139875;
/// E-layer MUF factor of a hop: 1 + EHopFactor * sin(y)^1.5.
inline constexpr double EHopFactor = 3.37875;
/// Radius of the model's spherical Earth (km).
inline constexpr double EarthRadius = 6367.0;

// ---------------------------------------------------------------------------
// Conversions.

/// Sunspot number from the solar flux Flux (solar flux units; the input field
/// keeps it to 60..400). A cubic fit, rounded half to even; never negative:
/// every flux up to 65 gives 0. Not the exact inverse of SSNToFlux.
int FluxToSSN(int Flux);

/// Solar flux from the sunspot number SSN (the input field keeps it to
/// 0..250). A quadratic fit, rounded half to even: 0 gives 64, 250 gives 301.
int SSNToFlux(int SSN);

/// Approximate day of the year, Trunc(Month * 30.4 - 30 + Day), with 30.4-day
/// months: 1..365 for Day 1..31, Month 1..12. The last day of one month and
/// the first of the next can share a number (31 January and 1 February are
/// both 31). The value is that of exact arithmetic (1 May is 123).
int DayNumber(int Day, int Month);

/// Degrees X to radians. Never exactly zero: an X of 0 or -0 gives 1e-8, so
/// that no angle inside the model is ever exactly 0.
double Radians(double X);

/// Radians X to degrees.
double Degrees(double X);

/// Decimal logarithm of X; X > 0 (the model passes whole numbers >= 1).
double LogTen(double X);

// ---------------------------------------------------------------------------
// Great-circle geometry (radians throughout).

/// Central angle and initial bearing from point 1 to point 2.
/// @param LongPath  false for the short great-circle path, true for the long.
/// @param Dist      out: central angle (radians), [0, pi] short, [pi, 2 pi]
///                  long. Multiply by EarthRadius for km.
/// @param Bearing   out: initial bearing at point 1 (radians clockwise from
///                  north) [0, 2 pi]; the long path's is the short one's
///                  plus pi.
/// @param Lat1,Lon1 point 1 (radians), latitude [-pi/2, pi/2], longitude
///                  west positive.
/// @param Lat2,Lon2 point 2, likewise.
/// Awkward cases: a point due north or south gives a bearing of 0 or pi (or
/// within 1e-7 of it); exactly opposite points give a defined bearing.
/// Coincident points (equal latitudes, longitudes whose difference has a
/// cosine of 1, as for 180 W and 180 E) give Dist 0 and Bearing 0 (north);
/// with LongPath then Dist 2 pi and Bearing pi. Points so close that the
/// cosine rounds to 1 give Dist 0 and a bearing north or south as their
/// latitudes differ (0, pi or 2 pi). Never NaN.
/// From a pole (Lat1 exactly +-pi/2, as 90 and -90 degrees convert) the
/// bearing is the one PathPoint needs to reach point 2, the limit of a start
/// just off the pole on the meridian Lon1: from the north pole the B with
/// Lon2 = Lon1 - pi + B, from the south pole the B with Lon2 = Lon1 - B
/// (modulo 2 pi). The opposite pole is reached along Lon1 itself (B = pi from
/// the north pole, 0 from the south); a point 2 at distance 0 keeps the rule
/// of coincident points.
void CalcDistBearing(bool LongPath, double& Dist, double& Bearing, double Lat1, double Lon1,
                     double Lat2, double Lon2);

/// The point reached from point 1 after Dist along the initial Bearing.
/// @param Lat2,Lon2 out: the point (radians); Lat2 stays at least 1e-6 away
///                  from either pole; Lon2 lies in [-pi, pi] when Lon1 does
///                  (one wrap of 2 pi at most).
/// @param Lat1,Lon1 start (radians, longitude west positive).
/// @param Bearing   initial bearing (radians clockwise from north) [0, 2 pi].
/// @param Dist      central angle (radians) [0, 2 pi]; above pi the point is
///                  reached the long way round (2 pi - Dist along the
///                  opposite bearing).
/// Awkward cases: Dist 0 returns the start latitude and a longitude 1e-6 rad
/// beside the start (east for a bearing below pi, west otherwise), because
/// the arccosine is built from an arctangent with a 1e-12 guard.
/// From a pole (Lat1 exactly +-pi/2) every bearing leads along a meridian, as
/// from a start just off the pole on the meridian Lon1, in the limit: from
/// the north pole down Lon1 - pi + Bearing, from the south pole up
/// Lon1 - Bearing, wrapped as above; Dist 0 stays beside the start as
/// anywhere else.
void PathPoint(double& Lat2, double& Lon2, double Lat1, double Lon1, double Bearing, double Dist);

// ---------------------------------------------------------------------------
// Point models of the ionosphere. Lat and Lon in radians (west positive),
// Time the fraction of the UTC day. Results in MHz.

/// Critical frequency of the F2 layer, foF2 (MHz), at one point.
/// @param Day,Month date (1..31, 1..12).
/// @param SSN       sunspot number [0, 250].
/// @param Lat,Lon   position (radians, west positive); any value.
/// @param Time      fraction of the UTC day [0, 1).
/// @param K         K index [0, 9]; K <= 0 applies no K factor, K >= 10
///                  gives 0.
/// Where the modified (geomagnetic-like) latitude is 77.5 degrees or more a
/// short polar expression replaces the sum of terms. The seasonal correction
/// is looked up by the UTC hour Trunc(Time * 24), the product rounded to
/// double, so a time stored as a whole hour (1/24, 8/24, ...) gives that hour.
double CalcFoF2(int Day, int Month, int SSN, double Lat, double Lon, double Time, int K);

/// Seasonal and diurnal correction of foF2 (MHz), subtracted by CalcFoF2.
/// Note the order: sunspot number, month, day, UTC hour.
/// @param SSN   sunspot number: bands <= 30 (negatives too), 31..75, 76..120,
///              >= 121.
/// @param Month,Day date.
/// @param Hour  UTC hour; 0..23 adds the hour term, any other value none.
/// Runs from about -1.26 to +0.26 MHz.
double FoF2Correction(int SSN, int Month, int Day, int Hour);

/// Critical frequency of the E layer, foE (MHz), at one point; no K index.
/// @param Day,Month date; SSN [0, 250]; Lat, Lon radians; Time [0, 1).
/// At night (solar zenith angle >= 1.57 rad) it is the floor
/// ((1 + 0.0098 SSN) * 0.017)^0.25, 0.361 at SSN 0.
double CalcFoE(int Day, int Month, int SSN, double Lat, double Lon, double Time);

/// Lowest usable frequency (MHz) of one hop whose midpoint is this point.
/// @param Day,Month date; SSN [0, 250]; Lat, Lon radians; Time [0, 1).
/// @param K     K index [0, 9]; K <= 2 leaves the LUF unchanged, above it the
///              LUF grows by (1 + log10(K - 2))^0.3 (1.2017 at K 9).
/// Never below 0.15 before the K factor.
double CalcLUF(int Day, int Month, int SSN, double Lat, double Lon, double Time, int K);

// ---------------------------------------------------------------------------
// Station rating and path prediction.

/// Station rating, 1 ("DXer", high power, gain antenna) to 10 ("Basic", low
/// power, compromise antenna): it sets the longest single F-layer hop,
/// HopMax. The main window sets it from its rating slider; before any window
/// exists it is 10, the rating a new window starts from. A value outside 1..10
/// is raised or lowered into that range, as the slider would keep it.
void SetStationRating(int Rating);
/// The station rating that PredictPath reads at every call, 1..10.
int StationRating();

/// Predicts one radio path from the home station (point 1) to the far end
/// (point 2). Every output is written on every call.
/// @param Day,Month,SSN  date and sunspot number, as for the point models.
/// @param Lat1,Lon1 home (degrees, north and WEST positive).
/// @param Lat2,Lon2 far end (degrees).
/// @param Time     fraction of the UTC day [0, 1).
/// @param Freq     operating frequency (MHz); 0 or less: no frequency (the
///                 hop count is then chosen by the ratio MUF / LUF).
/// @param K        K index [0, 9].
/// @param LongPath predict the long great-circle path.
/// @param Dist     out: path length (km) [0, 2 pi EarthRadius].
/// @param Bearing  out: initial bearing at home (degrees clockwise from
///                 north) [0, 360].
/// @param MUF      out: MUF of the chosen hop count (MHz); 0 when no hop
///                 count fits.
/// @param LUF      out: its LUF (MHz); 0.2 when no hop count fits.
/// @param Signal   in: transmitted level (dimensionless, derived from the
///                 rating; 0 for none); out: received level of the chosen hop
///                 count, 0 when Freq <= 0 or no hop count fits.
/// @param Hops     out: chosen number of hops 1..10; 0 when none fits (paths
///                 of at least ten HopMax, only long paths).
/// @param ELayer   out: the chosen hop count reaches the far end by the E
///                 layer; false when Freq <= 0 or no hop count fits.
/// Zero-length path (far end equal to home on the short path): Dist 0,
/// Bearing 0, one hop whose control point is home; MUF and LUF are those of
/// home, and the signal is the transmitted level reduced only by the
/// absorption and the fade at vertical incidence (no spreading term, which
/// has no value at distance 0). Every output is finite.
void PredictPath(int Day, int Month, int SSN, double Lat1, double Lon1, double Lat2, double Lon2,
                 double Time, double Freq, int K, bool LongPath, double& Dist, double& Bearing,
                 double& MUF, double& LUF, double& Signal, int& Hops, bool& ELayer);

// ---------------------------------------------------------------------------
// Steps of PredictPath, exposed so they can be checked on their own.

/// Longest single hop (km) for a station rating 1..10: 4350 at 1 down to 3000
/// at 10, in steps of 150.
int HopMax(int Rating);

/// The hop counts PredictPath tries for a path of Dist km at Rating: nMin,
/// the fewest hops each strictly shorter than HopMax, up to nMax, the first
/// count whose hops are shorter than 2000 km, at most 10. Returns false (and
/// nMin > nMax) when no count fits.
bool HopCountRange(double Dist, int Rating, int& nMin, int& nMax);

/// F-layer MUF factor of a hop of HopAngle radians of arc: 3.139875 for every
/// hop up to EarthRadius * pi/5 km, slightly less beyond.
double FLayerMufFactor(double HopAngle);

/// E-layer MUF factor of a hop of HopAngle radians of arc; ShortForE says the
/// hop is strictly shorter than 2250 km. Hops too long for the E layer get
/// 4.37875.
double ELayerMufFactor(double HopAngle, bool ShortForE);

/// Fade of the signal for q, the frequency over 0.9 of the layer's MUF: 1
/// below q = 1, falling linearly to 0 at q = 1.1 and staying 0 beyond.
double FadeFactor(double q);
