# Precompiled headers for the targets whose batches spend most of their
# compile reading the same headers: the protocol's generated classes, the
# model's data, the UI widgets and the engine's nodes. A target's headers
# are compiled once into a header of its own, which each of its batches
# loads in place of reading them again. The lists hold what most batches of
# the target include (a header that only a few include is read by those);
# a header that changes rebuilds the target's batches as before. A target of
# one or two batches, or one whose batches spend their time in code
# generation (the battle logic's optimised copy), gains nothing: making the
# header costs about what its batches save.
# Included by the names the sources use, through the target's own include
# folders: a list reaches no header the target's layer may not include.
#
# With the compile cache: clang writes no time into the precompiled header
# (-fno-pch-timestamp), and the cache is told not to refuse a compile for
# the header's defines and time macros (CCACHE_SLOPPINESS in CMakeLists.txt).
# A precompiled header names the files it was made from by their full
# paths, times and sizes, so it is never taken from the cache: each build
# makes its own, and tools/pch_launcher.py, which runs that compile, writes a
# digest beside it that leaves the checkout's folder out, which the cache
# hashes in its place, so the batches still hit. clang finds the header by
# -include, as g++ does (the cache sees the path and makes it relative).
option(VELA_PRECOMPILE_HEADERS "Precompile the headers that most batches of the large targets share" ON)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()

