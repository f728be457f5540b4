#pragma once

// While it lives, the calling thread is held to the file permissions as an ordinary user is, also
// when it runs as root: it sets aside the two capabilities by which root reads and writes any file
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), and takes them back at the end. A file of mode 0200
// then cannot be read, as on a user's own machine. Linux keeps capabilities per thread.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QtGlobal>

class OrdinaryFileAccess {
public:
    OrdinaryFileAccess()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            qFatal("capget failed");
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (::syscall(SYS_capset, &header_, lowered) != 0)
            qFatal("capset failed");
    }

    ~OrdinaryFileAccess() { ::syscall(SYS_capset, &header_, saved_); }

    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};
