#pragma once

#include "engine/framework/Procedure.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace tc {

// The procedure state machine: a fixed set of procedures, one of them current.
class ProcedureManager {
public:
    ProcedureManager() = default;
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    // Adds a procedure (before Start); OnInit runs at once.
    template <typename T, typename... Args> T* Add(Args&&... args) {
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = p.get();
        m_Procedures.push_back({std::type_index(typeid(T)), std::move(p)});
        raw->OnInit(*this);
        return raw;
    }
    template <typename T> void Start() { Enter(Find(std::type_index(typeid(T)))); }
    // Leaves the current procedure and enters T at once.
    template <typename T> void ChangeProcedure() { Change(Find(std::type_index(typeid(T)))); }
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

    Procedure* Current() const { return m_Current; }
    template <typename T> bool IsCurrent() const { return m_Current && typeid(*m_Current) == typeid(T); }
    template <typename T> T* Get() const { return static_cast<T*>(Find(std::type_index(typeid(T)))); }
    // Seconds since the current procedure was entered.
    float CurrentProcedureTime() const { return m_CurrentTime; }

private:
    Procedure* Find(std::type_index type) const;
    void Enter(Procedure* p);
    void Change(Procedure* p);

    struct Entry {
        std::type_index type;
        std::unique_ptr<Procedure> procedure;
    };
    std::vector<Entry> m_Procedures;
    Procedure* m_Current = nullptr;
    float m_CurrentTime = 0;
};

} // namespace tc
