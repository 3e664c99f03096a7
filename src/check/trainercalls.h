// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/gamechecker.h"
#include "game/release.h"

// Which bytes a trainer's battle sets before the game builds the party, as
// the release's facts say: the gym leader's special-move entry that the
// gym's script picks, and the rival's starter the champion's script pairs
// with each of the champion's parties. Red and Blue's only; Yellow's special
// moves need neither.
namespace corvelle::check {

TrainerCall trainerCall(const Release &release, int classId, std::int32_t index);

} // namespace corvelle::check
