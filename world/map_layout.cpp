#include "map_layout.h"

#include "area_check.h"
#include "room.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <tuple>
#include <utility>

namespace Module {

namespace {

constexpr std::size_t CompassCount = 4;
static_assert(Directions[0].Word == "north" && Directions[1].Word == "south" &&
              Directions[2].Word == "west" && Directions[3].Word == "east");

// The map's cells are drawn about 2.2 times as wide as high, and a screen is 1.6 times as wide as
// high: at the map's natural size it shows about 8 columns by 11 rows.
constexpr int ScreenColumns = 8;
constexpr int ScreenRows = 11;
constexpr double RowsPerColumn = double(ScreenRows) / ScreenColumns;
// The cells a room takes on the map with its share of the holes and of the gaps between pieces.
constexpr double CellsPerRoom = 1.5;

constexpr std::array<MapCell, CompassCount> Steps{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};

constexpr std::size_t Opposite(std::size_t compass)
{
    return compass ^ 1U;
}

MapCell Beside(MapCell cell, std::size_t compass)
{
    return {cell.x + Steps[compass].x, cell.y + Steps[compass].y};
}

// The compass direction that leads from `from` to the cell beside it, `to`.
std::optional<std::size_t> StepBetween(MapCell from, MapCell to)
{
    for (std::size_t compass = 0; compass < CompassCount; ++compass) {
        if (Beside(from, compass) == to)
            return compass;
    }
    return std::nullopt;
}

// The cells a set of places spans, inclusive.
struct Bounds
{
    MapCell low;
    MapCell high;
    bool empty = true;

    void take(MapCell cell)
    {
        low = empty ? cell : MapCell{std::min(low.x, cell.x), std::min(low.y, cell.y)};
        high = empty ? cell : MapCell{std::max(high.x, cell.x), std::max(high.y, cell.y)};
        empty = false;
    }
    Bounds with(const Bounds &other) const
    {
        Bounds both = *this;
        if (!other.empty) {
            both.take(other.low);
            both.take(other.high);
        }
        return both;
    }
    int width() const { return empty ? 0 : high.x - low.x + 1; }
    int height() const { return empty ? 0 : high.y - low.y + 1; }
    bool within(const MapFrame &frame) const
    {
        return width() <= frame.columns && height() <= frame.rows;
    }
};

// The room in each cell, in one block that grows to hold every cell given.
class Grid
{
public:
    std::optional<int> at(MapCell cell) const
    {
        if (!inside(cell) || rooms_[index(cell)] < 0)
            return std::nullopt;
        return rooms_[index(cell)];
    }

    void put(MapCell cell, int room)
    {
        if (!inside(cell))
            growTo(cell);
        rooms_[index(cell)] = room;
    }

private:
    // Room to grow on every side, so that a walk does not copy the block at every step.
    static constexpr int Slack = 8;

    bool inside(MapCell cell) const
    {
        return cell.x >= low_.x && cell.y >= low_.y && cell.x < low_.x + width_ &&
               cell.y < low_.y + height_;
    }
    std::size_t index(MapCell cell) const
    {
        return static_cast<std::size_t>((cell.y - low_.y) * width_ + (cell.x - low_.x));
    }
    void growTo(MapCell cell)
    {
        const MapCell low =
            width_ == 0 ? cell : MapCell{std::min(low_.x, cell.x), std::min(low_.y, cell.y)};
        const MapCell high = width_ == 0 ? cell
                                         : MapCell{std::max(low_.x + width_ - 1, cell.x),
                                                   std::max(low_.y + height_ - 1, cell.y)};
        Grid grown;
        grown.low_ = {low.x - Slack, low.y - Slack};
        grown.width_ = high.x - low.x + 1 + 2 * Slack;
        grown.height_ = high.y - low.y + 1 + 2 * Slack;
        grown.rooms_.assign(static_cast<std::size_t>(grown.width_ * grown.height_), -1);
        for (int y = low_.y; y < low_.y + height_; ++y) {
            for (int x = low_.x; x < low_.x + width_; ++x) {
                if (const auto room = at({x, y}))
                    grown.rooms_[grown.index({x, y})] = *room;
            }
        }
        *this = std::move(grown);
    }

