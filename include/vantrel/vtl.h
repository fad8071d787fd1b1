/* Vantrel: validation engine for web documents. The one public header.
 *
 * Text crosses this interface as UTF-16 (char16_t). No exception crosses it: every function
 * reports failures through its return value. */
#ifndef VANTREL_VTL_H
#define VANTREL_VTL_H

#include <stdint.h>

#ifdef __cplusplus
#include <uchar.h>
#define VTL_EXTERN_C extern "C"
#else
#include <uchar.h>
#define VTL_EXTERN_C
#endif

#if defined(VANTREL_BUILDING)
#define VTL_API VTL_EXTERN_C __attribute__((visibility("default")))
#else
#define VTL_API VTL_EXTERN_C
#endif

/* The library's version as "major.minor.patch"; static text. */
VTL_API const char *VTLVersion(void);

#endif /* VANTREL_VTL_H */
