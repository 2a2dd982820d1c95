#pragma once

namespace tc {

// Something the reference pool hands out and takes back; Clear runs when it is given back.
class Reference {
public:
    virtual ~Reference() = default;
    virtual void Clear() = 0;
};

} // namespace tc
