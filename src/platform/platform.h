#pragma once
// Everything a command may use of the desktop platform, bundled so handlers
// take one reference.
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/machine.h"
#include "platform/random.h"

namespace platform {

struct Platform {
    Dialogs& dialogs;
    Clock& clock;
    Random& random;
    Machine& machine;
};

}  // namespace platform
