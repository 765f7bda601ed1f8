#pragma once

#include <string>

namespace pb {
class GoodsTemplateDef;
}
namespace vela::ui {
class ImageView;
}

// A gem's bonus as the workshop writes it: the translated name of its first
// attribute of 1 or more (attack, defence, walk speed, conscription, crit,
// anti-crit, hit, evade), then `format` with the value ("+%d"); empty for a
// gem with none.
std::string gemBonusText(const pb::GoodsTemplateDef& gem, const char* format);

// Takes a gem's picture and its border off their host and forgets them.
void clearGemPicture(vela::ui::ImageView*& icon, vela::ui::ImageView*& border);
// Puts a gem's picture (fitted into 104 x 104) and its quality's border into
// the host, in place of those shown before.
void showGemPicture(vela::ui::ImageView* host, vela::ui::ImageView*& icon, vela::ui::ImageView*& border,
                    const std::string& picture, int quality);
