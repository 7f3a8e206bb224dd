// What the start demos do before a fight: each side's member first in its team order becomes
// the fighter.
#pragma once

// Each side's character, colour and vitality level from its member at team order +1316; a side
// whose order byte lies outside the team's four slots keeps its own.
void first_members();
