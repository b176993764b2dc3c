#include "engine/render/UiDrawListBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Joystick.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The stick is a control under the thumb, not part of a canvas: faint, so the level shows through.
constexpr Color kStickBaseColor{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color kStickKnobColor{1.0f, 1.0f, 1.0f, 0.6f};
// Of the full deflection's radius.
constexpr float kKnobRadiusFraction = 0.4f;

constexpr Rect kWholeTexture{{0.0f, 0.0f}, {1.0f, 1.0f}};

Color Shown(const Graphic& graphic) {
    Color color = graphic.color;
    color.a = graphic.ShownAlpha();
    return color;
}

void AddCircle(Vector2 centre, float radius, Color color, UiDrawList& list) {
    const Vector2 half{radius, radius};
    list.Add({{centre - half, centre + half}, kWholeTexture, color, UiTexture::White, radius});
}

}  // namespace

void UiDrawListBuilder::Build(World& world, UiDrawList& list) {
    list.Clear();
    if (UiSystem* ui = world.FindExtension<UiSystem>()) {
        const Rect screen = Screen::FullRect();
        for (const Ref<Canvas>& canvas : ui->CanvasesBackToFront())
            if (UiSystem::DrawsTree(canvas.Get())) AddTree(canvas->GetSceneObject(), screen, list);
    }
    _joysticks.clear();
    world.FindObjectsOfType(_joysticks);
    for (const Joystick* stick : _joysticks)
        if (stick->IsEnabled() && stick->IsDragging()) AddJoystick(*stick, list);
}

void UiDrawListBuilder::AddTree(const SceneObject& object, const Rect& rect, UiDrawList& list) const {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(&object.GetComponentAt(i));
        if (graphic == nullptr || !graphic->IsEnabled()) continue;
        const Color color = Shown(*graphic);
        if (!(color.a > 0.0f)) continue;  // faded out
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            AddImage(*image, color, rect, list);
        else if (const auto* label = dynamic_cast<const TextLabel*>(graphic))
            AddTextQuads(_font, *label, color, rect, list);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.GetChild(i);
        AddTree(child, LayoutRectIn(child, rect), list);
    }
}

void UiDrawListBuilder::AddImage(const Image& image, Color color, const Rect& rect, UiDrawList& list) {
    // A fill bar: the quad and its texture both end at the filled part.
    const float fill = image.FillAmount();
    const Rect drawn{rect.min, {rect.min.x + rect.width() * fill, rect.max.y}};
    if (!(drawn.width() > 0.0f && drawn.height() > 0.0f)) return;
    const float halfSide = Mathf::Min(drawn.width(), drawn.height()) * 0.5f;
    const float radius = image.cornerRadius > 0.0f ? Mathf::Min(image.cornerRadius, halfSide) : 0.0f;
    list.Add({drawn, {{0.0f, 0.0f}, {fill, 1.0f}}, color, UiTexture::White, radius});
}

void UiDrawListBuilder::AddJoystick(const Joystick& stick, UiDrawList& list) {
    const float range = stick.handleRange;
    if (!(range > 0.0f)) return;  // no deflection to show
    const Vector2 centre = stick.DragOrigin();
    AddCircle(centre, range, kStickBaseColor, list);
    AddCircle(centre + stick.Direction() * range, range * kKnobRadiusFraction, kStickKnobColor, list);
}

}  // namespace engine
