// The rooms mode: its start scene "RoomsStart", the gallery corridor with its doors, its end
// and windows zombies break through, and the rooms behind the doors, dressed from the run's
// seeds with furniture, pictures, posters, dead bodies, lamps and stains.
#pragma once

namespace content {

void RegisterRoomScenes();

}  // namespace content
