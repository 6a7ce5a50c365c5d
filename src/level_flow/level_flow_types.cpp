/*
 * Enters the level flow's types in the shared type registry, each under a string name. A single
 * call to registerLevelFlowTypes adds them all.
 */
#include "level_flow/level_flow_types.h"

#include "level_flow/aiming_state_view.h"
#include "level_flow/bg_script.h"
#include "level_flow/continue_caption.h"
#include "level_flow/exit_guide.h"
#include "level_flow/game_end_caption.h"
#include "level_flow/graphics_options.h"
#include "level_flow/level_complete.h"
#include "level_flow/main_menu.h"
#include "level_flow/manager.h"
#include "level_flow/restart_countdown.h"
#include "level_flow/save_notice.h"
#include "level_flow/scene_link.h"
#include "level_flow/scriptable_object_player_data.h"
#include "level_flow/victory_counter.h"
#include "level_flow/victory_word.h"

namespace ta {

void registerLevelFlowTypes() {
    // One registry instance is shared, so these entries join whatever else is registered there.
    auto& registry = TypeRegistry::instance();
    // The template argument selects the type and the string is the name it is filed under. The two
    // are independent: renaming a class leaves its registered name as it was. A new type needs
    // both its include above and a line here.
    registry.add<ScriptableObjectPlayerData>("ScriptableObjectPlayerData");
    registry.add<Manager>("Manager");
    registry.add<BG_Script>("BG_Script");
    registry.add<SceneLink>("SceneLink");
    registry.add<VictoryCounter>("VictoryCounter");
    registry.add<LevelComplete>("LevelComplete");
    registry.add<MainMenu>("MainMenu");
    registry.add<ContinueCaption>("ContinueCaption");
    registry.add<AimingStateView>("AimingStateView");
    registry.add<GraphicsOptions>("GraphicsOptions");
    registry.add<ExitGuide>("ExitGuide");
    registry.add<VictoryWord>("VictoryWord");
    registry.add<RestartCountdown>("RestartCountdown");
    registry.add<GameEndCaption>("GameEndCaption");
    registry.add<SaveNotice>("SaveNotice");
}

}  // namespace ta
