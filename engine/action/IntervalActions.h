#pragma once

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// Moves to a fixed position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(ActionTarget* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    bool init(float duration, const Vec2& position);

protected:
    Vec2 _start;
    Vec2 _end;
};

// Moves by an offset. Motion other code gives the target meanwhile (another MoveBy, a drag)
// is kept, so several relative moves add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(ActionTarget* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    bool init(float duration, const Vec2& delta);

protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(ActionTarget* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    bool init(float duration, float scaleX, float scaleY);

protected:
    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
};

// Multiplies the scale the target has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(ActionTarget* target) override;
    ScaleBy* clone() const override;
    bool init(float duration, float factorX, float factorY);

private:
    float _factorX = 1.0f, _factorY = 1.0f;
};

// Rotates to an angle in degrees (clockwise) the short way round, as players expect of a turn.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    static RotateTo* create(float duration, float degreesX, float degreesY);
    void startWithTarget(ActionTarget* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    bool init(float duration, float degreesX, float degreesY);

private:
    float _endX = 0.0f, _endY = 0.0f;
    float _startX = 0.0f, _startY = 0.0f;
    float _deltaX = 0.0f, _deltaY = 0.0f;
};

// Rotates by an angle in degrees (clockwise), any number of turns.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, float degreesX, float degreesY);
    void startWithTarget(ActionTarget* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    bool init(float duration, float degreesX, float degreesY);

private:
    float _deltaX = 0.0f, _deltaY = 0.0f;
    float _startX = 0.0f, _startY = 0.0f;
};

// Changes opacity (0–255) to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(ActionTarget* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    bool init(float duration, std::uint8_t opacity);

protected:
    std::uint8_t _start = 255;
    std::uint8_t _end = 255;
};

// Fades to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    bool init(float duration);

};

// Fades to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    bool init(float duration);

};

// Changes the colour to a value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(ActionTarget* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    bool init(float duration, const Color3B& color);

private:
    Color3B _start;
    Color3B _end;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override;

};

} // namespace engine