    MapCell low_;
    int width_ = 0;
    int height_ = 0;
    std::vector<int> rooms_;
};

// What joins the rooms on the grid: for each room, the rooms that belong beside it and the
// direction they go, its own exits first, then the exits of other rooms that lead into it.
class Joins
{
public:
    explicit Joins(const Area &area)
    {
        std::array<std::vector<Join>, RoomCount> into;
        for (int room = 0; room < RoomCount; ++room) {
            const Room &from = area[static_cast<std::size_t>(room)];
            if (from.Title.empty())
                continue;
            for (std::size_t direction = 0; direction < DirectionCount; ++direction) {
                const auto target = AreaTarget(from.Exits[direction]);
                if (!target || *target == room ||
                    area[static_cast<std::size_t>(*target)].Title.empty())
                    continue;
                linked_[static_cast<std::size_t>(room)].push_back(*target);
                linked_[static_cast<std::size_t>(*target)].push_back(room);
                if (direction >= CompassCount)
                    continue;
                of_[static_cast<std::size_t>(room)].push_back({direction, *target});
                into[static_cast<std::size_t>(*target)].push_back({Opposite(direction), room});
            }
        }
        for (std::size_t room = 0; room < RoomCount; ++room)
            of_[room].insert(of_[room].end(), into[room].begin(), into[room].end());
    }

    struct Join
    {
        std::size_t compass; // the way `room` goes from the room it joins
        int room;
    };
    const std::vector<Join> &of(int room) const { return of_[static_cast<std::size_t>(room)]; }
    // The rooms an exit of any direction joins to `room`, either way.
    const std::vector<int> &linked(int room) const
    {
        return linked_[static_cast<std::size_t>(room)];
    }

    // Whether an exit, either way, puts `to` one cell `compass` of `from`.
    bool join(int from, std::size_t compass, int to) const
    {
        return std::ranges::any_of(
            of(from), [&](const Join &join) { return join.compass == compass && join.room == to; });
    }

private:
    std::array<std::vector<Join>, RoomCount> of_;
    std::array<std::vector<int>, RoomCount> linked_;
};

// The map as it is being laid out: the places so far, their cells, and the pieces they form.
struct Board
{
    Grid grid;
    std::array<std::optional<MapPlace>, RoomCount> places;
    std::array<std::size_t, RoomCount> pieceOf{};
    std::vector<Bounds> pieces;
    Bounds all;

    bool placed(int room) const { return places[static_cast<std::size_t>(room)].has_value(); }
    MapCell cellOf(int room) const { return places[static_cast<std::size_t>(room)]->cell; }

    void put(const MapPlace &place, std::size_t piece)
    {
        places[static_cast<std::size_t>(place.room)] = place;
        pieceOf[static_cast<std::size_t>(place.room)] = piece;
        grid.put(place.cell, place.room);
        pieces[piece].take(place.cell);
        all.take(place.cell);
    }

