#pragma once
// The shape of every board object view: its tile index on the track (a tile's own index for a
// tile) and the id the rules engine gave the object. Views are found again by Id in the object
// registry (Managers::ObjectManager), tanks also by seat.
//
// Properties are getter/setter pairs, as GameCore's thing interfaces: `Index()` / `SetIndex(int)`.

namespace Views::Interfaces {

class IThingView {
public:
    virtual ~IThingView() = default;
    [[nodiscard]] virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
    [[nodiscard]] virtual int Id() const = 0;
    virtual void SetId(int id) = 0;
};

} // namespace Views::Interfaces
