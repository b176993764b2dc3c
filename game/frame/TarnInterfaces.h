#pragma once

namespace game {

// What the dispatcher calls. Every system is an ITarnCached, directly or through the others; the pass
// interfaces derive from it virtually so that one component can be several kinds of system at once.
class ITarnCached {
public:
    virtual ~ITarnCached() = default;
    virtual bool IsActive() const = 0;
    virtual void SetTarnCacheSystemActive(bool status) = 0;
};

class ITarnInit : public virtual ITarnCached {
public:
    // Once, when the system is installed.
    virtual void Init() = 0;
};

class ITarnRun : public virtual ITarnCached {
public:
    // Once per frame.
    virtual void Run() = 0;
};

class ITarnFixedRun : public virtual ITarnCached {
public:
    // Once per physics step.
    virtual void FixedRun() = 0;
};

class ITarnLateRun : public virtual ITarnCached {
public:
    // Once per late frame, after every component's per-frame work.
    virtual void LateRun() = 0;
};

}  // namespace game
