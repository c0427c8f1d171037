#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace mixdrill {

// One number (or number word) a sentence template names: "{common}".
struct Named {
    std::string_view name;
    std::string value;
};

// The sentence a template makes with its named numbers put in: every
// "{name}" is replaced by the value of that name. A name the list does not
// hold is left as it is written, braces and all, so that a test finds it.
std::string fillNamed(std::string_view sentence, std::initializer_list<Named> named);

}  // namespace mixdrill