    // Whether a room of `piece` may stand in `cell`: it is free, and no box of another piece
    // stands beside it, which would read as joined to it.
    bool open(MapCell cell, std::optional<std::size_t> piece) const
    {
        if (grid.at(cell))
            return false;
        for (std::size_t compass = 0; compass < CompassCount; ++compass) {
            const auto there = grid.at(Beside(cell, compass));
            if (there && (!piece || pieceOf[static_cast<std::size_t>(*there)] != *piece))
                return false;
        }
        return true;
    }
};

// A piece walked on a grid of its own, before it is packed onto the map.
struct Piece
{
    std::vector<MapPlace> places;
    Bounds bounds;
};

Piece WalkPiece(int first, const Joins &joins, const MapFrame &frame, const Board &board,
                std::vector<int> &waiting)
{
    Piece piece;
    Grid cells;
    std::array<std::optional<MapCell>, RoomCount> here;
    std::deque<int> queue;
    const auto place = [&](int room, MapCell cell, std::optional<int> from) {
        here[static_cast<std::size_t>(room)] = cell;
        cells.put(cell, room);
        piece.bounds.take(cell);
        piece.places.push_back({room, cell, from});
        queue.push_back(room);
    };
    place(first, {0, 0}, std::nullopt);
    while (!queue.empty()) {
        const int from = queue.front();
        queue.pop_front();
        const MapCell cell = *here[static_cast<std::size_t>(from)];
        for (const Joins::Join &join : joins.of(from)) {
            if (board.placed(join.room) || here[static_cast<std::size_t>(join.room)])
                continue;
            const MapCell wanted = Beside(cell, join.compass);
            Bounds grown = piece.bounds;
            grown.take(wanted);
            if (!cells.at(wanted) && grown.within(frame))
                place(join.room, wanted, from);
            else
                waiting.push_back(join.room);
        }
    }
    return piece;
}

// How close the map spanning `bounds` stays to the frame's shape: the columns of the smallest
// frame of that shape that holds it, then the cells it spans.
std::pair<double, int> Spread(const Bounds &bounds)
{
    const double frame = std::max(double(bounds.width()), double(bounds.height()) / RowsPerColumn);
    return {frame, bounds.width() * bounds.height()};
}

bool FitsAt(const Piece &piece, MapCell shift, const Board &board)
{
    return std::ranges::all_of(piece.places, [&](const MapPlace &place) {
        return board.open({place.cell.x + shift.x, place.cell.y + shift.y}, std::nullopt);
    });
}

// A room of the piece, where it stands in the piece, beside a cell of the map holding a room that
// an exit joins to it (up, down, or a compass exit the grid could not put side by side).
struct Anchor
{
    MapCell inPiece;
    MapCell onMap;
};

std::vector<Anchor> AnchorsOf(const Piece &piece, const Joins &joins, const Board &board)
{
    std::vector<Anchor> anchors;
    for (const MapPlace &place : piece.places) {
        for (int room : joins.linked(place.room)) {
            if (board.placed(room))
                anchors.push_back({place.cell, board.cellOf(room)});
        }
    }
    return anchors;
}

// The fewest steps from a room of the piece, shifted by `shift`, to a room joined to it.
int StepsToAnchors(const std::vector<Anchor> &anchors, MapCell shift)
{
    int fewest = 0;
    for (std::size_t n = 0; n < anchors.size(); ++n) {
        const MapCell &from = anchors[n].inPiece;
        const MapCell &to = anchors[n].onMap;
        const int steps = std::abs(from.x + shift.x - to.x) + std::abs(from.y + shift.y - to.y);
        fewest = n == 0 ? steps : std::min(fewest, steps);
    }
    return fewest;
}

// The shift that moves the piece to where the map stays closest to the frame's shape, then fills
// a hole, then lies nearest to the rooms joined to it, then after the map rather than before it
// (below or right of it, as one reads), then topmost and leftmost. Every spot one empty cell
// outside the map fits, so one is always found.
MapCell PackingShift(const Piece &piece, const Joins &joins, const Board &board)
{
    if (board.all.empty)
        return {-piece.bounds.low.x, -piece.bounds.low.y};
    const int width = piece.bounds.width();
    const int height = piece.bounds.height();
    const std::vector<Anchor> anchors = AnchorsOf(piece, joins, board);
    // Spread, cells, steps, before the map, top, left.
    using Spot = std::tuple<double, int, int, bool, int, int>;
    std::vector<Spot> spots;
    for (int top = board.all.low.y - height - 1; top <= board.all.high.y + 2; ++top) {
        for (int left = board.all.low.x - width - 1; left <= board.all.high.x + 2; ++left) {
            Bounds there;
            there.take({left, top});
            there.take({left + width - 1, top + height - 1});
            const auto [spread, cells] = Spread(board.all.with(there));
            const MapCell shift{left - piece.bounds.low.x, top - piece.bounds.low.y};
            const bool before = top < board.all.low.y || left < board.all.low.x;
            spots.emplace_back(spread, cells, StepsToAnchors(anchors, shift), before, top, left);
        }
    }
    std::ranges::sort(spots);
    for (const auto &[spread, cells, steps, before, top, left] : spots) {
        const MapCell shift{left - piece.bounds.low.x, top - piece.bounds.low.y};
        if (FitsAt(piece, shift, board))
            return shift;
    }
    return {board.all.high.x + 2 - piece.bounds.low.x, -piece.bounds.low.y};
}

void Pack(const Piece &piece, const Joins &joins, Board &board)
{
    const MapCell shift = PackingShift(piece, joins, board);
    board.pieces.emplace_back();
    for (MapPlace place : piece.places) {
        place.cell = {place.cell.x + shift.x, place.cell.y + shift.y};
        board.put(place, board.pieces.size() - 1);
    }
}

// The hint's places as they still hold: see LayOutArea. A hint that is no layout of ours (two
// rooms in a cell, a room twice, a loop of rooms placed from each other) keeps only what holds.
class Kept
{
public:
    Kept(const Area &area, const Joins &joins, const MapLayout &hint)
        : area_(area)
        , joins_(joins)
    {
        Grid cells;
        for (const MapPlace &place : hint.places) {
            if (!IsRoomNumber(place.room) || hinted_[static_cast<std::size_t>(place.room)] ||
                cells.at(place.cell))
                continue;
            hinted_[static_cast<std::size_t>(place.room)] = place;
            cells.put(place.cell, place.room);
        }
    }

    bool keeps(int room)
    {
        auto &verdict = verdicts_[static_cast<std::size_t>(room)];
        if (verdict == Verdict::Unknown) {
            verdict = Verdict::Weighing;
            verdict = holds(room) ? Verdict::Kept : Verdict::Dropped;
        }
        return verdict == Verdict::Kept;
    }

    const MapPlace &place(int room) const { return *hinted_[static_cast<std::size_t>(room)]; }

