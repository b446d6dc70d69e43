#pragma once
// A renderer that records what is drawn, with fixed font metrics (full-width
// characters one em, the rest half an em), for tests that check layout and
// drawing without a window.
#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

class RecordingRenderer final : public Renderer {
public:
    enum class Kind { Fill, Texture, Text, PushClip, PopClip };
    struct Call {
        Kind kind = Kind::Fill;
        Rect rect;                        // Fill, Texture, PushClip
        Color color;                      // Fill, Texture (tint), Text
        const engine::Texture* texture = nullptr;
        float rotation = 0.0f;
        std::string text;                 // Text
        float pointSize = 0.0f;
        Vec2 pos;                         // Text: top-left of the line
        bool bold = false;
    };

    std::vector<Call> calls;
    FixedFontMetrics metrics;

    void FillRect(const Rect& r, Color c) override {
        Call call = Make(Kind::Fill);
        call.rect = r;
        call.color = c;
        calls.push_back(std::move(call));
    }
    void DrawTexture(const engine::Texture& t, const Rect& dst, Color tint, float rotationDegrees) override {
        Call call = Make(Kind::Texture);
        call.rect = dst;
        call.color = tint;
        call.texture = &t;
        call.rotation = rotationDegrees;
        calls.push_back(std::move(call));
    }
    void DrawText(std::string_view utf8, float pointSize, Vec2 pos, Color c, bool bold) override {
        Call call = Make(Kind::Text);
        call.color = c;
        call.text = std::string(utf8);
        call.pointSize = pointSize;
        call.pos = pos;
        call.bold = bold;
        calls.push_back(std::move(call));
    }
    const FontMetrics& Metrics() const override { return metrics; }
    void PushClip(const Rect& r) override {
        Call call = Make(Kind::PushClip);
        call.rect = r;
        calls.push_back(std::move(call));
    }
    void PopClip() override { calls.push_back(Make(Kind::PopClip)); }

    // Draws the application's scenes afresh.
    void Capture(const Application& app) {
        calls.clear();
        app.Draw(*this);
    }
    std::vector<Call> Of(Kind kind) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.kind == Kind::Text) out.push_back(c.text);
        return out;
    }

private:
    static Call Make(Kind kind) {
        Call call;
        call.kind = kind;
        return call;
    }
};

}  // namespace engine
