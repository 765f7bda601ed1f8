#include "battle/player/BattlePlayer.h"

#include <utility>

CBattlePlayer::CBattlePlayer(pb::BattlePlayerDef info) : info(std::move(info)) {}

CBattlePlayer::~CBattlePlayer() = default;
