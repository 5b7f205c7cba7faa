// The initialise and start steps shared by controllers and windows.
#pragma once

namespace Core {

class IInitialize {
public:
    virtual ~IInitialize() = default;
    virtual void OnInitialize() = 0;
    virtual void OnStart() = 0;
};

}  // namespace Core