    // The first room of the piece the room was placed in.
    int firstOf(int room) const
    {
        while (place(room).from)
            room = *place(room).from;
        return room;
    }

private:
    enum class Verdict { Unknown, Weighing, Kept, Dropped };

    bool holds(int room)
    {
        const auto &hinted = hinted_[static_cast<std::size_t>(room)];
        if (!hinted || area_[static_cast<std::size_t>(room)].Title.empty())
            return false;
        if (!hinted->from)
            return true;
        const int from = *hinted->from;
        if (!IsRoomNumber(from) || verdicts_[static_cast<std::size_t>(from)] == Verdict::Weighing ||
            !keeps(from))
            return false;
        const auto compass = StepBetween(place(from).cell, hinted->cell);
        return compass && joins_.join(from, *compass, room);
    }

    const Area &area_;
    const Joins &joins_;
    std::array<std::optional<MapPlace>, RoomCount> hinted_;
    std::array<Verdict, RoomCount> verdicts_{};
};

void PutKept(const Area &area, const Joins &joins, const MapLayout &hint, Board &board)
{
    Kept kept(area, joins, hint);
    std::array<std::optional<std::size_t>, RoomCount> pieceOfFirst;
    for (int room = 0; room < RoomCount; ++room) {
        if (!kept.keeps(room))
            continue;
        auto &piece = pieceOfFirst[static_cast<std::size_t>(kept.firstOf(room))];
        if (!piece) {
            piece = board.pieces.size();
            board.pieces.emplace_back();
        }
        board.put(kept.place(room), *piece);
    }
}

// Places, breadth-first from the rooms kept, the rooms that join them where their cells are open.
void GrowKept(const Joins &joins, const MapFrame &frame, Board &board)
{
    std::deque<int> queue;
    for (int room = 0; room < RoomCount; ++room) {
        if (board.placed(room))
            queue.push_back(room);
    }
    while (!queue.empty()) {
        const int from = queue.front();
        queue.pop_front();
        const std::size_t piece = board.pieceOf[static_cast<std::size_t>(from)];
        for (const Joins::Join &join : joins.of(from)) {
            if (board.placed(join.room))
                continue;
            const MapCell wanted = Beside(board.cellOf(from), join.compass);
            Bounds grown = board.pieces[piece];
            grown.take(wanted);
            if (!board.open(wanted, piece) || !grown.within(frame))
                continue;
            board.put({join.room, wanted, from}, piece);
            queue.push_back(join.room);
        }
    }
}

// Walks and packs a piece for every room not placed yet, each room that had to wait taking its
// turn before the next room in order.
void PlaceTheRest(const Area &area, const Joins &joins, const MapFrame &frame, Board &board)
{
    for (int first = 0; first < RoomCount; ++first) {
        if (board.placed(first) || area[static_cast<std::size_t>(first)].Title.empty())
            continue;
        std::deque<int> pending{first};
        while (!pending.empty()) {
            const int room = pending.front();
            pending.pop_front();
            if (board.placed(room))
                continue;
            std::vector<int> waiting;
            Pack(WalkPiece(room, joins, frame, board, waiting), joins, board);
            pending.insert(pending.end(), waiting.begin(), waiting.end());
        }
    }
}

int TitledRooms(const Area &area)
{
    return static_cast<int>(
        std::ranges::count_if(area, [](const Room &room) { return !room.Title.empty(); }));
}

} // namespace

MapFrame FrameFor(int rooms)
{
    const int columns =
        std::max(ScreenColumns,
                 static_cast<int>(std::ceil(std::sqrt(CellsPerRoom * rooms / RowsPerColumn))));
    return {columns, std::max(ScreenRows, static_cast<int>(std::ceil(columns * RowsPerColumn)))};
}

std::optional<MapCell> StepOf(std::size_t direction)
{
    if (direction >= CompassCount)
        return std::nullopt;
    return Steps[direction];
}

MapLayout LayOutArea(const Area &area, const MapLayout *hint)
{
    const Joins joins(area);
    const MapFrame frame = FrameFor(TitledRooms(area));
    Board board;
    if (hint != nullptr) {
        PutKept(area, joins, *hint, board);
        GrowKept(joins, frame, board);
    }
    PlaceTheRest(area, joins, frame, board);
    const MapCell shift = hint == nullptr && !board.all.empty
                              ? MapCell{-board.all.low.x, -board.all.low.y}
                              : MapCell{};
    MapLayout layout;
    for (const auto &place : board.places) {
        if (place)
            layout.places.push_back(
                {place->room, {place->cell.x + shift.x, place->cell.y + shift.y}, place->from});
    }
    return layout;
}

} // namespace Module
