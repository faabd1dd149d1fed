#pragma once
// The id counter of one match: every board object (tiles, tanks, drones, items, prize boxes,
// crystals, mines, barricades) draws its id from its own board's counter at construction, so the
// objects of a match are numbered 1, 2, 3, ... in creation order.
//
// Each board owns one counter. There is deliberately no process-wide current counter: the local game
// server plays many matches in one process, and a shared counter would let one board renumber or
// reset another's objects.

namespace GameCore {

class IdManager {
public:
    // Adds one to the counter and gives the new value (the first id is 1).
    [[nodiscard]] int GetId() { return ++_lastId; }
    // The last id given out (0 before the first).
    [[nodiscard]] int GetLastId() const { return _lastId; }

private:
    int _lastId = 0;
};

} // namespace GameCore
