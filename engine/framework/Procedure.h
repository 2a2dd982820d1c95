#pragma once

namespace tc {

class ProcedureManager;

// One state of the procedure machine. OnEnter runs when it becomes current, OnUpdate every
// frame while it stays current, OnLeave when another takes over.
class Procedure {
public:
    virtual ~Procedure() = default;
    virtual void OnInit(ProcedureManager&) {}
    virtual void OnEnter(ProcedureManager&) {}
    virtual void OnUpdate(ProcedureManager&, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(ProcedureManager&, bool /*isShutdown*/) {}
    virtual void OnDestroy(ProcedureManager&) {}
    // Whether native dialogs may be used while this procedure is current.
    virtual bool UseNativeDialog() const { return false; }
};

} // namespace tc
