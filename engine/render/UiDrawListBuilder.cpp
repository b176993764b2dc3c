#include "engine/render/UiDrawListBuilder.h"

#include <optional>
#include <utility>

#include "engine/camera/FilmingCamera.h"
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

// The upright quad of a turned element, moved to where the turn takes its centre and turned with it.
UiQuad Turned(UiQuad quad, const UiPlacement& placed) {
    if (placed.turn == 0.0f && placed.turnMove == Vector2{}) return quad;
    const Vector2 centre = quad.rect.center();
    const Vector2 shift = placed.Turned(centre) - centre;
    quad.rect = {quad.rect.min + shift, quad.rect.max + shift};
    quad.turn = placed.turn;
    return quad;
}

void AddCircle(Vector2 centre, float radius, Color color, UiDrawList& list) {
    const Vector2 half{radius, radius};
    list.Add({{centre - half, centre + half}, kWholeTexture, color, UiTexture::White, radius, nullptr});
}

}  // namespace

void UiDrawListBuilder::Build(World& world, UiDrawList& list) {
    list.Clear();
    if (UiSystem* ui = world.FindExtension<UiSystem>()) {
        const std::vector<Ref<Canvas>>& canvases = ui->CanvasesBackToFront();
        AddWorldCanvases(canvases, world, list);
        for (const Ref<Canvas>& canvas : canvases) {
            if (!UiSystem::DrawsTree(canvas.Get()) || canvas->IsWorldSpace()) continue;
            const SceneObject& root = canvas->GetSceneObject();
            AddTree(root, PlacementOf(root), list);
        }
    }
    _joysticks.clear();
    world.FindObjectsOfType(_joysticks);
    for (const Joystick* stick : _joysticks)
        if (stick->IsEnabled() && stick->IsDragging()) AddJoystick(*stick, list);
}

void UiDrawListBuilder::AddWorldCanvases(const std::vector<Ref<Canvas>>& canvases, const World& world,
                                         UiDrawList& list) {
    _worldCanvases.clear();
    const Camera* camera = FilmingCameraOf(world, _cameras);
    if (camera == nullptr) return;
    const Vector2 screen = Screen::FullRect().size();
    for (const Ref<Canvas>& canvas : canvases) {
        if (!UiSystem::DrawsTree(canvas.Get()) || !canvas->IsWorldSpace()) continue;
        float depth = 0.0f;
        if (const std::optional<UiPlacement> placed = canvas->RootPlacement(camera, screen, &depth))
            _worldCanvases.push_back({depth, canvas.Get(), *placed});
    }
    // Farther first, so that a nearer label covers a farther one; equal depths keep the canvases' order. In
    // place (a stable sort may take a buffer), and the list is nearly sorted from the frame before.
    for (std::size_t i = 1; i < _worldCanvases.size(); ++i)
        for (std::size_t j = i; j > 0 && _worldCanvases[j - 1].depth < _worldCanvases[j].depth; --j)
            std::swap(_worldCanvases[j - 1], _worldCanvases[j]);
    for (const SeenWorldCanvas& seen : _worldCanvases) AddTree(seen.canvas->GetSceneObject(), seen.placed, list);
}

void UiDrawListBuilder::AddTree(const SceneObject& object, const UiPlacement& placed, UiDrawList& list) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(&object.GetComponentAt(i));
        if (graphic == nullptr || !graphic->IsEnabled()) continue;
        const Color color = Shown(*graphic);
        if (!(color.a > 0.0f)) continue;  // faded out
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            AddImage(*image, color, placed, list);
        else if (const auto* label = dynamic_cast<const TextLabel*>(graphic))
            AddText(*label, color, placed, list);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.GetChild(i);
        AddTree(child, PlacementIn(child, placed), list);
    }
}

void UiDrawListBuilder::AddImage(const Image& image, Color color, const UiPlacement& placed, UiDrawList& list) {
    // A fill bar: the quad and its texture both end at the filled part, so a picture is cropped, not squashed.
    const float fill = image.FillAmount();
    const Rect& rect = placed.rect;
    const Rect drawn = placed.ToScreen(Rect{rect.min, {rect.min.x + rect.width() * fill, rect.max.y}});
    if (!drawn.HasArea()) return;
    const float halfSide = Mathf::Min(drawn.width(), drawn.height()) * 0.5f;
    const float scale = Mathf::Min(Mathf::Abs(placed.scale.x), Mathf::Abs(placed.scale.y));
    const float radius = image.cornerRadius > 0.0f ? Mathf::Min(image.cornerRadius * scale, halfSide) : 0.0f;
    const Rect uv{{0.0f, 0.0f}, {fill, 1.0f}};
    const Sprite* sprite = image.sprite.Get();
    if (sprite != nullptr && sprite->HasData())
        list.Add(Turned({drawn, uv, color, UiTexture::Sprite, radius, sprite->file.data}, placed));
    else
        list.Add(Turned({drawn, uv, color, UiTexture::White, radius, nullptr}, placed));
}

void UiDrawListBuilder::AddText(const TextLabel& label, Color color, const UiPlacement& placed, UiDrawList& list) {
    // Laid out at the label's own size in its frame, then each glyph placed: a scaled label scales its text.
    _unplacedText.Clear();
    AddTextQuads(_font, label, color, placed.rect, _unplacedText);
    for (UiQuad glyph : _unplacedText.Quads()) {
        glyph.rect = placed.ToScreen(glyph.rect);
        if (glyph.rect.HasArea()) list.Add(Turned(glyph, placed));
    }
}

void UiDrawListBuilder::AddJoystick(const Joystick& stick, UiDrawList& list) {
    const float range = stick.handleRange;
    if (!(range > 0.0f)) return;  // no deflection to show
    const Vector2 centre = stick.DragOrigin();
    AddCircle(centre, range, kStickBaseColor, list);
    AddCircle(centre + stick.Direction() * range, range * kKnobRadiusFraction, kStickKnobColor, list);
}

}  // namespace engine
