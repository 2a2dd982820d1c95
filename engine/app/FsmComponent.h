#pragma once

#include "engine/framework/FrameworkComponent.h"
#include "engine/framework/ProcedureManager.h"

#include <functional>

namespace tc {

// Runs the procedure machine. The entrance procedure is entered at the end of the component's
// first frame; from the next frame on the current procedure is updated every frame.
class FsmComponent : public FrameworkComponent {
public:
    // Runs once, at the end of the first frame, to enter the entrance procedure.
    void SetEntrance(std::function<void(ProcedureManager&)> start) { m_Start = std::move(start); }
    ProcedureManager& Procedures() const;
    int ExecutionOrder() const override { return -10000; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    std::function<void(ProcedureManager&)> m_Start;
    bool m_Started = false;
};

} // namespace tc
