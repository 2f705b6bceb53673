/*
 * Returns the test fake while one is installed, else the system desktop, made once on first use.
 */
#include "platform/Desktop.h"

namespace {

Desktop *fakeDesktop = nullptr;

} // namespace

Desktop &Desktop::current()
{
    if (fakeDesktop)
        return *fakeDesktop;
    static const std::unique_ptr<Desktop> desktop = createSystemDesktop();
    return *desktop;
}

void Desktop::setForTesting(Desktop *fake)
{
    fakeDesktop = fake;
}
