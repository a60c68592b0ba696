/* <stdint.h> under the name libbacktrace's header asks for where it cannot tell
   that the system has one. */
#include <stdint.h>
