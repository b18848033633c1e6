#pragma once

#include <memory>

namespace engine {
class Node;
}

// The look of the message box ("Common/InfoDlg"), centred on its own origin, with the
// nodes "InfoLabel" (the text), "InfoDlgOkBtn" (OK), "LabelOk" (its caption) and "BtnClose".
std::shared_ptr<engine::Node> buildInfoDlgLayout();
