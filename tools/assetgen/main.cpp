// ng-assetgen GROUP ROOT [ARGS]: writes one group of the game's assets below ROOT.
// The build runs the groups as separate commands so they generate in parallel.
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/Overlay.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

// Exit status 1 stands for a command line that cannot be run and 2 for a pass, group or final step
// that answered false. Makers called without a test of their result fall through to
// overlay::finish() at the end; those in a return statement leave directly with their own status.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: ng-assetgen battle|backgrounds|ui|kit|text|foes|mechs|sounds ROOT\n"
                     "       ng-assetgen GROUP ROOT --english TABLE  (the group's text pictures in English, below ROOT/en)\n"
                     "       ng-assetgen fonts ROOT MANIFEST SOURCE_ROOT [DEPFILE TARGET]\n"
                     "       ng-assetgen contact|mockup|bullets ROOT OUT.png\n"
                     "       ng-assetgen webicons FOLDER\n");
        return 1;
    }
    const std::string group = argv[1], root = argv[2];
    using namespace assetgen;
    // The English pass needs exactly five arguments with the option in fourth place, so `fonts
    // ROOT MANIFEST SOURCE_ROOT`, also five, is not taken for one.
    if (argc == 5 && std::strcmp(argv[3], "--english") == 0) {
        // The picture groups draw again with their texts in English; fonts and sounds have none.
        if (group == "fonts" || group == "sounds" || group == "contact" || group == "mockup" || group == "bullets") {
            std::fprintf(stderr, "ng-assetgen: %s has no English pass\n", group.c_str());
            return 1;
        }
        // The pass is opened before the chain below because the makers are handed nothing but the
        // root.
        if (!overlay::begin(root, group, argv[4])) return 2;
        // The option and its table are used up here; the chain then sees a plain GROUP ROOT
        // command.
        argc = 3;
    }
    if (group == "battle") makeBattleArt(root);
    else if (group == "backgrounds") makeBackgrounds(root);
    else if (group == "ui") makeUiArt(root);
    else if (group == "kit") makeKitArt(root);
    else if (group == "text") {
        if (!makeTextArt(root)) return 2;
    }
    else if (group == "foes") makeFoeParts(root);
    else if (group == "mechs") makeMechLayouts(root);
    else if (group == "resultscreens") makeResultScreens(root);
    else if (group == "battlescreens") makeBattleScreens(root);
    else if (group == "shellscreens") makeShellScreens(root);
    else if (group == "entryscreens") makeEntryScreens(root);
    else if (group == "upgradescreens") makeUpgradeScreens(root);
    else if (group == "dailyscreens") makeDailyScreens(root);
    else if (group == "sounds") makeSounds(root);
    else if (group == "fonts" && (argc == 5 || argc == 7))
        return makeFonts(root, argv[3], argv[4], argc == 7 ? argv[5] : "", argc == 7 ? argv[6] : "") ? 0 : 2;
    else if (group == "webicons") return makeWebIcons(root) ? 0 : 2;
    else if (group == "contact" && argc >= 4) return makeContactSheet(root, argv[3]) ? 0 : 2;
    else if (group == "mockup" && argc >= 4) return makeMockup(root, argv[3]) ? 0 : 2;
    else if (group == "bullets" && argc >= 4) return makeBulletSheet(root, argv[3]) ? 0 : 2;
    else {
        // A known group with an argument count its branch does not accept ends here too: fonts
        // takes argc 5 or 7, the three sheets at least 4.
        std::fprintf(stderr, "ng-assetgen: unknown group %s\n", group.c_str());
        return 1;
    }
    // This runs after a plain pass as well as after an English one, and its answer decides the
    // status.
    return overlay::finish() ? 0 : 2;
}
