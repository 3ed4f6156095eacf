// Korvel contour tracer.
//
// Notation: (sx, sy) or (x, y) is a mask sample, (gx, gy) a grid cell,
// (px, py) a sample's position in grid units. dir is a direction as in
// TMoveRecord::MoveDir: 0 west, 1 south, 2 east, 3 north. Rows grow
// downward, so on the screen these follow one another by left turns: turning
// left is dir + 1, turning right dir + 3, modulo 4.
//
// The mask doubles the resolution so that between two inside blocks there is
// always room for the walker: every cell is a 2 x 2 block of samples, and a
// border two samples wide around the grid stands for the off-grid cells.
#include "contour/uconturtarko.h"

#include <cassert>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint8_t MaskOutsideWalked = 0;
constexpr std::uint8_t MaskInside = 1;
constexpr std::uint8_t MaskOutside = 2;

constexpr int DirWest = 0;
constexpr int DirSouth = 1;
constexpr int DirEast = 2;
constexpr int DirNorth = 3;

constexpr int StepX[4] = {-1, 0, 1, 0};
constexpr int StepY[4] = {0, 1, 0, -1};

[[noreturn]] void ThrowIndexError(const char* What, std::int32_t Index, std::size_t Count)
{
    throw std::out_of_range(std::string(What) + ": index " + std::to_string(Index)
                            + " out of range, count is " + std::to_string(Count));
}

// Both records cross the same cell side (they may come from either of the
// two samples along it).
bool SameSide(const TMoveRecord& A, const TMoveRecord& B)
{
    return A.mx == B.mx && A.my == B.my && A.MoveDir == B.MoveDir;
}

// One call of MakeContour: the mask and the state of the walk under way.
class TRingTracer {
public:
    TRingTracer(const TDataMatrix& AData, TContour& AContour, double ALevel, bool ADebug)
        : Data(AData)
        , Contour(AContour)
        , Level(ALevel)
        , Debug(ADebug)
        , NX(static_cast<int>(AData.size()))
        , NY(static_cast<int>(AData[0].size()))
        , W(2 * NX + 4)
        , H(2 * NY + 4)
    {
    }

    void Run()
    {
        BuildMask();
        const std::int32_t FirstNew = Contour.Count() + 1;
        // The scan reads the mask as the walks before it leave it, so every
        // boundary is walked once, from the first of its samples met.
        for (int sx = 0; sx < W; ++sx) {
            const std::vector<std::uint8_t>& Column = Mask[static_cast<std::size_t>(sx)];
            // The top sample row is border and never inside: start below it.
            for (std::size_t sy = 1; sy < Column.size(); ++sy)
                if (Column[sy] == MaskInside && Column[sy - 1] == MaskOutside)
                    TraceRing(sx, static_cast<int>(sy) - 1, DirNorth);
        }
        if (Debug)
            Dump(FirstNew);
    }

private:
    const TDataMatrix& Data;
    TContour& Contour;
    const double Level;
    const bool Debug;
    const int NX, NY, W, H;
    TMaskMatrix Mask;

    // The walk under way.
    int x = 0, y = 0, dir = 0;
    int StartX = 0, StartY = 0;
    TMoveRecord First;
    TMoveRecord Last;
    bool Closed = false;
    TContourRing* Ring = nullptr;  // the walk's ring once opened

    // Every mask read and write goes through here: the walker keeps to
    // columns 1..W-2 and rows 1..H-2, so its neighbours are always inside the
    // mask; the check is for debug builds and costs nothing in release.
    std::uint8_t& At(int sx, int sy)
    {
        assert(sx >= 0 && sx < W && sy >= 0 && sy < H);
        return Mask[static_cast<std::size_t>(sx)][static_cast<std::size_t>(sy)];
    }

    bool IsOffGrid(int gx, int gy) const { return gx < 0 || gx >= NX || gy < 0 || gy >= NY; }

