#pragma once

namespace halcyra {

// The test choice handed to the shell. It has one value, auto (spelled auto_: auto is a C++ keyword).
enum class NewsTestChoice { auto_ };

} // namespace halcyra