# vela_precompile_headers(<target> <header>...): <header> as the sources
# include it ("model/data/GoodsData.h", or <vector> for a system header).
function(vela_precompile_headers target)
    if(NOT VELA_PRECOMPILE_HEADERS OR NOT TARGET ${target})
        return()
    endif()
    set(headers)
    foreach(header IN LISTS ARGN)
        if(header MATCHES "^<")
            list(APPEND headers ${header})
        else()
            list(APPEND headers "\"${header}\"")
        endif()
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
    target_compile_options(${target} PRIVATE "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
endfunction()

# The headers most of the views' and tips' batches include, and the tests'
# helpers beside them: the protocol's classes come through the model's data.
set(_vela_view_headers
    <algorithm> <functional> <map> <memory> <string> <vector>
    "VLDirector.h" "cocoa/VLArray.h" "cocoa/VLKeepAlive.h" "base_nodes/VLNode.h"
    "sprite_nodes/VLSprite.h" "layers_scenes_transitions_nodes/VLLayerColor.h"
    "actions/VLActionInterval.h" "actions/VLActionTransform.h"
    "Studio/GUI/BaseClasses/UIWidget.h" "Studio/GUI/Layouts/UILayout.h" "Studio/GUI/System/UITouchGroup.h"
    "Studio/GUI/UIWidgets/UIButton.h" "Studio/GUI/UIWidgets/UIImageView.h" "Studio/GUI/UIWidgets/UILabel.h"
    "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
    "pb/battle.pb.h" "pb/fashion.pb.h" "pb/goods.pb.h" "pb/login.pb.h"
    "manager/LanguageManager.h" "manager/ManagerNotices.h" "manager/WealthSeams.h"
    "model/ModelNotices.h" "model/data/GoodsData.h" "model/data/PlayerInfoData.h"
    "utils/TextFormat.h")

# The UI bases a view or a tip is made on.
set(_vela_view_base_headers
    "base/BaseTouchLayer.h" "base/TouchRelay.h" "base/ViewDepths.h" "base/ViewLayout.h" "base/ViewNotices.h"
    "tips/TipsManager.h")

# The model's data and the protocol's classes its tests and proxies share.
set(_vela_model_headers
    <algorithm> <functional> <map> <memory> <string> <vector>
    "pb/battle.pb.h" "pb/common.pb.h" "pb/fashion.pb.h" "pb/goods.pb.h" "pb/login.pb.h" "pb/messageId.pb.h"
    "support/VLNotificationCenter.h" "manager/LanguageManager.h"
    "model/data/GeneralData2.h" "model/data/GoodsData.h" "model/data/PlayerInfoData.h" "model/data/TimeData.h"
    "model/templates/TemplateTable.h")

# The proxies' own: the connection, the model's notices and the views it asks.
set(_vela_proxy_headers
    "service/net/NetConnection.h" "model/ModelViews.h" "model/ModelNotices.h" "manager/ManagerNotices.h"
    "manager/WealthSeams.h" "pb/draw_card.pb.h")

# The battle's logic: its registry, rows, messages and the protocol's
# battle classes, which nearly every battle source reaches.
set(_vela_battle_headers
    <algorithm> <functional> <map> <memory> <set> <string> <unordered_map> <vector>
    "pb/battle.pb.h" "pb/fashion.pb.h" "battle/BattleDataManager.h" "battle/include/BattleDef.h"
    "battle/include/BattleTableRows.h" "battle/city/CityDataDef.h" "battle/base/sync_processor/SyncManager.h"
    "battle/random/RandomSeed.h" "battle/utils/Vector2D.h")

# The battle's units as its tests and its screen see them.
set(_vela_battle_unit_headers
    "battle/city/City.h" "battle/map/MapLayer.h" "battle/player/BattlePlayer.h" "battle/player/Skill.h"
    "battle/soldier/ArmyManager.h")

# What the battle's screen draws with: nodes, armatures and widgets.
set(_vela_battle_view_headers
    "base_nodes/VLNode.h" "sprite_nodes/VLSprite.h" "actions/VLActionInterval.h" "Armature/VLArmature.h"
    "Studio/GUI/BaseClasses/UIWidget.h" "battle/BattleScriptSwitches.h")

# The engine's director, nodes, textures and GL state its tests draw with.
set(_vela_engine_headers
    <algorithm> <functional> <map> <memory> <string> <vector>
    "VLDirector.h" "VLScheduler.h" "base_nodes/VLNode.h" "sprite_nodes/VLSprite.h"
    "textures/VLTextureCache.h" "shaders/VLShaderCache.h" "shaders/VLGLStateCache.h" "math/VLMatrixStack.h")

set(_vela_test_headers <gtest/gtest.h> "PostRecorder.h" "TempDir.h")

# The views' tests: a view on the stage, its scene and its tips.
set(_vela_view_test_headers ${_vela_view_headers} ${_vela_test_headers}
    "layers_scenes_transitions_nodes/VLScene.h" "ViewStage.h" "tips/TipsManager.h")

# Every target's list; called once all targets are made.
function(vela_precompile_target_headers)
    vela_precompile_headers(game_views ${_vela_view_headers} ${_vela_view_base_headers})
    vela_precompile_headers(game_tips ${_vela_view_headers} ${_vela_view_base_headers})
    vela_precompile_headers(views_tests ${_vela_view_test_headers})
    vela_precompile_headers(game_scenes ${_vela_view_headers} ${_vela_view_base_headers})
    vela_precompile_headers(game_model_data ${_vela_model_headers})
    vela_precompile_headers(game_model ${_vela_model_headers} ${_vela_proxy_headers})
    vela_precompile_headers(model_tests ${_vela_model_headers} ${_vela_test_headers}
                            "DataFiles.h" "ScopedFileUtils.h" "ServerReplies.h" "GamePeer.h" "FramePump.h")
    vela_precompile_headers(game_battle ${_vela_battle_headers})
    vela_precompile_headers(battle_tests ${_vela_battle_headers} ${_vela_battle_unit_headers} <gtest/gtest.h>
                            "OpenBattle.h")
    vela_precompile_headers(game_battle_view ${_vela_battle_headers} ${_vela_battle_view_headers}
                            "battle/map/MapLayer.h" "battle/player/Skill.h")
    vela_precompile_headers(vela_engine_tests ${_vela_engine_headers} <gtest/gtest.h> "GLTestContext.h"
                            "TempDir.h")
    vela_precompile_headers(studio_tests ${_vela_engine_headers} <gtest/gtest.h> "GLTestContext.h" "TempDir.h"
                            "UIFixtures.h" "Studio/GUI/Layouts/UILayout.h" "Studio/Reader/VLObjectFactory.h")
    vela_precompile_headers(game_protocol_archive
                            <google/protobuf/descriptor.h> <google/protobuf/extension_set.h>
                            <google/protobuf/generated_message_reflection.h> <google/protobuf/io/coded_stream.h>
                            <google/protobuf/reflection_ops.h> <google/protobuf/wire_format.h>
                            <google/protobuf/wire_format_lite.h>)
endfunction()
