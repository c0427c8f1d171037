#pragma once

namespace mixdrill {

// Opens the end-of-test report on screen and every record in the records file.
inline constexpr const char* kSeparatorLine =
    "-------- mixdrill.exe freeware from www.quillmont.example---------\n";

}  // namespace mixdrill
