/*
 * Builds the table that ties theme field names to members of GameConstructor, which is how a
 * lookup by text reaches a value. The table is made on the first call and shared by later ones.
 */
#include "game/theme/GameConstructor.h"

namespace Quillon::Glidepuck {

using Quillon::GameConstructor::ContentReplaceAttribute;
using Quillon::GameConstructor::DoNotExportAttribute;
using Quillon::GameConstructor::FieldTable;

const FieldTable<GameConstructor>& GameConstructor::Fields() {
  static const FieldTable<GameConstructor> fields = [] {
    FieldTable<GameConstructor> table("GameConstructor");
    // The string is the lookup key, so it must match the designer data's spelling even if the
    // member is renamed. MUTE is passed by value, the others as member pointers.
    table.Field("gameTitle", &GameConstructor::gameTitle)
        .Field("musicMain", &GameConstructor::musicMain)
        .Field("puck", &GameConstructor::puck, {ContentReplaceAttribute{}})
        .Field("strickerPlayerOne", &GameConstructor::strickerPlayerOne, {ContentReplaceAttribute{}})
        .Field("strickerPlayerTwo", &GameConstructor::strickerPlayerTwo, {ContentReplaceAttribute{}})
        .Field("MUSIC_DB", &GameConstructor::MUSIC_DB)
        .Field("SOUND_MENU_DB", &GameConstructor::SOUND_MENU_DB)
        .Field("SOUND_GAME_DB", &GameConstructor::SOUND_GAME_DB)
        .Constant("MUTE", MUTE)
        .Field("Persistent", &GameConstructor::Persistent, {DoNotExportAttribute{}});
    return table;
  }();
  return fields;
}

}  // namespace Quillon::Glidepuck
