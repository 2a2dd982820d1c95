#pragma once

namespace tc::game {

class Feller;

// One state of a worker's state machine. Every worker owns one instance of each state, so the
// fields of a state belong to that worker.
class IFellerState {
public:
    virtual ~IFellerState() = default;
    virtual void OnEnter(Feller& feller) = 0;
    virtual void OnUpdate(Feller& feller, float elapseSeconds, float realElapseSeconds) = 0;
    virtual void OnExit(Feller& feller) = 0;
    // Short name for reports ("Run").
    virtual const char* Name() const = 0;
};

} // namespace tc::game
