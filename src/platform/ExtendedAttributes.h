// The extended attributes of open files: user attributes, access control lists, security labels.
#pragma once

// Gives To the extended attributes of From, and none besides; false when one could not be read,
// given or taken away. A file system without them has nothing to carry over.
bool CarryOverExtendedAttributes(int From, int To);
