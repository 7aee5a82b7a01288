// What the process makes sure of before anything else runs, so that every
// failed write is seen as one and reported:
//
//   veltrane ... >&-         descriptor 1 is /dev/null opened for reading: the
//                            output's write fails (EBADF) and the status is 1,
//                            where Qt's first descriptor would otherwise take
//                            the free number and swallow the payment
//   veltrane ... <&-         descriptor 0 is /dev/null: nothing to read
//   ulimit -f 1; veltrane    a write past the limit fails with EFBIG, instead
//                            of SIGXFSZ ending the program mid-file
//
// Where the platform has neither descriptors nor SIGXFSZ, there is nothing to do.
#pragma once

namespace veltrane::app {

// Call first in main(), before any Qt object exists and before anything is
// written. False, and a line on stderr, where a closed descriptor could not be
// filled (no /dev/null): the program should then stop with status 1.
bool PrepareProcess();

}  // namespace veltrane::app
