// The desktop program. Until the game's screens exist it shows a small engine scene: a star field
// and craft moving on their own, and a fighter that follows a dragged mouse or finger.
//
//   nebula-guard                      opens the window
//   nebula-guard --png OUT.png [--frames N]
//                                     renders the scene after N steps (default 120) into a picture,
//                                     with no display needed
//   nebula-guard --window-shot OUT.png [--frames N]
//                                     opens the window, writes what it shows after N steps, exits
//   --window WxH                      the window's first size in points (default 480x800)
//   --data-dir DIR                    the writable folder (default: the user's data folder)

#include "game/app/GameInfo.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/media/Sprite.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WritableFolder.h"
#include "engine/platform/sdl/DesktopApplication.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>

using namespace engine;

namespace {

// Pictures drawn in code, so the demo needs no asset files.
Texture* paint(int w, int h, const std::function<Color4B(float x, float y)>& shade)
{
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Normalised -1…1, y up.
            const Color4B c = shade((x + 0.5f) / w * 2 - 1, 1 - (y + 0.5f) / h * 2);
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return Texture::createWithImage(image);
}

Texture* fighterPicture()
{
    return paint(48, 56, [](float x, float y) {
        const bool hull = std::fabs(x) < (1 - y) * 0.5f && y > -0.7f;
        const bool wings = y < 0.0f && y > -0.6f && std::fabs(x) < 0.95f + y * 0.3f;
        const bool cockpit = x * x + (y - 0.2f) * (y - 0.2f) < 0.03f;
        if (cockpit) return Color4B{120, 220, 255, 255};
        if (hull) return Color4B{220, 225, 235, 255};
        if (wings) return Color4B{70, 110, 200, 255};
        return Color4B{0, 0, 0, 0};
    });
}

Texture* enemyPicture()
{
    return paint(40, 40, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        if (r > 0.95f) return Color4B{0, 0, 0, 0};
        if (std::fabs(x) < 0.15f || std::fabs(y) < 0.15f) return Color4B{255, 210, 80, 255};
        return Color4B{std::uint8_t(200 - 100 * r), 40, 60, 255};
    });
}

Texture* starPicture()
{
    return paint(6, 6, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return Color4B{255, 255, 255, std::uint8_t(r >= 1 ? 0 : 255 * (1 - r))};
    });
}

class DemoLayer : public Layer {
public:
    static DemoLayer* create() { return createAutoreleased<DemoLayer>(); }

    bool init() override
    {
        if (!Layer::init()) return false;
        const Size size = Director::getInstance()->getWinSize();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);

        Texture* star = starPicture();
        for (int i = 0; i < 80; ++i) {
            Sprite* dot = Sprite::createWithTexture(star);
            dot->setPosition(unit(random) * size.width, unit(random) * size.height);
            dot->setScale(0.5f + unit(random));
            dot->setOpacity(std::uint8_t(90 + 160 * unit(random)));
            _stars.push_back({dot, 40.0f + 120.0f * unit(random)});
            addChild(dot, -1);
        }

        Texture* enemy = enemyPicture();
        for (int i = 0; i < 5; ++i) {
            Sprite* craft = Sprite::createWithTexture(enemy);
            craft->setPosition(60.0f + i * 90.0f, 620.0f - (i % 2) * 60.0f);
            const float sway = i % 2 ? 50.0f : -50.0f;
            craft->runAction(RepeatForever::create(
                Sequence::create({MoveBy::create(1.5f, {sway, -30}), MoveBy::create(1.5f, {-sway, 30})})));
            craft->runAction(RepeatForever::create(RotateBy::create(2.0f + i * 0.5f, 360)));
            addChild(craft);
        }

