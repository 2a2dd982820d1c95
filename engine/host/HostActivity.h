#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// The host activity the game runs in, reached by method name. Every call returns at once;
// results that take time come back through the callback receiver, also by method name.
class HostActivity {
public:
    using Receiver = std::function<void(std::string_view method, std::string_view argument)>;

    virtual ~HostActivity() = default;

    // False for the no-activity path: the game then never calls the methods below.
    virtual bool Attached() const = 0;
    // How the activity is shown in the log.
    virtual std::string Describe() const = 0;

    virtual void Call(std::string_view method, const std::vector<std::string>& args = {}) = 0;
    virtual bool CallBool(std::string_view method) = 0;
    virtual int CallInt(std::string_view method) = 0;
    virtual std::int64_t CallLong(std::string_view method) = 0;
    virtual std::string CallString(std::string_view method) = 0;

    // Steps anything the host shows or times (overlays, warm-ups), on real time.
    virtual void Update(float /*realDeltaTime*/) {}

    void SetReceiver(Receiver receiver) { m_Receiver = std::move(receiver); }

protected:
    // Sends a callback to the game.
    void Send(std::string_view method, std::string_view argument = {}) {
        if (m_Receiver)
            m_Receiver(method, argument);
    }

private:
    Receiver m_Receiver;
};

} // namespace tc
