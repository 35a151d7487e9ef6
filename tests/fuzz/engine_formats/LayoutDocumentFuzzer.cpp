// Any layout text parses or is refused without a crash; a parsed document builds its node tree
// and plays its timeline (pictures and fonts it names are simply missing).
#include "engine/core/RefPtr.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {
engine::HeadlessEngine* headless = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    headless = new engine::HeadlessEngine(); // lives for the whole run
    headless->runScene(engine::Scene::create());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string json(reinterpret_cast<const char*>(bytes), size);
    auto document = std::make_shared<engine::LayoutDocument>();
    std::string error;
    if (engine::LayoutDocument::parse(json, "fuzz.csb", *document, error)) {
        for (const engine::LayoutFrameRange& range : document->frameRanges)
            (void)document->findFrameRange(range.name);

        engine::Node* root = engine::LayoutReader::buildNode(document->root, "fuzz.csb");
        headless->runningScene()->addChild(root);
        engine::Timeline* timeline = engine::Timeline::create(
            std::shared_ptr<const engine::TimelineData>(document, &document->timeline));
        root->runAction(timeline);
        const engine::LayoutFrameRange* range =
            document->frameRanges.empty() ? nullptr : &document->frameRanges[0];
        if (range)
            timeline->gotoFrameAndPlay(range->start, range->end, true);
        else
            timeline->gotoFrameAndPlay(0, false);
        headless->step(3);
        root->removeFromParentAndCleanup(true);
    }
    headless->step(1); // drains the autorelease pool
    headless->clearLog();
    return 0;
}
