// The band map: the call-sign prefixes of the known places that the home
// station can reach on the band of the selected tab, written over the map
// without crowding one another, and the choices the map step makes from the
// tab's caption (the view, the frequency, the beacon band, the hint).
//
// The predictions for all places are made ahead, spread over the cores; the
// label spots are then taken in place order over the ready results, so the
// map is the one that predicting place after place would give.
#pragma once

#include "app/core/places.h"
#include "platform/canvas.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

// ---------------------------------------------------------------------------
// The view of a tab.

enum class TMapView {
    Info,   // the About page in place of the map
    Band,   // a band map at Freq MHz
    Layer,  // a contour map of one layer ("MUF", "F2 Crit", "E Crit", "LUF", or anything else)
};

struct TViewChoice {
    TMapView View = TMapView::Layer;
    double Freq = 0.0;  // the band's frequency (MHz) for a band map, else 0
};

// "Info" (exact, case-sensitive) is the About page; a caption that reads as a
// whole as a decimal number with '.' (platform::TryStrToFloat: blanks around
// it allowed, an exponent too) is a band at that frequency; any other caption,
// the empty one included, is a layer map.
TViewChoice ChooseMapView(const QString& Caption);

// The frequency (MHz) of a tab for the status line: the caption read as a
// whole as a decimal number, 0 when it is not one ("MUF", "Info", "").
double CaptionFrequency(const QString& Caption);

// The beacon band that the schedule follows on a band map at Freq MHz:
// b = Round(Freq), halves to even; with b >= 14 and Beacons on, 14 gives 0,
// 18 gives 1, 21 gives 2, 25 gives 3 and any other value 4; below 14, or
// with Beacons off, -1 (none).
int BandMapBeaconBand(double Freq, bool Beacons);

// The map's hint on a band tab: "Locations to which propagation is", a
// carriage return, "possible on the ", the caption and "MHz band", with no
// blank before "MHz".
QString BandMapHint(const QString& Caption);

// ---------------------------------------------------------------------------
// Signal levels and label colours.

// The level the home station transmits for the status line and the band map:
// 3.163^(18 - Rating), Rating 1 ("DXer") to 10 ("Basic") and kept to that
// range: about 3.2e8 at 1 down to 1.0e4 at 10.
double StationTransmitLevel(int Rating);

// A received level above StrongSignal writes the label in the strong colour,
// one above WeakSignal and up to StrongSignal in the weak colour, anything
// lower (NaN too) writes nothing.
inline constexpr double StrongSignal = 0.0016;
inline constexpr double WeakSignal = 5e-7;

inline constexpr platform::TColor StrongLabelColor = platform::RGBToColor(255, 255, 255);
inline constexpr platform::TColor StrongELabelColor = platform::RGBToColor(248, 255, 128);
inline constexpr platform::TColor WeakLabelColor = platform::RGBToColor(192, 192, 192);
inline constexpr platform::TColor WeakELabelColor = platform::RGBToColor(196, 200, 0);

// The colour of a place's label for the received Signal and the mode (ELayer:
// the E layer carries the path); nothing when the place is not written.
std::optional<platform::TColor> LabelColor(double Signal, bool ELayer);

// ---------------------------------------------------------------------------
// Label spots: where labels already stand, so that a new one does not crowd
// them.

inline constexpr int LabelSpotCount = 400;
// A spot is taken by an entry within these distances, both inclusive.
inline constexpr int SpotHalfWidth = 20;
inline constexpr int SpotHalfHeight = 12;

struct TLabelSpot {
    int X = 0;  // map pixel column
    int Y = 0;  // map pixel row
    friend bool operator==(const TLabelSpot&, const TLabelSpot&) = default;
};

// Entry 0 is the home mark's spot; the entries after it hold the spots of the
// labels written so far, in writing order, and the first of them whose Y is 0
// ends the list. So a label written at pixel row 0 ends the list itself: it
// blocks no later place, and the next label written takes its entry. The
// home mark and at most 399 labels fit.
using TLabelSpots = std::array<TLabelSpot, LabelSpotCount>;

// The home mark's spot: 10 pixels left of and 6 above the home pixel (HomeX,
// HomeY), saturated at the int range for a home far off the map.
TLabelSpot HomeMarkSpot(int HomeX, int HomeY);

// All entries (0, 0), then entry 0 the home mark's spot.
void ResetLabelSpots(TLabelSpots& Spots, int HomeX, int HomeY);

enum class TSpotState {
    Taken,  // an entry lies within the limits: no prediction, no label
    Free,   // Entry is where the label's spot goes
    Full,   // no entry is left for another label: nothing more is written
};

struct TSpotTest {
    TSpotState State = TSpotState::Taken;
    // Taken: the entry that takes the spot; Free: the entry ending the list
    // (1..399); Full: LabelSpotCount.
    int Entry = 0;
};

