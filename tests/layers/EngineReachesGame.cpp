// Built by the test layers_include_path.engine on the whole engine's include
// folders: the first include is the engine's own header, the second the
// game's by its path from the repository root, through a macro. Its compile
// must fail on the second alone.
#define ENGINE_HEADER "VLDirector.h"
#define GAME_HEADER "Classes/model/data/GoodsData.h"
#include ENGINE_HEADER
#include GAME_HEADER