    void BuildMask()
    {
        Mask.assign(static_cast<std::size_t>(W),
                    std::vector<std::uint8_t>(static_cast<std::size_t>(H), MaskOutside));
        for (int gx = 0; gx < NX; ++gx) {
            const std::vector<double>& Column = Data[static_cast<std::size_t>(gx)];
            for (int gy = 0; gy < NY; ++gy) {
                // Strictly above: a value equal to the level is outside.
                if (Column[static_cast<std::size_t>(gy)] > Level) {
                    const int sx = 2 * gx + 2, sy = 2 * gy + 2;
                    At(sx, sy) = At(sx + 1, sy) = At(sx, sy + 1) = At(sx + 1, sy + 1) = MaskInside;
                }
            }
        }
    }

    // The record of the walker's sample (sx, sy) toward the blocking sample
    // in direction d; the target cell is on the grid and above the level.
    TMoveRecord MakeRecord(int sx, int sy, int d) const
    {
        TMoveRecord R;
        const int gx = sx / 2 - 1, gy = sy / 2 - 1;  // sx, sy >= 0: div is division
        R.MoveDir = static_cast<std::uint8_t>(d);
        R.tfx = sx / 2.0 - 1.0;
        R.tfy = sy / 2.0 - 1.0;
        R.mx = gx;
        R.my = gy;
        R.tx = gx + StepX[d];
        R.ty = gy + StepY[d];
        R.Border = IsOffGrid(gx, gy);
        R.fm = R.Border ? Level : Data[static_cast<std::size_t>(gx)][static_cast<std::size_t>(gy)];
        assert(!IsOffGrid(R.tx, R.ty));
        R.ft = Data[static_cast<std::size_t>(R.tx)][static_cast<std::size_t>(R.ty)];
        return R;
    }

    bool CanStep(int d) { return At(x + StepX[d], y + StepY[d]) != MaskInside; }

    void StartRing()
    {
        // The inside sample that started the walk lies south of the start.
        First = MakeRecord(x, y, DirSouth);
        StartX = x;
        StartY = y;
    }

    void AddCrossing(int d)
    {
        const TMoveRecord R = MakeRecord(x, y, d);
        if (x == StartX && y == StartY) {
            Closed = true;
            // A region's walk comes back along its start side, so its ring
            // already ends on its first point and the closing crossing is
            // dropped. A hole's walk starts from the east sample of its start
            // side and comes back on another side: keep the crossings met at
            // the start sample, up to the first record's twin (after the east
            // side, the walker's right turn meets the start side, south), so
            // that the hole's ring ends on its first point too.
            if (Ring != nullptr && !SameSide(Last, First)) {
                Ring->Add(R);
                if (R.MoveDir != DirSouth)
                    Ring->Add(MakeRecord(x, y, DirSouth));
            }
            return;
        }
        if (Ring == nullptr) {
            Ring = &Contour.Add(TContourRing());
            Ring->Add(First);
        }
        Ring->Add(R);
        Last = R;
    }

    void TraceRing(int sx, int sy, int StartDir)
    {
        x = sx;
        y = sy;
        dir = StartDir;
        Closed = false;
        Ring = nullptr;
        StartRing();
        int Tries = 0;
        do {
            dir = (dir + 1) % 4;  // turn left: the first try from the start is west
            Tries = 0;
            while (!CanStep(dir) && Tries < 5 && !Closed) {
                AddCrossing(dir);
                ++Tries;
                dir = (dir + 3) % 4;  // turn right
            }
            if (Tries < 5 && !Closed) {
                x += StepX[dir];
                y += StepY[dir];
                At(x, y) = MaskOutsideWalked;
            }
        } while (!Closed && Tries < 5);
        // A walk that opened no ring leaves nothing behind: its first record
        // was only a local.
        Ring = nullptr;
    }

