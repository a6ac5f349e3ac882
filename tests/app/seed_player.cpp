// e2e_seed_player NAME
// Makes NAME the last player in the settings store of $XDG_CONFIG_HOME, with
// a new player's preferences and the player dialog switched off, so that the
// program starts with that player as it would after a session of theirs.
#include <iostream>

#include "app/preferences.h"
#include "platform/store.h"

int main(int argc, char** argv) {
    using namespace quillon;
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " NAME\n";
        return 2;
    }
    const std::unique_ptr<platform::Store> store = platform::Store::Open(platform::Store::DefaultPath(), std::cerr);
    if (!store) return 1;
    app::Preferences prefs;
    prefs.playerName = argv[1];
    prefs.dontShowPlayerDialog = 1;
    prefs.playerIndex = app::FindOrAddPlayer(*store, prefs.playerName);
    app::LoadPreferences(*store, prefs);
    return app::SaveLastPlayer(*store, prefs) ? 0 : 1;
}
