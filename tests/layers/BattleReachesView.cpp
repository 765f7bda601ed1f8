// Built by the test layers_include_path.battle_logic on the battle logic's
// include folders: the first include is the logic's own header, the second a
// view's through a macro, which the layer check cannot follow. Its compile
// must fail on the second alone.
#define LOGIC_HEADER "battle/utils/BattleMath.h"
#define VIEW_HEADER "view/hall/HallRoutes.h"
#include LOGIC_HEADER
#include VIEW_HEADER
