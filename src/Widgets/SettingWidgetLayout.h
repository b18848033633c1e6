#pragma once

#include <memory>

namespace engine {
class Node;
}

// The look of the settings widget ("Common/SettingWidget") in design points from the
// bottom-left corner, with the nodes "BtnSetting" (the gear), "SettingWidgetArch" (the arch,
// growing upwards from the gear), "Panel" (the three buttons) and "BtnSound", "BtnMusic",
// "BtnQuit".
std::shared_ptr<engine::Node> buildSettingWidgetLayout();
