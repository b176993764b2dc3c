#include "engine/input/KeyCode.h"

#include "engine/content/TypeRegistry.h"

namespace engine {

// Keys by their names, for content that reacts to a key.
RANKFIRE_ENUM(KeyCode, {{KeyCode::None, "None"}, {KeyCode::Space, "Space"}, {KeyCode::Return, "Return"},
                       {KeyCode::Escape, "Escape"}, {KeyCode::Tab, "Tab"}, {KeyCode::Backspace, "Backspace"},
                       {KeyCode::LeftShift, "LeftShift"}, {KeyCode::RightShift, "RightShift"},
                       {KeyCode::LeftControl, "LeftControl"}, {KeyCode::RightControl, "RightControl"},
                       {KeyCode::LeftAlt, "LeftAlt"}, {KeyCode::RightAlt, "RightAlt"},
                       {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"},
                       {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::RightArrow, "RightArrow"}, {KeyCode::A, "A"},
                       {KeyCode::B, "B"}, {KeyCode::C, "C"}, {KeyCode::D, "D"}, {KeyCode::E, "E"},
                       {KeyCode::F, "F"}, {KeyCode::G, "G"}, {KeyCode::H, "H"}, {KeyCode::I, "I"},
                       {KeyCode::J, "J"}, {KeyCode::K, "K"}, {KeyCode::L, "L"}, {KeyCode::M, "M"},
                       {KeyCode::N, "N"}, {KeyCode::O, "O"}, {KeyCode::P, "P"}, {KeyCode::Q, "Q"},
                       {KeyCode::R, "R"}, {KeyCode::S, "S"}, {KeyCode::T, "T"}, {KeyCode::U, "U"},
                       {KeyCode::V, "V"}, {KeyCode::W, "W"}, {KeyCode::X, "X"}, {KeyCode::Y, "Y"},
                       {KeyCode::Z, "Z"}, {KeyCode::Alpha0, "Alpha0"}, {KeyCode::Alpha1, "Alpha1"},
                       {KeyCode::Alpha2, "Alpha2"}, {KeyCode::Alpha3, "Alpha3"}, {KeyCode::Alpha4, "Alpha4"},
                       {KeyCode::Alpha5, "Alpha5"}, {KeyCode::Alpha6, "Alpha6"}, {KeyCode::Alpha7, "Alpha7"},
                       {KeyCode::Alpha8, "Alpha8"}, {KeyCode::Alpha9, "Alpha9"}, {KeyCode::F1, "F1"},
                       {KeyCode::F2, "F2"}, {KeyCode::F3, "F3"}, {KeyCode::F4, "F4"}, {KeyCode::F5, "F5"},
                       {KeyCode::F6, "F6"}, {KeyCode::F7, "F7"}, {KeyCode::F8, "F8"}, {KeyCode::F9, "F9"},
                       {KeyCode::F10, "F10"}, {KeyCode::F11, "F11"}, {KeyCode::F12, "F12"}});

}  // namespace engine
