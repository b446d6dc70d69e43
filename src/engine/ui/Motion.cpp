#include "engine/ui/Motion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

float Motion::EasedAt(float t) const {
    if (duration <= 0.0f) return 1.0f;
    const float x = std::clamp(t / duration, 0.0f, 1.0f);
    const float inv = 1.0f - x;
    if (!overshoot) return 1.0f - inv * inv * inv;  // cubic ease-out
    // Back ease-out: passes 1 by about a tenth, then settles.
    constexpr float c = 1.70158f;
    return 1.0f + (c + 1.0f) * std::pow(x - 1.0f, 3.0f) + c * std::pow(x - 1.0f, 2.0f);
}

void Motion::Replay() {
    Node& n = GetNode();
    if (playing_) Settle();
    rest_ = n.offset;
    restScale_ = n.scale;
    restAlpha_ = n.alpha;
    elapsed_ = 0.0f;
    playing_ = true;
    Apply(0.0f, 0.0f);
}

void Motion::Prime() {
    Node& n = GetNode();
    rest_ = n.offset;
    restScale_ = n.scale;
    restAlpha_ = n.alpha;
    Apply(0.0f, 0.0f);
    primed_ = true;
}

void Motion::Start() {
    started_ = true;
    lastFrame_ = HasApp() ? App().GetTime().frameCount : 0;
    if (!primed_) {
        Replay();
        return;
    }
    // Already in its first look since it was made.
    elapsed_ = 0.0f;
    playing_ = true;
}

void Motion::LateUpdate() {
    const std::uint64_t frame = HasApp() ? App().GetTime().frameCount : lastFrame_ + 1;
    // A gap in the frames this ran means the node was hidden in between: it
    // has just been shown again.
    const bool reshown = started_ && frame > lastFrame_ + 1;
    lastFrame_ = frame;
    if (reshown) {
        if (playing_) Settle();
        Replay();
    }
    if (!playing_) return;
    elapsed_ += HasApp() ? App().GetTime().deltaTime : 0.0f;
    if (elapsed_ >= duration) {
        Settle();
        return;
    }
    Apply(EasedAt(elapsed_), std::clamp(elapsed_ / duration, 0.0f, 1.0f));
}

void Motion::OnDestroy() {
    if (playing_ || (primed_ && !started_)) Settle();
}

void Motion::OnHidden() {
    if (closeSeconds <= 0.0f || !HasApp()) return;
    Node& n = GetNode();
    // Nothing to see when it is hidden with its parent, or never showed.
    if (!n.Parent() || !n.Parent()->ActiveInHierarchy() || n.WorldAlpha() <= 0.0f) return;
    Scene* scene = n.GetScene();
    if (!scene) return;
    // On the scene's root, not beside the node: a screen walking the node's
    // siblings never meets it.
    Node& ghost = scene->Root().AddChild(n.Name() + "Afterimage");
    ghost.rect = {0, 0, kCanvasWidth, kCanvasHeight};
    for (const Node* top = &n; top; top = top->Parent())
        if (top->Parent() == &scene->Root()) ghost.sortingOrder = top->sortingOrder;
    auto& a = ghost.AddComponent<Afterimage>();
    a.target = &n;
    a.duration = closeSeconds;
    a.drop = closeDrop;
}

void Motion::Apply(float eased, float linear) {
    Node& n = GetNode();
    const float k = 1.0f - eased;
    n.offset = {rest_.x + from.x * k, rest_.y + from.y * k};
    n.scale = restScale_ * (1.0f + (fromScale - 1.0f) * k);
    // The fade is done in the first half, so a window's face is whole while
    // it still travels (the parts fade one by one, and what lies below would
    // show through a face half faded for long); it follows the unbounced
    // curve, so an overshoot never shows more than fully opaque.
    const float half = std::min(1.0f, 2.0f * linear);
    const float fade = 1.0f - (1.0f - half) * (1.0f - half);
    n.alpha = restAlpha_ * (fromAlpha + (1.0f - fromAlpha) * fade);
}

void Motion::Settle() {
    Node& n = GetNode();
    n.offset = rest_;
    n.scale = restScale_;
    n.alpha = restAlpha_;
    playing_ = false;
}

namespace {

// Forwards drawing with every colour faded and everything moved down.
class FadingRenderer : public Renderer {
public:
    FadingRenderer(Renderer& inner, float alpha, float dy) : inner_(inner), alpha_(alpha), dy_(dy) {}
    void FillRect(const Rect& r, Color c) override { inner_.FillRect(Move(r), Fade(c)); }
    void DrawTexture(const Texture& t, const Rect& dst, Color tint, float rotation) override {
        inner_.DrawTexture(t, Move(dst), Fade(tint), rotation);
    }
    void DrawTexturePart(const Texture& t, const Rect& src, const Rect& dst, Color tint) override {
        inner_.DrawTexturePart(t, src, Move(dst), Fade(tint));
    }
    // Whole, so that a renderer drawing nine-piece pictures from a composed copy does so here too.
    void DrawTextureSliced(const Texture& t, float border, float corner, const Rect& dst, Color tint) override {
        inner_.DrawTextureSliced(t, border, corner, Move(dst), Fade(tint));
    }
    void DrawText(std::string_view utf8, float size, Vec2 pos, Color c, bool bold) override {
        inner_.DrawText(utf8, size, {pos.x, pos.y + dy_}, Fade(c), bold);
    }
    const FontMetrics& Metrics() const override { return inner_.Metrics(); }
    const FontMetrics& BoldMetrics() const override { return inner_.BoldMetrics(); }
    void PushClip(const Rect& r) override { inner_.PushClip(Move(r)); }
    void PopClip() override { inner_.PopClip(); }

private:
    Rect Move(Rect r) const { return {r.x, r.y + dy_, r.w, r.h}; }
    Color Fade(Color c) const {
        c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * alpha_ + 0.5f);
        return c;
    }
    Renderer& inner_;
    float alpha_, dy_;
};

// The node's tree as the frame draws it, the node's own hidden flag aside.
void DrawTree(const Node& n, Renderer& r, bool root) {
    if ((!root && !n.ActiveSelf()) || n.Destroyed()) return;
    for (const auto& c : n.Components())
        if (c->Enabled() && !c->Destroyed()) c->Draw(r);
    for (const auto& ch : n.Children()) DrawTree(*ch, r, false);
    for (const auto& c : n.Components())
        if (c->Enabled() && !c->Destroyed()) c->DrawOver(r);
}

}  // namespace

float Afterimage::Remaining() const {
    if (duration <= 0.0f) return 0.0f;
    const float x = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    return 1.0f - x * x;  // eases in: it leaves slowly, then quickly
}

void Afterimage::LateUpdate() {
    Node* t = target;
    elapsed_ += HasApp() ? App().GetTime().deltaTime : 0.0f;
    // Gone, shown again, or done.
    if (!t || t->ActiveSelf() || elapsed_ >= duration) GetNode().Destroy();
}

void Afterimage::Draw(Renderer& r) const {
    const Node* t = target;
    if (!t || t->ActiveSelf() || GetNode().Destroyed()) return;
    const float k = Remaining();
    if (k <= 0.0f) return;
    FadingRenderer faded(r, k, drop * (1.0f - k));
    DrawTree(*t, faded, true);
}

}  // namespace engine
