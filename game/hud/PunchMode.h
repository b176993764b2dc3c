#pragma once

namespace game {

// What a value label punches when its value changes: the icon beside it, the text, or both (Both punches the
// text and puts the icon back to its size).
enum class PunchMode { Icon = 0, Label = 1, Both = 2, None = 3 };

}  // namespace game
