// The bits of the document-type flags word, for the files of the engine and above that include
// them by this name; they live in core so that the rule language reads them too.
#pragma once

#include "core/DocTypeFlags.h"
