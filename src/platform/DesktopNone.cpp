// Platforms without a desktop implementation: the lockdown does nothing there.
#include "platform/Desktop.h"

std::unique_ptr<Desktop> createSystemDesktop()
{
    return std::make_unique<NoDesktop>();
}