    void Dump(std::int32_t FirstNew)
    {
        std::cout << "MakeContour: level " << Level << ", grid " << NX << " x " << NY << ", mask "
                  << W << " x " << H << " (1 inside, 2 outside, 0 walked)\n";
        for (int sy = 0; sy < H; ++sy) {
            for (int sx = 0; sx < W; ++sx)
                std::cout << static_cast<int>(At(sx, sy));
            std::cout << '\n';
        }
        for (std::int32_t r = FirstNew; r <= Contour.Count(); ++r) {
            const TContourRing& R = Contour.GetRing(r);
            std::cout << "ring " << r << ": " << R.Count() << " records\n";
            for (std::int32_t m = 1; m <= R.Count(); ++m) {
                const TMoveRecord& M = R.GetMove(m);
                std::cout << "  " << m << ": dir " << static_cast<int>(M.MoveDir) << " from ("
                          << M.mx << ", " << M.my << ") to (" << M.tx << ", " << M.ty
                          << ") sample (" << M.tfx << ", " << M.tfy << ")"
                          << (M.Border ? " border" : "") << " fm " << M.fm << " ft " << M.ft
                          << " point (" << M.CrossX(Level) << ", " << M.CrossY(Level) << ")\n";
            }
        }
    }
};

}  // namespace

// ---------------------------------------------------------------------------

double TMoveRecord::CrossX(double Level) const
{
    const double t = (Level - fm) / (ft - fm);
    switch (MoveDir) {
    case DirWest: return mx - t;
    case DirEast: return mx + t;
    default: return mx;
    }
}

double TMoveRecord::CrossY(double Level) const
{
    const double t = (Level - fm) / (ft - fm);
    switch (MoveDir) {
    case DirSouth: return my + t;
    case DirNorth: return my - t;
    default: return my;
    }
}

void TContourRing::Add(const TMoveRecord& Move)
{
    Moves.push_back(Move);
}

const TMoveRecord& TContourRing::GetMove(std::int32_t Index) const
{
    if (Index < 1 || static_cast<std::size_t>(Index) > Moves.size())
        ThrowIndexError("TContourRing::GetMove", Index, Moves.size());
    return Moves[static_cast<std::size_t>(Index) - 1];
}

std::int32_t TContourRing::Count() const
{
    return static_cast<std::int32_t>(Moves.size());
}

TContourRing& TContour::Add(TContourRing Ring)
{
    Rings.push_back(std::move(Ring));
    return Rings.back();
}

const TContourRing& TContour::GetRing(std::int32_t Index) const
{
    if (Index < 1 || static_cast<std::size_t>(Index) > Rings.size())
        ThrowIndexError("TContour::GetRing", Index, Rings.size());
    return Rings[static_cast<std::size_t>(Index) - 1];
}

std::int32_t TContour::Count() const
{
    return static_cast<std::int32_t>(Rings.size());
}

void TContour::Clear()
{
    Rings.clear();
}

void MakeContour(bool Debug, const TDataMatrix& Data, std::unique_ptr<TContour>& Contour,
                 double Level)
{
    if (Data.empty())
        return;
    const std::size_t NY = Data[0].size();
    for (std::size_t i = 1; i < Data.size(); ++i)
        if (Data[i].size() != NY)
            throw std::invalid_argument("MakeContour: column " + std::to_string(i) + " has "
                                        + std::to_string(Data[i].size()) + " rows, column 0 has "
                                        + std::to_string(NY));
    // Cell indices are 32-bit in the records and the mask is 2 N + 4 wide.
    constexpr std::size_t MaxCells = (std::numeric_limits<std::int32_t>::max() - 4) / 2;
    if (Data.size() > MaxCells || NY > MaxCells)
        throw std::length_error("MakeContour: grid too large");
    if (!Contour)
        Contour = std::make_unique<TContour>();
    Contour->Level = Level;
    TRingTracer(Data, *Contour, Level, Debug).Run();
}
