// casebook_all_cases_script: plays all 21 cases in order through the game harness, as a new
// player, and prints the script of what it did (host/Script.h), which any build of the game then
// plays again: `casebook --headless --script` with it ends with every case solved. Exits 1 when
// the harness's own play did not get there.

#include <cstdio>
#include <exception>
#include <string>

#include "tests/support/Playthrough.h"

int main() {
    try {
        tests::GameHarness game;
        std::string script =
            "# All 21 cases in order, from a new player to every region open; written by\n"
            "# casebook_all_cases_script. Coordinates are design points, origin bottom left.\n";
        game.recordScript(&script);
        game.advance(0.5);
        tests::play::pressPlay(game);
        for (int level = 1; level <= app::kCaseCount; ++level) {
            tests::play::playCase(game, level);
        }
        game.recordScript(nullptr);
        if (game.saveFileText() != "CompleteLevel=21\n") {
            std::fprintf(stderr, "casebook_all_cases_script: the play ended with \"%s\" saved\n",
                         game.saveFileText().c_str());
            return 1;
        }
        std::fputs(script.c_str(), stdout);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "casebook_all_cases_script: %s\n", error.what());
        return 1;
    }
}
