// screens --out DIR [--save FILE] [--only NAME] [--clock SECONDS]: renders every screen and popup headless, in the
// state a player sees it, to DIR/<name>.png, and all of them side by side to DIR/contact.png.
// Each shot starts from a fixed profile kept in DIR (never the player's save), or from the save
// FILE, read only. Any warning a screen logs (a missing widget or picture, a text out of its box
// or, in English, running into a neighbour its Chinese kept clear of: FitCheck.h) is printed and
// makes the exit status 1. --clock fixes the wall clock, so every run draws the same pictures.
#include "tools/screens/Gallery.h"
#include "tools/screens/FitCheck.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/media/Sprite.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/Utf8.h"
#include "game/support/GameInfo.h"
#include "game/support/Random.h"
#include "game/app/ScreenRegistry.h"
#include "game/app/StartLanguage.h"
#include "game/support/Texts.h"
#include "game/data/GameConfigData.h"

#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

bool contactSheet(const std::vector<std::string>& files, const std::vector<std::string>& names,
                  const std::string& out)
{
    const int columns = 6, cellW = 240, cellH = 430;
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    const Size size{float(columns * cellW), float(rows * cellH)};
    auto target = OffscreenRenderer::create(int(size.width), int(size.height), size);
    if (!target) return false;
    Node* sheet = Node::create();
    sheet->setContentSize(size);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const float x = float(i % columns) * cellW, top = size.height - float(i / columns) * cellH;
        Sprite* picture = Sprite::create(files[i]);
        if (!picture) continue;
        picture->setScale(0.48f);
        picture->setPosition(x + cellW / 2.0f, top - 200);
        sheet->addChild(picture);
        LabelBMFont* caption = LabelBMFont::create(names[i], "font/shuzitongyong.fnt");
        caption->setScale(0.6f);
        caption->setPosition(x + cellW / 2.0f, top - 415);
        sheet->addChild(caption);
    }
    sheet->retain();
    target->render(*sheet, {18, 22, 34, 255});
    sheet->release();
    return target->savePng(out);
}

std::string absolute(const std::string& path)
{
    std::string result = path;
    if (char* resolved = realpath(path.c_str(), nullptr)) {
        result = resolved;
        std::free(resolved);
    }
    return result;
}

// In English no label shows a Chinese character: each one that does is a warning, so the run fails.
void warnOfChineseLabels(Node* node)
{
    if (!node || !node->isVisible()) return;
    if (auto* label = dynamic_cast<LabelBMFont*>(node)) {
        for (char32_t c : decodeUtf8(label->getString()))
            if (c >= 0x2e80) {
                NG_LOG_WARN("a label shows Chinese in English: \"%s\"", label->getString().c_str());
                break;
            }
    }
    for (Node* child : node->getChildren()) warnOfChineseLabels(child);
}

} // namespace

