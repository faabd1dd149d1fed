#pragma once
// A trail behind a moving object: points dropped as it moves, each fading out `time` seconds
// after it was dropped. A renderer draws Points() as a ribbon, oldest first, with WidthAt and
// ColorAt (both read the gradient and width curve by the point's age: 0 new, 1 about to vanish).
// Switching `emitting` off stops new points; the trail then shrinks away.

#include "Engine/Core/GameObject.h"
#include "Engine/Scene/Gradient.h"

#include <deque>
#include <string>

namespace Engine::Scene {

class TrailRenderer final : public Core::Component {
public:
    struct Point {
        Core::Vector3 position;
        double born = 0; // game time
    };

    float time = 0.5f;
    float minVertexDistance = 0.05f;
    float widthMultiplier = 0.1f;
    Curve widthCurve;
    Gradient colorGradient;
    bool emitting = true;
    std::string material = "trail";

    [[nodiscard]] const std::deque<Point>& Points() const { return points; }
    [[nodiscard]] float Age(const Point& point) const;
    [[nodiscard]] float WidthAt(const Point& point) const { return widthMultiplier * widthCurve.Evaluate(Age(point)); }
    [[nodiscard]] Core::Color ColorAt(const Point& point) const { return colorGradient.Evaluate(Age(point)); }
    void Clear();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::deque<Point> points;
};

} // namespace Engine::Scene