        _fighter = Sprite::createWithTexture(fighterPicture());
        _fighter->setPosition(size.width / 2, 160);
        addChild(_fighter, 1);
        setTouchEnabled(true);
        scheduleUpdate();
        return true;
    }

    void onEnter() override
    {
        Layer::onEnter();
        // Sounds of the generated asset tree, when it is there.
        if (FileUtils::getInstance().isFileExist(kMusic)) AudioEngine::getInstance().playBackgroundMusic(kMusic, true);
    }

    // The fighter follows the finger by its movement, wherever the drag starts, and stays on screen.
    bool onTouchBegan(Touch*, Event*) override
    {
        if (FileUtils::getInstance().isFileExist(kShot)) AudioEngine::getInstance().playEffect(kShot);
        return true;
    }
    void onTouchMoved(Touch* touch, Event*) override
    {
        const Size size = Director::getInstance()->getWinSize();
        Vec2 p = _fighter->getPosition() + touch->getDelta();
        p.x = std::fmax(0.0f, std::fmin(size.width, p.x));
        p.y = std::fmax(0.0f, std::fmin(size.height, p.y));
        _fighter->setPosition(p);
    }

    void update(float dt) override
    {
        const float height = Director::getInstance()->getWinSize().height;
        for (Star& s : _stars) {
            float y = s.sprite->getPositionY() - s.speed * dt;
            if (y < -4.0f) y += height + 8.0f;
            s.sprite->setPositionY(y);
        }
    }

private:
    static constexpr const char* kMusic = "music/gamebg0.mp3";
    static constexpr const char* kShot = "music/planeshoot0.mp3";

    struct Star {
        Sprite* sprite;
        float speed;
    };
    std::vector<Star> _stars;
    Sprite* _fighter = nullptr;
};

class DemoApplication : public ApplicationHooks {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->getView().setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        director->setAnimationInterval(1.0f / 60.0f);
        Scene* scene = Scene::create();
        scene->addChild(DemoLayer::create());
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        Director::getInstance()->stopAnimation();
        AudioEngine::getInstance().pauseBackgroundMusic();
    }
    void applicationWillEnterForeground() override
    {
        Director::getInstance()->startAnimation();
        AudioEngine::getInstance().resumeBackgroundMusic();
    }
};

int renderToPicture(const char* path, int frames)
{
    DemoApplication app;
    Director* director = Director::getInstance();
    director->setApplicationHooks(&app);
    if (!director->applicationDidFinishLaunching()) return 1;
    for (int i = 0; i < frames; ++i) director->mainLoopStep();
    auto target = OffscreenRenderer::create(480, 800);
    const bool ok = target && (target->renderRunningScene(), target->savePng(path));
    director->end();
    director->setApplicationHooks(nullptr);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* png = nullptr;
    const char* windowShot = nullptr;
    int frames = 120;
    int windowWidth = 480, windowHeight = 800;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            png = argv[++i];
        } else if (std::strcmp(argv[i], "--window-shot") == 0 && i + 1 < argc) {
            windowShot = argv[++i];
        } else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &windowWidth, &windowHeight) == 2 && windowWidth > 0 &&
                   windowHeight > 0) {
            ++i;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            ++i;   // read by resolveWritableFolder below
        } else {
            std::fprintf(stderr, "usage: %s [--png OUT.png | --window-shot OUT.png] [--frames N] [--window WxH] [--data-dir DIR]\n", argv[0]);
            return 2;
        }
    }
    FileUtils::getInstance().setWritablePath(resolveWritableFolder(argc, argv));
    const char* assets = std::getenv("NG_ASSET_ROOT");
    FileUtils::getInstance().addSearchPath(assets && *assets ? assets : NG_DEFAULT_ASSET_ROOT);

    if (png) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        return renderToPicture(png, frames < 0 ? 0 : frames);
    }
    DemoApplication app;
    DesktopApplication::Options options;
    options.title = kGameName;
    options.width = windowWidth;
    options.height = windowHeight;
    if (windowShot) {
        options.screenshotPath = windowShot;
        options.screenshotAfterSteps = frames;
    }
    return DesktopApplication(options).run(app);
}
