#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Gives each text on its object a phrase drawn from _phrases when it starts.
class RandomPhraseLabel : public engine::Component {
public:
    std::vector<std::string> _phrases;

    void Start() override;

private:
    const std::string& RandomPhrase() const;
};

}  // namespace game
