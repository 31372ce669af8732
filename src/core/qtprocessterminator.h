#pragma once

#include "processterminator.h"

// Leaves the application's event loop with the exit code, so that objects are torn down in
// order (the main screen closes its connection) before the process ends.
class QtProcessTerminator : public ProcessTerminator {
public:
    void exit(int code) override;
};
