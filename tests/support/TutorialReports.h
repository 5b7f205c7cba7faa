// What the shipped tutorial reports to analytics, in order, after "Start app". The mining counter's two
// come between the fifth step and the sixth: the first quest wants five iron, so the counter sees more
// changes than it reports.
#pragma once

#include <string>
#include <vector>

namespace Testing {

inline const std::vector<std::string> tutorialReports = {
    "tutor_step_1_rotate",
    "tutor_step_2_move",
    "tutor_step_3_laser",
    "tutor_step_4_find_iron_resource",
    "tutor_step_5_start_mine",
    "tutor_step_5_get_iron_1",
    "tutor_step_5_get_iron_2",
    "tutor_step_6_complete_mine_quest",
    "tutor_step_7_open_inventory",
    "tutor_step_8_select_building",
    "tutor_step_9_craft",
    "tutor_step_10_click_fast_inventory_button",
    "tutor_step_11_build_factory",
    "tutor_step_12_interact_with_factory",
    "tutor_step_13_take_resource_factory",
};

}  // namespace Testing
