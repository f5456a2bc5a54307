#pragma once

namespace tovrel {

// The rename modes, in the order of the window's three radio buttons.
enum TRenameMode { rmSerialNumber = 0, rmAddSuffix = 1, rmReplaceText = 2 };

}  // namespace tovrel
