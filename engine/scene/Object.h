#pragma once

#include <memory>

namespace tc {

// Base of everything a handle can point at (scene objects and components). Its life token dies
// when the object is destroyed, so handles can tell whether their object still exists.
class Object {
public:
    Object() : m_Life(std::make_shared<Object*>(this)) {}
    virtual ~Object() { Kill(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The token that handles and routines watch.
    std::weak_ptr<Object*> LifeToken() const { return m_Life; }
    std::weak_ptr<const void> OwnerToken() const { return std::weak_ptr<const void>(m_Life); }
    bool IsDestroyed() const { return !m_Life; }

protected:
    // Ends the object's life for every handle; the memory goes later.
    void Kill() {
        if (m_Life)
            *m_Life = nullptr;
        m_Life.reset();
    }

private:
    std::shared_ptr<Object*> m_Life;
};

} // namespace tc
