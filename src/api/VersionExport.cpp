#include "vantrel/vtl.h"

VTL_API const char *VTLVersion(void)
{
    return VANTREL_VERSION;
}
