/*
 * Holds the opening delays of the win and lose windows as a shared settings asset.
 */
#pragma once
#include "game/frame/SingletonData.h"

namespace game {

class UISettings : public SingletonData<UISettings> {
public:
    float winWindowOpenDelay = 1.0f;   // seconds
    float loseWindowOpenDelay = 1.0f;  // seconds
};

}  // namespace game
