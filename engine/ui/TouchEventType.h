#pragma once

namespace engine {

// The phases a widget reports to its touch callback. Ended comes only for a touch that
// ends on the widget; one that ends elsewhere, or is taken over, reports Canceled.
enum class TouchEventType { Began, Moved, Ended, Canceled };

}  // namespace engine