// The spot test of pixel (X, Y): entry 0 is always tested, then the entries
// after it up to the one ending the list. Never reads beyond entry 399.
TSpotTest TestSpot(const TLabelSpots& Spots, int X, int Y);

// ---------------------------------------------------------------------------
// The batch of predictions.

// What the predictions of one band map share.
struct TPathConditions {
    int Day = 1;    // 1..31
    int Month = 1;  // 1..12
    int SSN = 0;
    double HomeLat = 0.0;   // degrees, north positive
    double HomeLong = 0.0;  // degrees, WEST positive
    double Time = 0.0;      // fraction of the UTC day
    double Freq = 0.0;      // MHz
    int K = 0;
    bool LongPath = false;
    double Signal = 0.0;  // the transmitted level passed into each prediction
};

struct TFarEnd {
    double Lat = 0.0;   // degrees, north positive
    double Long = 0.0;  // degrees, WEST positive
};

// PredictPath's outputs for one far end.
struct TPathResult {
    double Dist = 0.0;
    double Bearing = 0.0;
    double MUF = 0.0;
    double LUF = 0.0;
    double Signal = 0.0;  // the received level
    int Hops = 0;
    bool ELayer = false;
};

// Results[i] := PredictPath from home to Ends[i]; only the first
// min(Ends.size(), Results.size()) entries are computed. PredictPathBatch
// spreads the work over the calling thread and the pool of ParallelFor (at
// most MaxThreads threads, 0 for all) and returns when all are done;
// PredictPathSequence runs them one by one on the calling thread. Each result
// is that of its own PredictPath call, bit for bit, whatever the number of
// threads.
//
// Every prediction reads the model's station rating (SetStationRating): it is
// only read during the batch, so it must not be changed meanwhile. The caller
// blocks in the batch, and the rating is set on the GUI thread alone, so it
// cannot change while the batch runs.
void PredictPathBatch(const TPathConditions& Conditions, std::span<const TFarEnd> Ends,
                      std::span<TPathResult> Results, int MaxThreads = 0);
void PredictPathSequence(const TPathConditions& Conditions, std::span<const TFarEnd> Ends,
                         std::span<TPathResult> Results);

// ---------------------------------------------------------------------------
// The band map.

struct TBandMapInputs {
    double HomeLat = 0.0;   // degrees, north positive
    double HomeLong = 0.0;  // degrees, WEST positive
    int Day = 1;            // 1..31
    int Month = 1;          // 1..12
    int SSN = 0;
    double Time = 0.0;  // fraction of the UTC day
    double Freq = 0.0;  // MHz, the tab's band
    int K = 0;
    bool LongPath = false;
    int Rating = 10;  // the rating slider, 1..10; kept to that range
    // The place table: entries 0 .. PlaceCount - 1 in file order, by default
    // the table in force as it is when the inputs are made. PlaceCount is kept
    // to 0..MaxLocations; no table is an empty one.
    const TLocationTable* Places = &Locations;
    int PlaceCount = LocationCount;
};

// One label to write: the place's own pixel (not the text's position), its
// prefix and its colour.
struct TBandLabel {
    int X = 0;
    int Y = 0;
    QString Text;
    platform::TColor Color = 0;
};

struct TBandMap {
    std::vector<TBandLabel> Labels;  // in place order, as they are written
    TLabelSpots Spots{};             // the spots once the last label is written
};

// One place as the label pass sees it: its pixel, its prefix and its ready
// prediction.
struct TPlaceReading {
    int X = 0;
    int Y = 0;
    QString Call;
    double Signal = 0.0;  // received level
    bool ELayer = false;
};

// The label pass over ready predictions, in place order, from the home pixel
// (HomeX, HomeY): a place whose spot is taken is skipped; a free place whose
// level writes a label (LabelColor) gets it and takes the entry at which its
// spot test stopped; one that writes nothing takes no spot. Once no entry is
// left, the remaining places are skipped.
TBandMap LayOutBandLabels(int HomeX, int HomeY, std::span<const TPlaceReading> Places);

// The band map of In: the home pixel and the place pixels from the map
// projection (LonToX, LatToY), the predictions of all places that the home
// mark leaves free computed ahead (PredictPathBatch, with the transmitted
// level of the rating), then LayOutBandLabels. A prefix is the place's Call
// before any NUL.
//
// The predictions run with the model's station rating set to In.Rating, as
// the rating slider sets it; the model's rating is given back afterwards.
TBandMap ComputeBandMap(const TBandMapInputs& In);

// Writes the labels on Canvas with Font (the map's Tahoma, 11 pixels, bold)
// and the clear brush: each twice, first in black at (X - 3, Y - 5), then in
// its colour at (X - 4, Y - 6), so that the black copy is a shadow one pixel
// right of and below the text. A label whose text would start far outside
// the canvas is left out. The canvas keeps Font, in the last label's colour,
// and the clear brush.
void DrawBandLabels(platform::TCanvas& Canvas, const platform::TFont& Font,
                    std::span<const TBandLabel> Labels);
