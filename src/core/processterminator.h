#pragma once

// Ends the process: the double back press and the drawer's quit entry. Tests replace it so
// that ending is observed instead of done.
class ProcessTerminator {
public:
    virtual ~ProcessTerminator() = default;
    virtual void exit(int code) = 0;
};