int main(int argc, char** argv)
{
    std::string outDir, save, only, language;
    long long clock = -1;
    CommandLine commandLine("screens", "Renders every screen and popup with no display, with a contact sheet.");
    commandLine.addText("--out", "DIR", "the folder the pictures go to (made when missing)", outDir);
    commandLine.addText("--save", "FILE", "show this save file (read only) instead of the fixed profile", save);
    commandLine.addText("--only", "NAME", "render only the shot NAME", only);
    commandLine.addInteger("--clock", "SECONDS",
                           "fix the wall clock at SECONDS since the epoch: the same pictures on every run", 0,
                           (1LL << 31) - 1, clock);
    commandLine.addOption("--lang", {"zh|en"},
                          "the language of the screens (default: the profile's choice, else the system's)",
                          [&language](const std::vector<std::string>& values) -> std::string {
                              Language parsed = Language::Chinese;
                              if (!Texts::fromCode(values[0], parsed)) return "--lang takes zh or en";
                              language = values[0];
                              return "";
                          });
    if (auto status = commandLine.exitStatus(commandLine.parse(argc, argv))) return *status;
    if (outDir.empty()) return *commandLine.exitStatus(commandLine.fail("give --out DIR"));
    if (!only.empty()) {
        bool known = false;
        for (const Shot& shot : galleryShots()) known = known || only == shot.name;
        if (!known) return *commandLine.exitStatus(commandLine.fail("there is no shot named " + only));
    }
    if (!save.empty()) {
        // Said once here, rather than a new profile shown in every shot as if it were the file's.
        engine::UserFile file = FileUtils::readUserFile(save, GameConfigData::kSaveFileSizeLimit);
        if (file.outcome != engine::UserFile::Outcome::Read) {
            std::fprintf(stderr, "screens: cannot read the save file %s: %s\n", save.c_str(),
                         file.reason(GameConfigData::kSaveFileSizeLimit).c_str());
            return 1;
        }
        GameConfigData check;
        if (check.loadSaveDocument(file.bytes.data(), file.bytes.size()) != GameConfigData::LoadResult::Loaded) {
            std::fprintf(stderr, "screens: %s is not a save file\n", save.c_str());
            return 1;
        }
    }

    const AssetTreeSearch assets = findGameAssets();
    if (assets.found.empty()) {
        std::fprintf(stderr, "screens: no asset tree found; build it or name one with %s\n", kAssetRootVariable);
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    FileUtils::createDirectories(outDir);
    // Pictures are read back by absolute path for the contact sheet.
    outDir = absolute(outDir);
    if (!save.empty()) save = absolute(save);
    FileUtils::getInstance().addSearchPath(assets.found);
    FileUtils::getInstance().setWritablePath(outDir);

    // Warnings are the point of a run: each is printed with the shot that logged it.
    std::string current = "start";
    int warnings = 0;
    setLogSink([&](LogLevel level, const std::string& message) {
        if (level < LogLevel::Warning) return;
        ++warnings;
        std::fprintf(stderr, "screens: %s: %s\n", current.c_str(), message.c_str());
    });

    // The calendar screens and every random draw (seeded from the clock) then repeat exactly.
    if (clock >= 0) WallClock::setFixed(static_cast<long>(clock));
    const std::vector<std::string> textPictures = fit::textPictures(assets.found);
    registerScreens();
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    Director* director = Director::getInstance();
    std::vector<std::string> files, names;
    bool ok = true;
    // Sets the shot up in `lang` ("" for the run's language) and steps it to its picture.
    auto setUp = [&](const Shot& shot, const std::string& fixed, const std::string& lang) {
        director->reset();
        // Random draws and particles start over as at the program's start, so a shot looks the same
        // whatever shots came before it (and alone, with --only).
        setsrand();
        ParticleSystemQuad::restartSeeds();
        if (save.empty()) {
            // A new player's profile, every value through the save format (so nothing an earlier
            // shot set is left), then what the shot needs of it.
            std::remove(fixed.c_str());
            GameConfigData fresh;
            fresh.setSaveFilePath(fixed);
            fresh.initData();
            const std::string document = fresh.buildSaveDocument();
            data->setSaveFilePath(fixed);
            data->initData();
            data->loadSaveDocument(document.data(), document.size());
            if (shot.prepare) shot.prepare();
        } else {
            data->setSaveFilePath(save);
            data->initDataReadOnly();
        }
        applyStartLanguage(lang, *data);
        director->runWithScene(shot.build());
        // As the program's own pictures step: the loading bar shows what the game shows.
        OffscreenRenderer::stepRunningScene(shot.frames);
    };
    for (const Shot& shot : galleryShots()) {
        if (!only.empty() && only != shot.name) continue;
        current = shot.name;
        const std::string fixed = outDir + "/" + shot.name + ".xml";
        setUp(shot, fixed, language);
        const bool english = Texts::language() == Language::English;
        if (english) warnOfChineseLabels(director->getRunningScene());
        // Every text within its box; in English, also clear of what its Chinese kept clear of.
        const fit::ShotTexts texts = fit::measure(director->getRunningScene(), {480, 800}, textPictures);
        for (const std::string& line : fit::overflows(texts)) NG_LOG_WARN("a text overflows: %s", line.c_str());
        if (english) {
            setUp(shot, fixed, "zh");
            const fit::ShotTexts chinese = fit::measure(director->getRunningScene(), {480, 800}, textPictures);
            for (const std::string& line : fit::collisions(chinese, texts))
                NG_LOG_WARN("an English text collides: %s", line.c_str());
            setUp(shot, fixed, language);
        }
        auto target = OffscreenRenderer::create(480, 800);
        const std::string png = outDir + "/" + shot.name + ".png";
        if (!target || (target->renderRunningScene(), !target->savePng(png))) {
            std::fprintf(stderr, "screens: cannot write %s\n", png.c_str());
            ok = false;
        } else {
            files.push_back(png);
            names.push_back(shot.name);
            std::printf("%s\n", png.c_str());
        }
        std::remove(fixed.c_str());
    }
    current = "contact sheet";
    director->reset();
    const std::string sheet = outDir + "/contact.png";
    if (!contactSheet(files, names, sheet)) {
        std::fprintf(stderr, "screens: cannot write %s\n", sheet.c_str());
        ok = false;
    } else {
        std::printf("%s\n", sheet.c_str());
    }
    setLogSink(nullptr);
    if (warnings > 0) std::fprintf(stderr, "screens: %d warning(s)\n", warnings);
    return ok && warnings == 0 ? 0 : 1;
}
